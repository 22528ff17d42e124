/*
 * Drives the staff form FrmPersonal as a user would and compares three views of the result: the
 * widgets, the notices collected in msgs, and the rows read straight from the database. The
 * StaffTest fixture inserts people and banks, and each test then opens the form, searches or
 * starts a record, edits and saves. Bank picking, file choosing and printing are answered by
 * doubles or a sink, so no test needs a second real screen or a printer. Picker and consult runs
 * go through Screens::call, with the user's actions queued by whenUp before the call.
 */
#include "catalogue/frmpersonal.h"
#include "core/clock.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/bankpanel.h"
#include "ui/printservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::ScreenDouble;
using velmor::test::whenUp;
using State = MasterForm::State;
using Mode = MasterForm::Mode;

namespace {

// Gives the index of the page in front, to be compared with FrmPersonal's page constants such as
// General.
int page(QWidget* f) { return drive(f).find<QTabWidget>("tabPaginas")->currentIndex(); }
// 0: the occupations, 1: the search list.
int area(QWidget* f) { return drive(f).find<QStackedWidget>("stkOcupaciones")->currentIndex(); }

} // namespace

// Wraps the data-folder fixture with row builders that write to the tables directly, so a test can
// set up people and banks without relying on the form it is checking.
class StaffTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
    }
    // The sink goes first because the card test installs one that captures its own local variables
    // by reference; left in place, it would refer to variables that no longer exist.
    void TearDown() override {
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // Each person gets the surname GARCIA, the status ACTIVO and just two occupations, pintor and
    // soldador. Later checks depend on these values: the check boxes shown back, and "Pintor,
    // Soldador" on the card. A bank of 0 means no bank.
    qint64 addPerson(qint64 code, const QString& nombre, const QString& dni, qint64 bank = 0) {
        return insertRow(db(), "personal",
                         {{"cod_per", code},
                          {"nombre", nombre},
                          {"apellido1", "GARCIA"},
                          {"dni", dni},
                          {"telefono", "968000000"},
                          {"movil", "600000000"},
                          {"cod_ban", bank},
                          {"pintor", 1},
                          {"soldador", 1},
                          {"estado", "ACTIVO"}});
    }
    qint64 addBank(qint64 code, const QString& name) {
        return insertRow(db(), "banco",
                         {{"cod_banc", code},
                          {"nombre", name},
                          {"direccion", "GRAN VIA 1"},
                          {"poblacion", "MURCIA"},
                          {"telefono1", "968111111"}});
    }
    // Reads the stored row without going through the form, so what was saved is checked apart from
    // what is displayed. Rows marked as deleted are not filtered out.
    Row person(qint64 code) {
        return first(db(), "SELECT * FROM personal WHERE cod_per = :c", {{"c", code}});
    }
    // Sets both print requirements at once. A single space in listados counts as no printer, which
    // is why the card test expects the printer notice after passing false.
    void printing(bool printer, bool logo) {
        run(libres(), "UPDATE impresoras SET listados = :p", {{"p", printer ? "PDF" : " "}});
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", logo ? QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")
                        : QString("")}});
    }
};

