#include "catalogue/catalogueviews.h"
#include "catalogue/frmcorta.h"
#include "catalogue/frmtipo.h"
#include "catalogue/frmtipro.h"
#include "support/fixture.h"
#include "ui/screenregistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;

namespace {

class ListasTest : public DataFolderTest {
protected:
    static QStringList enabled(QWidget* f) {
        QStringList out;
        for (const char* b :
             {"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdAceptar", "cmdCancelar", "cmdSalir"})
            if (drive(f).find<QToolButton>(b)->isEnabled()) out << b;
        return out;
    }
    static void chooseType(QWidget* f, const QString& name) {
        auto* c = drive(f).find<QComboBox>("cboTipo");
        c->setCurrentIndex(c->findText(name));
    }
    static QStringList column(const Rows& rows, const char* field = "descrip") {
        QStringList out;
        for (const Row& r : rows)
            out << r.value(field).toString();
        return out;
    }
    qint64 addType(const QString& name) { return insertRow(db(), "tipop", {{"tipo", name}}); }
    qint64 addShort(qint64 type, const QString& name) {
        return insertRow(db(), "ctipop", {{"ctipop", type}, {"descrip", name}});
    }
};

const QStringList browsingEmpty{"cmdNuevo", "cmdSalir"};
const QStringList browsingRow{"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdSalir"};
const QStringList editingButtons{"cmdAceptar", "cmdCancelar"};

} // namespace

// The three lists with their own texts: an empty table offers only "Nuevo" and "Volver"; an
// empty name is refused with the list's notice; names are stored in upper case and cut to
// the list's width; the deletion question and the notice without a current row are its own.
TEST_F(ListasTest, EachListKeepsItsTextsWidthAndEmptyTableButtons) {
    run(db(), "UPDATE tipoprov SET deleted = 1"); // supplier type 1 is an initial row
    struct Case {
        std::function<SimpleListForm*()> make;
        QString heading, header, emptyName, question, nothing;
        int width;
    };
    const QList<Case> cases = {
        {[] { return new FrmTipo(nullptr); }, "TIPOS DE REPUESTOS", "TIPO DE REPUESTOS",
         "Introduzca el tipo de repuesto de inventario",
         "¿Está seguro que desea eliminar el Tipo de Repuesto seleccionado?",
         "Seleccione el Tipo de Repuesto que desee eleminar", 30},
        {[] { return new FrmTipro(nullptr); }, "TIPOS DE PROVEEDORES", "TIPO DE PROVEEDOR",
         "Introduzca el tipo de proveedor",
         "¿Está seguro que desea eliminar el Tipo de Proveedor seleccionado?",
         "Seleccione el Tipo de Proveedor que desee eleminar", 45},
        {[] { return new FrmCorta(nullptr); }, "DESCRIPCION CORTA DE TIPOS DE REPUESTOS",
         "DESCRIPCION CORTA DEL REPUESTO", "Introduzca la descripción corta del repuesto",
         "¿Está seguro que desea eliminar la Descripción Corta del Repuesto seleccionado?",
         "Seleccione la Descripción Corta del Repuesto que desee eleminar", 30},
    };
    const QString typed = QString("filtro de aceite de motor diesel y gasolina extra").left(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading.toStdString());
        msgs->shown.clear();
        if (c.heading.startsWith("DESCRIPCION")) addType("CHAPA"); // a type to describe
        std::unique_ptr<SimpleListForm> f(c.make());
        f->show();
        EXPECT_EQ(f->heading(), c.heading);
        EXPECT_EQ(drive(f.get()).find<QTableWidget>("list1")->horizontalHeaderItem(0)->text(),
                  c.header);
        EXPECT_TRUE(f->names().isEmpty());
        EXPECT_EQ(enabled(f.get()), browsingEmpty);
        f->eliminar();
        EXPECT_EQ(msgs->texts(), QStringList{c.nothing});
        msgs->shown.clear();

        f->nuevo();
        EXPECT_EQ(enabled(f.get()), editingButtons);
        if (f->findChild<QComboBox*>("cboTipo")) chooseType(f.get(), "CHAPA");
        f->guardar();
        ASSERT_EQ(msgs->texts(), QStringList{c.emptyName});
        EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
        EXPECT_TRUE(f->editing());
        EXPECT_EQ(f->focusWidget(), drive(f.get()).find<QLineEdit>("txtNombre"));

        drive(f.get()).type("txtNombre", typed);
        f->guardar();
        EXPECT_FALSE(f->editing());
        EXPECT_EQ(f->names(), QStringList{typed.toUpper().left(c.width)});
        EXPECT_EQ(enabled(f.get()), browsingRow);

        msgs->shown.clear();
        msgs->answers = {false};
        f->eliminar();
        EXPECT_EQ(msgs->texts(), QStringList{c.question});
        EXPECT_EQ(f->names().size(), 1);
        msgs->answers = {true};
        f->eliminar();
        EXPECT_TRUE(f->names().isEmpty());
        EXPECT_EQ(enabled(f.get()), browsingEmpty);
    }
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipop WHERE deleted = 1").toInt(), 1);
}

