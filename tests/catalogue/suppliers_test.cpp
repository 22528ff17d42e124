#include "catalogue/catalogueviews.h"
#include "catalogue/frmproveedor.h"
#include "catalogue/frmtipro.h"
#include "core/clock.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/bankpanel.h"
#include "ui/linkbox.h"
#include "ui/photoframe.h"
#include "ui/printservice.h"
#include "ui/screenregistry.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::ScreenDouble;
using velmor::test::whenUp;
using State = MasterForm::State;
using Mode = MasterForm::Mode;
using Key = FrmProveedor::Key;

namespace {

class ProveedoresTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        bancos = std::make_unique<ScreenDouble>("frmbancos"); // the bank picker
    }
    void TearDown() override {
        bancos.reset();
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }

    qint64 addSupplier(qint64 code, const QString& name, const QString& nif, const Row& more = {}) {
        Row r{{"co_proveedor", code}, {"nombre", name}, {"nif", nif}, {"telefono1", "911000000"}};
        r.insert(more);
        insertRow(db(), "proveedor", r);
        return code;
    }
    Row stored(qint64 code) {
        return first(db(), "SELECT * FROM proveedor WHERE co_proveedor = :c", {{"c", code}});
    }
    static int page(FrmProveedor& f) { return f.pages()->currentIndex(); }
    static void fillRequired(QWidget* f) {
        drive(f).type("txtNombre", "recambios norte");
        drive(f).type("txtNif", "b12345678");
        drive(f).type("txtTelefono1", "944000111");
    }
    static void chooseType(QWidget* f, const QString& name) {
        auto* c = drive(f).find<QComboBox>("cboTipo");
        const int i = c->findText(name);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static QStringList names(const Rows& rows) {
        QStringList out;
        for (const Row& r : rows)
            out << r.value("nombre").toString();
        return out;
    }
    void setUpPrinting() {
        run(libres(), "UPDATE impresoras SET listados = 'PDF'");
        run(libres(), "UPDATE empresa SET nomtien = 'TALLER', logo = :l",
            {{"l", QString(VELMOR_SOURCE_DIR) + "/fotos e iconos/muestras/persona.png"}});
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        PrintService::setSink([this](const Report& r, const QString&) {
            printed << r.layout().name();
            lastBody = r.bodyHtml();
        });
    }

    std::unique_ptr<ScreenDouble> bancos;
    QStringList printed;
    QString lastBody;
};

} // namespace

// Tested on a stored supplier without a type (a new supplier is always of type 1): the first
// value missing, in the order name, type, N.I.F., telephone, is told and its page comes forward.
TEST_F(ProveedoresTest, RequiredInOrderNameTypeNifTelephoneEachOnItsPage) {
    addSupplier(4, "SIN TIPO", "B4", {{"cod_tipo", 0}});
    struct Case {
        QString name, nif, tel;
        bool type;
        QString message;
        int page;
        const char* focus;
    };
    const QList<Case> cases = {
        {"", "", "", false, "Introduzca el nombre del proveedor", FrmProveedor::General,
         "txtNombre"},
        {"NORTE", "", "", false, "Introduzca el tipo del proveedor", FrmProveedor::Facturacion,
         "cboTipo"},
        {"NORTE", "", "", true, "Introduzca el N.I.F. del proveedor", FrmProveedor::General,
         "txtNif"},
        {"NORTE", "B1", "", true, "Introduzca el teléfono del proveedor", FrmProveedor::General,
         "txtTelefono1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        FrmProveedor f(nullptr);
        f.show();
        drive(&f).search(Key::Nombre, "SIN");
        f.clickRow(0);
        f.modificar();
        drive(&f).type("txtNombre", c.name);
        drive(&f).type("txtNif", c.nif);
        drive(&f).type("txtTelefono1", c.tel);
        if (c.type) chooseType(&f, "GENERAL");
        f.pages()->setCurrentIndex(FrmProveedor::Observaciones);
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->texts(), QStringList{c.message});
        EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
        EXPECT_EQ(page(f), c.page);
        EXPECT_EQ(f.focusWidget()->objectName(), c.focus);
        EXPECT_EQ(f.state(), State::Changing);
    }
    EXPECT_EQ(stored(4).value("nombre"), "SIN TIPO");
}