// "Guardar" names the name, the DNI and the phone in that order, each from any page with
// "Datos Generales" brought forward; the first employee is 1, the next counts a deleted one.
TEST_F(StaffTest, RequiredOrderAndNumbering) {
    FrmPersonal f(nullptr);
    f.show();
    EXPECT_EQ(drive(&f).find<QComboBox>("cboBuscar")->toolTip(), "Eliga una opción");
    f.nuevo();
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtNombre"));
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFecha")->text(), Clock::today().toString("dd/MM/yyyy"));
    EXPECT_EQ(drive(&f).find<QComboBox>("cboEstado")->currentIndex(), -1);
    // The order of the rows is the order in which the form must complain; each pairs the field to
    // receive the focus with the notice text.
    const QList<QPair<const char*, QString>> refusals = {
        {"txtNombre", "Introduzca el nombre del personal"},
        {"txtDni", "Introduzca el D.N.I del personal"},
        {"txtTelefono", "Introduzca el teléfono del personal"}};
    // Each round fills in only the field just refused, so the next save gets past that check and
    // stops at the following one: name, then DNI, then phone.
    for (int i = 0; i < refusals.size(); ++i) {
        // Starting from another page makes the later General check meaningful: only the refused
        // save can have brought that page forward.
        drive(&f).find<QTabWidget>("tabPaginas")->setCurrentIndex(FrmPersonal::Observaciones);
        f.guardar();
        // The notices are not cleared between rounds, so their number must be i + 1; a save that
        // told two things at once would fail here. The assertion also guards the last() calls
        // below against an empty list.
        ASSERT_EQ(msgs->shown.size(), i + 1);
        EXPECT_EQ(msgs->shown.last().text, refusals[i].second);
        EXPECT_EQ(msgs->shown.last().timeoutMs, 3000);
        EXPECT_EQ(page(&f), FrmPersonal::General);
        EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>(refusals[i].first));
        EXPECT_EQ(f.state(), State::NewRecord);
        // The name is typed in small letters on purpose; the stored row is expected to hold "ANA".
        drive(&f).type(refusals[i].first, i == 0 ? "ana" : "968123456");
    }
    f.guardar();
    ASSERT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(f.currentCode(), 1);
    const Row r = person(1);
    EXPECT_EQ(r.value("nombre").toString(), "ANA");
    EXPECT_EQ(r.value("estado").toString(), "");
    EXPECT_EQ(r.value("segu_social").toString(), "");
    EXPECT_EQ(r.value("fecha").toString(), Clock::today().toString(Qt::ISODate));
    EXPECT_TRUE(drive(&f).enabled("cmdVista"));

    // Code 5 is the highest but is marked as deleted, which leaves 1 as the highest live code. The
    // next employee must still be 5 + 1 = 6, not 2.
    addPerson(5, "LUIS", "5");
    markDeleted(db(), "personal", "cod_per", 5);
    f.nuevo();
    drive(&f).type("txtNombre", "EVA");
    drive(&f).type("txtDni", "7");
    drive(&f).type("txtTelefono", "7");
    f.guardar();
    EXPECT_EQ(f.currentCode(), 6);
}

// Occupations, status, the social-security number with its "/" and the province from the
// postal code are stored and shown back.
TEST_F(StaffTest, FieldsStoredAndShownBack) {
    FrmPersonal f(nullptr);
    f.show();
    f.nuevo();
    drive(&f).type("txtNombre", "ANA");
    drive(&f).type("txtDni", "1");
    drive(&f).type("txtTelefono", "968123456");
    // Only the twelve digits are typed, from position 0, and the field supplies the separator:
    // 301234567890 is stored as 30/1234567890.
    auto* social = drive(&f).find<QLineEdit>("txtSeguridad");
    social->setFocus();
    social->setCursorPosition(0);
    QTest::keyClicks(social, "301234567890");
    auto* postal = drive(&f).find<QLineEdit>("txtPostal");
    auto* province = drive(&f).find<QLineEdit>("txtProvincia");
    postal->clear();
    // The postal code is typed in steps to find when the province appears: "3" gives none, "30"
    // gives MURCIA, and completing it to 30007 leaves MURCIA in place.
    QTest::keyClicks(postal, "3");
    EXPECT_EQ(province->text(), "");
    QTest::keyClicks(postal, "0");
    EXPECT_EQ(province->text(), "MURCIA");
    QTest::keyClicks(postal, "007");
    EXPECT_EQ(province->text(), "MURCIA");
    auto* estado = drive(&f).find<QComboBox>("cboEstado");
    estado->setCurrentIndex(estado->findText("INACTIVO"));
    // Walks the form's own table of occupations, where the caption names the check box and the
    // column names the database field, so an occupation added there is tested without changing
    // this loop.
    for (const auto& [column, caption] : FrmPersonal::occupations()) {
        auto* c = drive(&f).find<QCheckBox>(("chk" + caption).toUtf8());
        EXPECT_TRUE(c->isEnabled());
        EXPECT_FALSE(c->isChecked());
        c->setChecked(true);
    }
    // The mixed case must survive the save, unlike the name, which is turned into capitals.
    drive(&f).type("txtEmail", "Ana@Taller.es");
    f.guardar();
    ASSERT_EQ(f.currentCode(), 1);
    Row r = person(1);
    EXPECT_EQ(r.value("segu_social").toString(), "30/1234567890");
    EXPECT_EQ(r.value("c_postal").toString(), "30007");
    EXPECT_EQ(r.value("provincia").toString(), "MURCIA");
    EXPECT_EQ(r.value("estado").toString(), "INACTIVO");
    EXPECT_EQ(r.value("email").toString(), "Ana@Taller.es");
    for (const auto& [column, caption] : FrmPersonal::occupations())
        EXPECT_EQ(r.value(column).toInt(), 1) << column.toStdString();

    // A prefix without a province leaves it blank.
    f.modificar();
    postal->clear();
    QTest::keyClicks(postal, "99");
    EXPECT_EQ(province->text(), "");
    f.cancelar();

    // A second person in a second form shows that the boxes are filled from the row: the first
    // form had them all ticked, while BEA has only the two set by addPerson.
    addPerson(2, "BEA", "2");
    FrmPersonal g(nullptr);
    g.show();
    drive(&g).search(0, "BEA");
    g.clickRow(0);
    for (const auto& [column, caption] : FrmPersonal::occupations())
        EXPECT_EQ(drive(&g).find<QCheckBox>(("chk" + caption).toUtf8())->isChecked(),
                  column == "pintor" || column == "soldador")
            << column.toStdString();
    EXPECT_EQ(drive(&g).find<QComboBox>("cboEstado")->currentText(), "ACTIVO");
    EXPECT_FALSE(drive(&g).find<QCheckBox>("chkPintor")->isEnabled());
}