// "Modificar" lists only the row being edited; "Guardar" and "Cancelar" list every row again;
// "Nuevo" then "Cancelar" stores nothing.
TEST_F(ListasTest, EditingListsOneRowAndEveryRowAfterwards) {
    addType("MOTOR");
    addType("CHAPA");
    addType("ELECTRICIDAD");
    FrmTipo f(nullptr);
    f.show();
    const QStringList all{"CHAPA", "ELECTRICIDAD", "MOTOR"};
    ASSERT_EQ(f.names(), all);
    EXPECT_EQ(f.currentRow(), 0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "CHAPA");

    f.clickRow(2);
    f.modificar();
    EXPECT_EQ(f.names(), QStringList{"MOTOR"});
    drive(&f).type("txtNombre", "MOTOR Y CAMBIO");
    f.cancelar();
    EXPECT_EQ(f.names(), all);

    f.clickRow(1);
    f.modificar();
    EXPECT_EQ(f.names(), QStringList{"ELECTRICIDAD"});
    drive(&f).type("txtNombre", "electronica");
    f.guardar();
    EXPECT_EQ(f.names(), QStringList({"CHAPA", "ELECTRONICA", "MOTOR"}));

    f.nuevo();
    EXPECT_EQ(f.names(), QStringList{""});
    drive(&f).type("txtNombre", "NEUMATICOS");
    f.cancelar();
    EXPECT_EQ(f.names(), QStringList({"CHAPA", "ELECTRONICA", "MOTOR"}));
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipop").toInt(), 3);
    // Two types may bear the same name.
    f.nuevo();
    drive(&f).type("txtNombre", "CHAPA");
    f.guardar();
    EXPECT_EQ(f.names(), QStringList({"CHAPA", "CHAPA", "ELECTRONICA", "MOTOR"}));
}

// Short descriptions: the type is tested before the text; the list shows every type's
// descriptions with the type's name, whatever the drop-down shows; the drop-down follows the
// clicked row and the type chosen is stored with the text.
TEST_F(ListasTest, ShortDescriptionsTestTheTypeFirstAndListEveryType) {
    const qint64 chapa = addType("CHAPA");
    const qint64 motor = addType("MOTOR");
    addShort(motor, "PISTON");
    addShort(chapa, "ALETA");
    const qint64 gone = addType("VIEJO");
    addShort(gone, "BIELA");
    run(db(), "UPDATE tipop SET deleted = 1 WHERE ctipop = :c", {{"c", gone}});

    FrmCorta f(nullptr);
    f.show();
    auto* list = drive(&f).find<QTableWidget>("list1");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "TIPO DE REPUESTO");
    // A description whose type was deleted is still listed, without a type name.
    EXPECT_EQ(f.names(), QStringList({"ALETA", "BIELA", "PISTON"}));
    EXPECT_EQ(f.choiceNames(), QStringList({"CHAPA", "", "MOTOR"}));
    auto* cbo = drive(&f).find<QComboBox>("cboTipo");
    EXPECT_FALSE(cbo->isEnabled());
    EXPECT_EQ(cbo->currentText(), "CHAPA");
    f.clickRow(2);
    EXPECT_EQ(cbo->currentText(), "MOTOR");
    // The drop-down offers the types that exist.
    QStringList offered;
    for (int i = 0; i < cbo->count(); ++i)
        offered << cbo->itemText(i);
    EXPECT_EQ(offered, QStringList({"CHAPA", "MOTOR"}));

    f.nuevo();
    EXPECT_EQ(f.focusWidget(), cbo);
    EXPECT_EQ(cbo->currentIndex(), -1);
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList{"Introduzca el tipo de repuesto"});
    EXPECT_EQ(f.focusWidget(), cbo);
    msgs->shown.clear();
    chooseType(&f, "CHAPA");
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList{"Introduzca la descripción corta del repuesto"});
    drive(&f).type("txtNombre", "puerta delantera");
    f.guardar();
    EXPECT_EQ(f.names(), QStringList({"ALETA", "BIELA", "PISTON", "PUERTA DELANTERA"}));
    EXPECT_EQ(column(CatalogueViews::vcortac(db(), chapa)),
              QStringList({"ALETA", "PUERTA DELANTERA"}));

    // A change of type moves the description to the other type.
    f.clickRow(3);
    f.modificar();
    EXPECT_EQ(f.names(), QStringList{"PUERTA DELANTERA"});
    chooseType(&f, "MOTOR");
    f.guardar();
    EXPECT_EQ(f.choiceNames().last(), "MOTOR");
    EXPECT_EQ(column(CatalogueViews::vcortac(db(), motor)),
              QStringList({"PISTON", "PUERTA DELANTERA"}));
}

// The main window and the menus open the three lists by name.
TEST_F(ListasTest, RegisteredForTheMainWindowAndMenus) {
    for (const char* name : {"frmtipo", "frmcorta", "frmtipro", "frmproveedor"})
        EXPECT_TRUE(Screens::has(name)) << name;
    test::whenUp<FrmTipro>([](FrmTipro* f) {
        EXPECT_EQ(f->names(), QStringList{"GENERAL"});
        f->volver();
    });
    EXPECT_TRUE(Screens::open("frmtipro", nullptr));
}