// A new supplier shows today, "ESPAÑA", type 1 and "CONTADO" before anything is typed, and
// takes the code after the highest one, deleted rows not yet purged included.
TEST_F(ProveedoresTest, NewSupplierDefaultsAndFirstSaveNumbering) {
    FrmProveedor f(nullptr);
    f.show();
    f.nuevo();
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtNombre"));
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFecha_alta")->text(),
              Clock::today().toString("dd/MM/yyyy"));
    EXPECT_EQ(drive(&f).find<QComboBox>("cboPais")->currentText(), "ESPAÑA");
    EXPECT_EQ(drive(&f).find<QComboBox>("cboTipo")->currentText(), "GENERAL");
    EXPECT_EQ(drive(&f).find<QComboBox>("cboFpago")->currentText(), "CONTADO");
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtCo_proveedor")->text().isEmpty());
    fillRequired(&f);
    f.guardar();
    ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    EXPECT_EQ(f.currentCode(), 1); // the first supplier of an empty table
    Row r = stored(1);
    EXPECT_EQ(r.value("nombre"), "RECAMBIOS NORTE");
    EXPECT_EQ(r.value("nif"), "B12345678");
    EXPECT_EQ(r.value("fecha_alta"), Clock::today().toString(Qt::ISODate));
    EXPECT_EQ(r.value("pais"), "ESPAÑA");
    EXPECT_EQ(r.value("cod_tipo").toLongLong(), 1);
    EXPECT_EQ(r.value("fpago"), "CONTADO");
    EXPECT_EQ(r.value("cod_ban").toLongLong(), 0);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar") &&
                drive(&f).enabled("cmdVista"));

    // The highest supplier deleted but not purged: its code is not handed out again. Type 1
    // deleted: the list shows no name, but the code 1 is stored and passes the check.
    addSupplier(9, "BORRADO", "X9", {{"deleted", 1}});
    run(db(), "UPDATE tipoprov SET deleted = 1 WHERE cod_tippro = 1");
    FrmProveedor g(nullptr);
    g.show();
    g.nuevo();
    EXPECT_EQ(drive(&g).find<QComboBox>("cboTipo")->currentIndex(), -1);
    fillRequired(&g);
    g.guardar();
    ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    EXPECT_EQ(g.currentCode(), 10);
    EXPECT_EQ(stored(10).value("cod_tipo").toLongLong(), 1);
}

// Search keys NOMBRE, TIPO (the beginning of the type's name, not its code), DNI and
// 1º TELEFONO; an empty text lists every supplier; the pages show the first one found.
TEST_F(ProveedoresTest, SearchByEachKeyShowsTheFirstFound) {
    const qint64 pintura = insertRow(db(), "tipoprov", {{"tipo", "PINTURA"}});
    addSupplier(1, "RECAMBIOS NORTE", "B111", {{"telefono1", "944111"}});
    addSupplier(2, "PINTURAS SUR", "A222", {{"telefono1", "955222"}, {"cod_tipo", pintura}});
    addSupplier(3, "RECAMBIOS ESTE", "B333", {{"telefono1", "966333"}});
    FrmProveedor f(nullptr);
    f.show();
    EXPECT_TRUE(f.rowsShown().isEmpty());
    struct Case {
        int key;
        QString text;
        QStringList found;
    };
    const QList<Case> cases = {
        {Key::Nombre, "RECAMBIOS", {"RECAMBIOS ESTE", "RECAMBIOS NORTE"}},
        {Key::Nombre, "", {"PINTURAS SUR", "RECAMBIOS ESTE", "RECAMBIOS NORTE"}},
        {Key::Tipo, "PINT", {"PINTURAS SUR"}},
        {Key::Tipo, QString::number(pintura), {}},
        {Key::Dni, "B", {"RECAMBIOS ESTE", "RECAMBIOS NORTE"}},
        {Key::Telefono, "955", {"PINTURAS SUR"}},
        {Key::Nombre, "recambios", {}}, // exact, case-sensitive
        {Key::Nombre, "R%", {}},        // a typed "%" or "_" matches only itself
        {Key::Dni, "B_", {}},
        {Key::Telefono, "9%", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.text == c.text.toUpper()) {
            drive(&f).search(c.key, c.text);
        } else {
            // The box turns what a user enters into capitals; the search itself is exact and
            // case-sensitive, which only a text set from code shows.
            drive(&f).search(c.key, "");
            test::typeSearch(&f, c.text);
        }
        EXPECT_EQ(names(f.rowsShown()), c.found);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), c.found.value(0));
        EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
    }
    drive(&f).search(Key::Tipo, "PINT");
    f.clickRow(0);
    EXPECT_EQ(f.currentCode(), 2);
    EXPECT_EQ(drive(&f).find<QComboBox>("cboTipo")->currentText(), "PINTURA");
    EXPECT_TRUE(drive(&f).enabled("cmdModificar"));

    // Renaming a type renames it for its suppliers; their code stays.
    FrmTipro t(nullptr);
    t.show();
    t.clickRow(int(t.names().indexOf("PINTURA")));
    t.modificar();
    drive(&t).find<QLineEdit>("txtNombre")->setText("PINTURAS Y BARNICES");
    t.guardar();
    EXPECT_EQ(CatalogueViews::supplier(db(), 2).value("tipo"), "PINTURAS Y BARNICES");
    EXPECT_EQ(stored(2).value("cod_tipo").toLongLong(), pintura);
}