// The search list stands in the place of the occupations while searching, and in picker
// mode whenever "Datos Generales" is turned to; turning to a page puts the search text away.
TEST_F(StaffTest, SearchListAndPages) {
    addPerson(1, "ANA", "1");
    addPerson(2, "ANTONIO", "2");
    FrmPersonal f(nullptr);
    f.show();
    EXPECT_EQ(area(&f), 0);
    drive(&f).search(0, "AN");
    EXPECT_EQ(area(&f), 1);
    EXPECT_EQ(f.rowsShown().size(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "ANA"); // the first found
    // Showing the first match is not yet choosing it; changing stays disabled until a row is
    // clicked.
    EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
    f.choosePage(FrmPersonal::Bancarios);
    EXPECT_FALSE(drive(&f).find<QLineEdit>("txtBuscar")->isVisible());
    f.choosePage(FrmPersonal::General);
    EXPECT_EQ(area(&f), 0);
    drive(&f).search(1, "2");
    f.clickRow(0);
    EXPECT_EQ(area(&f), 0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "ANTONIO");
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar") &&
                drive(&f).enabled("cmdVista"));
    // Starting another search withdraws the chosen employee, so the card is no longer offered.
    f.buscarPressed();
    EXPECT_FALSE(drive(&f).enabled("cmdVista"));

    // No search is made in this form, so the list that appears on returning to General comes from
    // picker mode alone.
    FrmPersonal p(nullptr, {Mode::Picker, false, {}});
    p.show();
    EXPECT_EQ(p.state(), State::KeyChoice);
    p.choosePage(FrmPersonal::Foto);
    p.choosePage(FrmPersonal::General);
    EXPECT_EQ(area(&p), 1);
}

// The bank assistant stores the bank chosen; "Volver" in the bank picker removes it. The
// photo follows the file chooser; cancelled, it empties the path.
TEST_F(StaffTest, BankAssistantAndPhoto) {
    addBank(1, "BANCO DEL SUR");
    addPerson(1, "ANA", "1", 0);
    FrmPersonal f(nullptr);
    f.show();
    drive(&f).search(0, "ANA");
    f.clickRow(0);
    EXPECT_FALSE(drive(&f).enabled("cmdBancos"));
    // Stands in for the bank screen. The two answers are used in order by the two assistant calls
    // below: 1 picks the bank, 0 is what "Volver" returns.
    ScreenDouble bancos("frmbancos");
    bancos.answers = {1, 0};
    f.modificar();
    f.asistenteBancos();
    EXPECT_EQ(bancos.modes(), QList<Screens::Mode>{Screens::Mode::Picker});
    auto* panel = f.findChild<BankPanel*>();
    EXPECT_EQ(panel->field("nombre"), "BANCO DEL SUR");
    const QString photo = VELMOR_SOURCE_DIR "/fotos e iconos/muestras/persona.png";
    // One answer for two uses of the chooser: the first takes the photo, and the second finds none
    // left and counts as cancelled.
    platform.fileAnswers = {photo};
    f.examinar();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtImagen")->text(), photo);
    f.guardar();
    EXPECT_EQ(person(1).value("cod_ban").toLongLong(), 1);
    EXPECT_EQ(person(1).value("imagen").toString(), photo);

    f.modificar();
    f.asistenteBancos(); // left with "Volver"
    EXPECT_EQ(panel->field("nombre"), "");
    f.examinar(); // cancelled
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtImagen")->text(), "");
    f.guardar();
    EXPECT_EQ(person(1).value("cod_ban").toLongLong(), 0);
    EXPECT_EQ(person(1).value("imagen").toString(), "");
}

// The picker returns the employee clicked or saved, and nothing for "Volver" or a save that
// could not be stored; consult mode offers only the card.
TEST_F(StaffTest, PickerAndConsult) {
    addPerson(1, "ANA", "1");
    struct Case {
        const char* what;
        std::function<void(FrmPersonal*)> act;
        qint64 expected;
    };
    // The order matters because the cases share one database. "new" expects code 2 after ANA's 1
    // and creates the EVA whom the consult run below searches for; "failed change" marks ANA as
    // deleted, so it has to come after "click".
    const Case cases[] = {
        {"volver", [](FrmPersonal* f) { f->volver(); }, 0},
        {"click",
         [](FrmPersonal* f) {
             EXPECT_EQ(f->state(), State::KeyChoice);
             EXPECT_TRUE(drive(f).enabled("cmdNuevo"));
             f->chooseKey(0);
             QTest::keyClicks(drive(f).find<QLineEdit>("txtBuscar"), "AN");
             f->clickRow(0);
         },
         1},
        {"new",
         [](FrmPersonal* f) {
             f->nuevo();
             drive(f).type("txtNombre", "EVA");
             drive(f).type("txtDni", "2");
             drive(f).type("txtTelefono", "2");
             f->guardar();
         },
         2},
        {"failed change",
         [this](FrmPersonal* f) {
             f->chooseKey(0);
             QTest::keyClicks(drive(f).find<QLineEdit>("txtBuscar"), "ANA");
             f->clickRow(0);
             f->modificar();
             // The row is marked as deleted through another connection between opening the change
             // and saving it, so the save finds no live record and the picker must return 0 rather
             // than 1.
             markDeleted(second()->db(), "personal", "cod_per", 1);
             f->guardar();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto act = c.act;
        // The actions must be queued first, since Screens::call gives its result only after the
        // screen has been left.
        whenUp<FrmPersonal>([act](FrmPersonal* f) { act(f); });
        EXPECT_EQ(Screens::call("frmpersonal", nullptr, {Screens::Mode::Picker}), c.expected);
    }

    whenUp<FrmPersonal>([](FrmPersonal* k) {
        EXPECT_FALSE(drive(k).enabled("cmdNuevo"));
        k->chooseKey(0);
        QTest::keyClicks(drive(k).find<QLineEdit>("txtBuscar"), "EVA");
        k->clickRow(0);
        EXPECT_TRUE(drive(k).enabled("cmdVista"));
        EXPECT_FALSE(drive(k).enabled("cmdNuevo") || drive(k).enabled("cmdModificar") ||
                     drive(k).enabled("cmdBorrar"));
        // An employee is on display at this moment, yet consult mode still returns 0.
        k->volver();
    });
    EXPECT_EQ(Screens::call("frmpersonal", nullptr, {Screens::Mode::Consult}), 0);
}

// The card goes through the print sequence: the printer notice alone while no printer is
// set, whatever the logo; then the logo notice; then the card of the employee shown.
TEST_F(StaffTest, CardThroughThePrintSequence) {
    addBank(1, "BANCO DEL SUR");
    addPerson(1, "ANA", "12345678Z", 1);
    QStringList bodies;
    const QString pdf = dir.filePath("lempleado.pdf");
    // Takes the place of the printer: it checks the layout name, keeps the HTML for the text
    // checks and writes a real PDF to the test's folder.
    PrintService::setSink([&](const Report& r, const QString&) {
        EXPECT_EQ(r.layout().name(), "lempleado");
        bodies << r.bodyHtml();
        r.writePdf(pdf);
    });
    FrmPersonal f(nullptr);
    f.show();
    EXPECT_FALSE(drive(&f).enabled("cmdVista"));
    drive(&f).search(0, "ANA");
    f.clickRow(0);
    // Both logo settings must give the printer notice and nothing else, which shows that the
    // printer is checked before the logo.
    for (bool logo : {false, true}) {
        printing(false, logo);
        msgs->shown.clear();
        f.vistaPreliminar();
        EXPECT_EQ(msgs->texts(), QStringList{"No ha configurado la Impresora para Listados"});
    }
    printing(true, false);
    msgs->shown.clear();
    f.vistaPreliminar();
    EXPECT_EQ(msgs->texts(), QStringList{"No ha configurado el Logo de la Empresa"});
    // None of the three refused attempts may have reached the sink.
    EXPECT_TRUE(bodies.isEmpty());
    printing(true, true);
    msgs->shown.clear();
    f.vistaPreliminar();
    EXPECT_TRUE(msgs->shown.isEmpty());
    ASSERT_EQ(bodies.size(), 1);
    // These texts come from different places: the name, DNI and status from the person's row, the
    // occupations from its flags joined with a comma, and the bank's name through cod_ban 1.
    for (const char* text : {"ANA", "12345678Z", "Pintor, Soldador", "BANCO DEL SUR", "ACTIVO"})
        EXPECT_TRUE(bodies[0].contains(text)) << text;
    // A missing file has size 0, so this fails both when no PDF was written and when it is nearly
    // empty.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}