// The picker, as other screens open it by name: a row click returns the supplier, "Volver"
// nothing, a saved new supplier its code; without "Nuevo" no supplier can be created.
TEST_F(ProveedoresTest, PickerWithAndWithoutNuevo) {
    addSupplier(5, "RECAMBIOS NORTE", "B5");
    const auto pick = [](Screens::Mode m) { return Screens::call("frmproveedor", nullptr, {m}); };
    test::whenUp<FrmProveedor>([](FrmProveedor* f) {
        EXPECT_EQ(f->state(), State::KeyChoice);
        EXPECT_TRUE(drive(f).enabled("cmdNuevo"));
        f->chooseKey(Key::Nombre);
        test::typeSearch(f, "REC");
        f->clickRow(0);
    });
    EXPECT_EQ(pick(Screens::Mode::Picker), 5);
    test::whenUp<FrmProveedor>([](FrmProveedor* f) { f->volver(); });
    EXPECT_EQ(pick(Screens::Mode::Picker), 0);
    test::whenUp<FrmProveedor>([](FrmProveedor* f) {
        f->nuevo();
        fillRequired(f);
        f->guardar();
    });
    EXPECT_EQ(pick(Screens::Mode::Picker), 6);
    test::whenUp<FrmProveedor>([](FrmProveedor* f) {
        EXPECT_FALSE(drive(f).enabled("cmdNuevo"));
        f->nuevo();
        EXPECT_EQ(f->state(), State::KeyChoice);
        f->volver();
    });
    EXPECT_EQ(pick(Screens::Mode::PickerWithoutNew), 0);
}

// Create-on-miss opens on a new supplier carrying the typed N.I.F., which may still be
// changed; "Cancelar" keeps the screen open, where a click also returns a supplier.
TEST_F(ProveedoresTest, CreateOnMissFromATypedNif) {
    test::whenUp<FrmProveedor>([](FrmProveedor* f) {
        EXPECT_EQ(f->state(), State::NewRecord);
        EXPECT_EQ(drive(f).find<QLineEdit>("txtNif")->text(), "B7777");
        EXPECT_EQ(drive(f).find<QComboBox>("cboFpago")->currentText(), "CONTADO");
        drive(f).type("txtNombre", "nuevo proveedor");
        drive(f).type("txtNif", "B7778");
        drive(f).type("txtTelefono1", "911");
        f->guardar();
    });
    EXPECT_EQ(Screens::call("frmproveedor", nullptr, {Screens::Mode::CreateOnMiss, "B7777"}), 1);
    EXPECT_EQ(stored(1).value("nif"), "B7778");
    EXPECT_EQ(CatalogueViews::vproveedorv(db(), "B7778"), QList<qint64>{1});
    EXPECT_TRUE(CatalogueViews::vproveedorv(db(), "B777").isEmpty());

    test::whenUp<FrmProveedor>([](FrmProveedor* f) {
        f->cancelar();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->state(), State::Idle);
        EXPECT_TRUE(drive(f).find<QLineEdit>("txtNif")->text().isEmpty());
        f->volver();
    });
    EXPECT_EQ(FrmProveedor::createFromNif(nullptr, "C1"), 0);
    test::whenUp<FrmProveedor>([](FrmProveedor* f) {
        f->cancelar();
        drive(&*f).search(Key::Dni, "B77");
        f->clickRow(0);
    });
    EXPECT_EQ(FrmProveedor::createFromNif(nullptr, "C1"), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM proveedor").toInt(), 1);
}

// Consult mode: search and view; a clicked supplier offers "Vista Preliminar" only.
TEST_F(ProveedoresTest, ConsultOffersOnlyThePreview) {
    addSupplier(3, "RECAMBIOS NORTE", "B3");
    FrmProveedor f(nullptr, {Mode::Consult, false, {}});
    f.show();
    EXPECT_EQ(f.state(), State::KeyChoice);
    EXPECT_FALSE(drive(&f).enabled("cmdNuevo"));
    drive(&f).search(Key::Nombre, "");
    f.clickRow(0);
    EXPECT_EQ(f.currentCode(), 3);
    EXPECT_TRUE(drive(&f).enabled("cmdVista"));
    EXPECT_TRUE(drive(&f).enabled("cmdSalir"));
    for (const char* b : {"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdAceptar", "cmdCancelar"})
        EXPECT_FALSE(drive(&f).enabled(b)) << b;
    f.modificar();
    f.eliminar();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

// A changed supplier, cancelled, is no longer shown; a deletion asks first and is logical.
TEST_F(ProveedoresTest, CancelClearsAndDeletionAsks) {
    addSupplier(3, "RECAMBIOS NORTE", "B3");
    FrmProveedor f(nullptr);
    f.show();
    drive(&f).search(Key::Nombre, "REC");
    f.clickRow(0);
    f.modificar();
    drive(&f).type("txtNombre", "OTRO");
    f.cancelar();
    EXPECT_EQ(f.state(), State::Idle);
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtNombre")->text().isEmpty());
    EXPECT_TRUE(f.rowsShown().isEmpty());
    EXPECT_EQ(stored(3).value("nombre"), "RECAMBIOS NORTE");

    drive(&f).search(Key::Nombre, "REC");
    f.clickRow(0);
    msgs->answers = {false};
    f.eliminar();
    EXPECT_EQ(msgs->texts(),
              QStringList{"¿Está seguro que desea eliminar el Proveedor seleccionado?"});
    EXPECT_EQ(f.currentCode(), 3);
    msgs->answers = {true};
    f.eliminar();
    EXPECT_EQ(f.state(), State::Idle);
    EXPECT_FALSE(drive(&f).enabled("cmdVista"));
    EXPECT_EQ(stored(3).value("deleted").toInt(), 1);
    EXPECT_TRUE(CatalogueViews::vproveedorv(db(), "B3").isEmpty());
}

// Province from the postal code; the bank from its picker while editing ("Volver" in the
// picker leaves no bank); the photo chooser, cancelled, removes the picture.
TEST_F(ProveedoresTest, ProvinceBankAndPhoto) {
    insertRow(db(), "banco", {{"cod_banc", 7}, {"nombre", "BANCO DEL NORTE"}, {"gerente", "ANA"}});
    FrmProveedor f(nullptr);
    f.show();
    f.nuevo();
    drive(&f).type("txtC_postal", "48001");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "BIZKAIA");
    drive(&f).type("txtC_postal", "99");
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtProvincia")->text().isEmpty());
    drive(&f).type("txtC_postal", "28010");

    bancos->answers = {7};
    f.pages()->setCurrentIndex(FrmProveedor::Bancarios);
    drive(&f).find<QToolButton>("cmdBancos")->click();
    EXPECT_EQ(f.bank(), 7);
    EXPECT_EQ(drive(&f).find<BankPanel>("pnlBanco")->field("gerente"), "ANA");
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtCuenta"));

    platform.fileAnswers = {QString(VELMOR_SOURCE_DIR) + "/fotos e iconos/muestras/persona.png"};
    f.examinar();
    EXPECT_TRUE(drive(&f).find<PhotoFrame>("imgFoto")->hasPicture());
    fillRequired(&f);
    f.guardar();
    Row r = stored(1);
    EXPECT_EQ(r.value("provincia"), "MADRID");
    EXPECT_EQ(r.value("cod_ban").toLongLong(), 7);
    EXPECT_TRUE(r.value("imagen").toString().endsWith("persona.png"));

    // Outside editing the bank button does nothing.
    drive(&f).find<QToolButton>("cmdBancos")->click();
    EXPECT_EQ(bancos->calls.size(), 1);
    f.modificar();
    drive(&f).find<QToolButton>("cmdBancos")->click(); // the picker left with "Volver"
    EXPECT_EQ(f.bank(), 0);
    EXPECT_TRUE(drive(&f).find<BankPanel>("pnlBanco")->field("nombre").isEmpty());
    f.examinar(); // cancelled
    EXPECT_FALSE(drive(&f).find<PhotoFrame>("imgFoto")->hasPicture());
    f.guardar();
    r = stored(1);
    EXPECT_EQ(r.value("cod_ban").toLongLong(), 0);
    EXPECT_TRUE(r.value("imagen").toString().isEmpty());
}

// The links open on a click outside editing only.
TEST_F(ProveedoresTest, LinkBoxesOpenOutsideEditingOnly) {
    addSupplier(3, "RECAMBIOS NORTE", "B3", {{"email", " pedidos@norte.es "}, {"web", "norte.es"}});
    FrmProveedor f(nullptr);
    f.show();
    drive(&f).search(Key::Nombre, "REC");
    f.clickRow(0);
    f.modificar();
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtEmail"), Qt::LeftButton);
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtWeb"), Qt::LeftButton);
    EXPECT_TRUE(platform.calls.isEmpty());
    f.cancelar();
    drive(&f).search(Key::Nombre, "REC");
    f.clickRow(0);
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtEmail"), Qt::LeftButton);
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtWeb"), Qt::LeftButton);
    EXPECT_EQ(platform.calls,
              QStringList({"openDocument mailto:pedidos@norte.es", "openWebPage http://norte.es"}));
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QToolButton>("cmdNuevo"));
}

// The card: the supplier with its type and bank, through the print sequence, refused while
// the listings printer or the logo is not configured.
TEST_F(ProveedoresTest, CardThroughThePrintSequence) {
    insertRow(db(), "banco", {{"cod_banc", 7}, {"nombre", "BANCO DEL NORTE"}});
    addSupplier(3, "RECAMBIOS NORTE", "B3",
                {{"cod_ban", 7}, {"cuenta", "ES7620770024003102575766"}, {"dia2", 15}});
    setUpPrinting();
    FrmProveedor f(nullptr);
    f.show();
    drive(&f).search(Key::Nombre, "REC");
    f.clickRow(0);
    f.vistaPreliminar();
    ASSERT_EQ(printed, QStringList{"lproveedor"});
    for (const char* text :
         {"RECAMBIOS NORTE", "GENERAL", "BANCO DEL NORTE", "ES7620770024003102575766", "CONTADO"})
        EXPECT_TRUE(lastBody.contains(text)) << text;

    run(libres(), "UPDATE impresoras SET listados = '  '");
    f.vistaPreliminar();
    run(libres(), "UPDATE impresoras SET listados = 'PDF'");
    run(libres(), "UPDATE empresa SET logo = ''");
    f.vistaPreliminar();
    EXPECT_EQ(msgs->texts(), QStringList({"No ha configurado la Impresora para Listados",
                                          "No ha configurado el Logo de la Empresa"}));
    EXPECT_EQ(printed.size(), 1);
}
