#include "core/clock.h"
#include "core/document/paintjob.h"
#include "core/document/productcode.h"
#include "core/globals.h"
#include "sales/estimate.h"
#include "sales/frmpresupuesto.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "support/screendriver.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using State = DocumentForm::State;

namespace {

template <class T = QLineEdit> T* w(QWidget* f, const char* name) {
    auto* c = f->findChild<T*>(name);
    EXPECT_TRUE(c) << name;
    return c;
}
void click(QWidget* f, const char* name) {
    QTest::mouseClick(w<QToolButton>(f, name), Qt::LeftButton);
}
void typeInto(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, text);
}
// Types into a cell as a user would and leaves it (the editor commits).
void typeCell(LineGrid* g, int row, int col, const QString& text) {
    g->setFocus();
    g->setCurrentIndex(g->model()->index(row, col));
    g->edit(g->currentIndex());
    QWidget* editor = g->viewport()->focusWidget();
    ASSERT_TRUE(editor);
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
}
// The double click on a cell, as the view reports it.
void doubleClick(LineGrid* g, int row, int col) {
    emit g->doubleClicked(g->model()->index(row, col));
}
QString cell(LineGrid* g, int row, int col) {
    return g->model()->index(row, col).data().toString();
}
QColor colour(LineGrid* g, int row) {
    return g->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

class FrmPresupuestoTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", Clock::today().year());
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "cliente", {{"cod_cliente", 5}, {"nombre", "GARCIA"}, {"dni", "1234Z"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
        f = std::make_unique<FrmPresupuesto>(nullptr);
        f->show();
        grdRepuestos = w<LineGrid>(f.get(), "grdRepuestos");
        grdMano = w<LineGrid>(f.get(), "grdMano");
        grdPersonal = w<LineGrid>(f.get(), "grdPersonal");
    }
    void TearDown() override {
        f.reset();
        DataFolderTest::TearDown();
    }
    void product(qint64 code, qint64 actual, qint64 minima, bool managed) {
        insertRow(db(), "producto",
                  {{"cod_producto", code},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"costototal2", 1210},
                   {"pfinal", 2000},
                   {"actual", actual},
                   {"minima", minima},
                   {"existn", managed ? 0 : 1}});
    }
    // A stored estimate of vehicle 9: a part line of 20,00 and a labour line of 30,00.
    qint64 stored(const QString& estado = "N") {
        Document d = Estimate::fresh(libres(), 1, QDateTime::currentDateTime());
        d.header["codveh"] = 9;
        d.header["cod_cliente"] = 5;
        d.header["estado"] = estado;
        Line p = Estimate::freePart();
        p.fields["precio"] = 2000;
        d.of(Estimate::parts) << p;
        Line m = Estimate::freeLabour();
        m.fields["precio"] = 3000;
        d.of(Estimate::labour) << m;
        return Estimate::save(db(), d);
    }
    // "Buscar", a state, the key "NUMERO", the number, and a click on the row found.
    void open(qint64 code, int state = 0) {
        click(f.get(), "cmdBuscar");
        auto* e = w<QComboBox>(f.get(), "cboEstado");
        e->setCurrentIndex(state);
        f->chooseState(state);
        f->chooseKey(0);
        typeInto(w(f.get(), "txtBuscar"), QString::number(code));
        f->clickRow(0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    QString totalBox(const char* name) { return w(f.get(), name)->text(); }

    std::unique_ptr<FrmPresupuesto> f;
    LineGrid *grdRepuestos, *grdMano, *grdPersonal;
};

TEST_F(FrmPresupuestoTest, SaveRefusalsInOrderThenSavesWithItsTotals) {
    click(f.get(), "cmdNuevo");
    ASSERT_EQ(f->state(), State::New);
    EXPECT_FALSE(w<QToolButton>(f.get(), "cmdEstado")->isEnabled());
    click(f.get(), "cmdNuevaMano"); // a line, but no vehicle yet
    auto* pages = w<QTabWidget>(f.get(), "tabPaginas");
    pages->setCurrentIndex(2);
    click(f.get(), "cmdAceptar");
    ASSERT_EQ(msgs->texts(), QStringList{Estimate::noVehicleText});
    EXPECT_EQ(pages->currentIndex(), 0);

    typeInto(w(f.get(), "txtMatricula"), "9999ZZZ"); // no such vehicle: no customer
    click(f.get(), "cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), Estimate::noVehicleText);

    typeInto(w(f.get(), "txtMatricula"), "1234ABC");
    EXPECT_EQ(w(f.get(), "txtNombre")->text(), "GARCIA");
    EXPECT_EQ(w(f.get(), "txtMarca")->text(), "SEAT");
    click(f.get(), "cmdAceptar"); // the labour line is of no amount yet
    EXPECT_EQ(msgs->texts().last(), Estimate::noLinesText);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(f->state(), State::New);

    pages->setCurrentIndex(2);
    typeCell(grdMano, 0, 2, "40,00");
    typeCell(grdMano, 0, 4, "30");
    EXPECT_EQ(cell(grdMano, 0, 5), "60,00 €");
    EXPECT_EQ(totalBox("txtSubtotal"), "60,00 €");
    EXPECT_EQ(totalBox("txtTotal"), "72,60 €");
    click(f.get(), "cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(w(f.get(), "txtNumero")->text(), "1");
    EXPECT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 1);
    EXPECT_EQ(w<QLabel>(f.get(), "lblEstado")->text(), "NO ACEPTADO");
    EXPECT_EQ(scalar(db(), "SELECT total FROM presupuesto").toLongLong(), 7260);
    EXPECT_TRUE(w<QToolButton>(f.get(), "cmdModificar")->isEnabled());
}

TEST_F(FrmPresupuestoTest, StruckLinesLeaveTotalsAtOnceAndCancelRestoresEverything) {
    open(stored());
    doubleClick(grdRepuestos, 0, 1); // browsing: nothing happens
    EXPECT_EQ(colour(grdRepuestos, 0), LineModel::activeColor);

    click(f.get(), "cmdModificar");
    doubleClick(grdRepuestos, 0, 1);
    EXPECT_EQ(colour(grdRepuestos, 0), LineModel::struckColor);
    EXPECT_EQ(totalBox("txtSubtotal"), "30,00 €");
    doubleClick(grdPersonal, 0, 2); // no staff line: nothing
    click(f.get(), "cmdNuevoRepuesto");
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 2);
    click(f.get(), "cmdCancelar");
    EXPECT_EQ(f->state(), State::Idle);

    open(1);
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 1);
    EXPECT_EQ(colour(grdRepuestos, 0), LineModel::activeColor);
    EXPECT_EQ(totalBox("txtSubtotal"), "50,00 €");

    click(f.get(), "cmdModificar");
    doubleClick(grdMano, 0, 1);
    EXPECT_EQ(totalBox("txtSubtotal"), "20,00 €");
    click(f.get(), "cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    EXPECT_EQ(grdMano->model()->rowCount(), 0); // stored, purged, gone
    open(1);
    EXPECT_EQ(grdMano->model()->rowCount(), 0);
    EXPECT_EQ(scalar(db(), "SELECT subtotal FROM presupuesto").toLongLong(), 2000);
}

TEST_F(FrmPresupuestoTest, PartsPickerAndScanBox) {
    product(1, 0, 0, true);  // sold out
    product(2, 3, 3, true);  // at its minimum
    product(3, 0, 0, false); // not stock-managed
    ScreenDouble picker("frmrepuestos");
    picker.answers = {1, 3};
    click(f.get(), "cmdNuevo");
    click(f.get(), "cmdRepuestos"); // stock 0: refused silently
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 0);
    EXPECT_TRUE(msgs->texts().isEmpty());
    click(f.get(), "cmdRepuestos");
    ASSERT_EQ(grdRepuestos->model()->rowCount(), 1);
    EXPECT_EQ(f->document().of(Estimate::parts)[0].value("codpro").toLongLong(), 0);
    EXPECT_EQ(picker.modes(), (QList<Screens::Mode>{Screens::Mode::Picker, Screens::Mode::Picker}));

    QLineEdit* scan = w(f.get(), "txtBarras");
    typeInto(scan, ProductCode::ean13(2).left(12)); // twelve digits: nothing yet
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 1);
    QTest::keyClicks(scan, ProductCode::ean13(2).right(1));
    QTest::keyClick(scan, Qt::Key_Return); // the scanner's own Enter
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 2);
    EXPECT_EQ(msgs->texts().last(), QString(Estimate::minimumStockText) + "3");
    EXPECT_TRUE(scan->text().isEmpty());
    typeInto(scan, ProductCode::ean13(1));
    QTest::keyClick(scan, Qt::Key_Return);
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 2);
    EXPECT_EQ(msgs->texts().last(), Estimate::soldOutText);
    typeInto(scan, ProductCode::ean13(44));
    QTest::keyClick(scan, Qt::Key_Return);
    EXPECT_EQ(msgs->texts().last(), Estimate::unknownPartText);
    EXPECT_EQ(totalBox("txtSubtotal"), "40,00 €");
}

TEST_F(FrmPresupuestoTest, DiscountAndMinutesRules) {
    click(f.get(), "cmdNuevo");
    click(f.get(), "cmdNuevoRepuesto");
    click(f.get(), "cmdNuevaMano");
    typeCell(grdRepuestos, 0, 5, "10,00");
    typeCell(grdRepuestos, 0, 7, "100");
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(cell(grdRepuestos, 0, 8), "0,00 €");
    typeCell(grdRepuestos, 0, 7, "100,01");
    EXPECT_EQ(msgs->texts(), QStringList{PartLine::discountTooHighText});
    EXPECT_EQ(cell(grdRepuestos, 0, 7), "0,00");
    EXPECT_EQ(cell(grdRepuestos, 0, 8), "10,00 €");
    typeCell(grdMano, 0, 2, "40");
    for (const auto& [typed, kept] : {std::pair{"60", "0"}, {"45", "45"}, {"0", "0"}}) {
        typeCell(grdMano, 0, 4, typed);
        EXPECT_EQ(cell(grdMano, 0, 4), kept) << typed;
    }
}

TEST_F(FrmPresupuestoTest, AcceptedEstimateOnlyWarnsAtModifyAndAsksTwiceAtDelete) {
    stored("A");
    stored("N");
    open(1);
    EXPECT_FALSE(w<QToolButton>(f.get(), "cmdModificar")->isEnabled());
    EXPECT_EQ(w<QLabel>(f.get(), "lblEstado")->text(), "ACEPTADO");
    f->modificar();
    EXPECT_EQ(f->state(), State::Shown);
    EXPECT_EQ(msgs->texts().last(), "El Presupuesto / Orden de Trabajo Seleccionada esta Aceptado");

    msgs->answers = {true, false};
    click(f.get(), "cmdBorrar");
    EXPECT_EQ(msgs->shown.size(), 3);
    EXPECT_EQ(Estimate::load(db(), 1).code("cod_presu"), 1);
    msgs->answers = {true, true};
    click(f.get(), "cmdBorrar");
    EXPECT_TRUE(Estimate::load(db(), 1).header.isEmpty());
    EXPECT_EQ(f->state(), State::Idle);

    open(2);
    const int before = msgs->shown.size();
    msgs->answers = {true};
    click(f.get(), "cmdBorrar");
    EXPECT_EQ(msgs->shown.size(), before + 1);
    EXPECT_TRUE(Estimate::load(db(), 2).header.isEmpty());
}

TEST_F(FrmPresupuestoTest, StateButtonFlipsOnlyWhileModifying) {
    open(stored());
    click(f.get(), "cmdEstado");
    EXPECT_EQ(w<QLabel>(f.get(), "lblEstado")->text(), "NO ACEPTADO");
    click(f.get(), "cmdModificar");
    click(f.get(), "cmdEstado");
    EXPECT_EQ(w<QLabel>(f.get(), "lblEstado")->text(), "ACEPTADO");
    click(f.get(), "cmdEstado");
    click(f.get(), "cmdEstado");
    click(f.get(), "cmdAceptar");
    EXPECT_EQ(scalar(db(), "SELECT estado FROM presupuesto").toString(), "A");
    EXPECT_FALSE(w<QToolButton>(f.get(), "cmdModificar")->isEnabled());
    // The save that accepted it wrote its pending delivery note.
    const Row note = first(db(), "SELECT albaran, estado, serie FROM albaran WHERE deleted = 0");
    EXPECT_EQ(note.value("albaran").toLongLong(), 1);
    EXPECT_EQ(note.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(note.value("serie").toString(), "A");
}

// After a save the list holds the saved estimate alone; a click on it shows it whatever state
// filter there is: none yet, or one of an earlier search that the saved estimate does not fit.
TEST_F(FrmPresupuestoTest, ClickOnTheSavedRowShowsItWhateverTheStateFilter) {
    for (bool searchedAccepted : {false, true}) {
        SCOPED_TRACE(searchedAccepted ? "after a search of the accepted" : "no search yet");
        f = std::make_unique<FrmPresupuesto>(nullptr);
        f->show();
        auto d = velmor::test::drive(f.get());
        if (searchedAccepted) {
            d.click("cmdBuscar");
            ASSERT_TRUE(d.choose("cboEstado", "ACEPTADO"));
            f->chooseKey(0);
            typeInto(w(f.get(), "txtBuscar"), "1");
            ASSERT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 0);
        }
        d.click("cmdNuevo");
        typeInto(w(f.get(), "txtMatricula"), "1234ABC");
        d.click("cmdNuevaMano");
        w<QTabWidget>(f.get(), "tabPaginas")->setCurrentIndex(2);
        typeCell(w<LineGrid>(f.get(), "grdMano"), 0, 2, "40,00");
        typeCell(w<LineGrid>(f.get(), "grdMano"), 0, 4, "30");
        d.click("cmdAceptar");
        ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
        const QString number = d.text("txtNumero");
        d.clickRow("list1", 0);
        EXPECT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 1);
        EXPECT_EQ(f->state(), State::Shown);
        EXPECT_EQ(d.text("txtNumero"), number);
        EXPECT_TRUE(d.enabled("cmdModificar"));
    }
}

TEST_F(FrmPresupuestoTest, SearchWaitsForStateAndKey) {
    stored();
    click(f.get(), "cmdBuscar");
    EXPECT_TRUE(w(f.get(), "txtBuscar")->isHidden());
    EXPECT_FALSE(w<QComboBox>(f.get(), "cboEstado")->isHidden());
    EXPECT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 0);
    f->chooseState(0);
    EXPECT_TRUE(w(f.get(), "txtBuscar")->isHidden());
    f->chooseKey(0);
    EXPECT_FALSE(w(f.get(), "txtBuscar")->isHidden());
    typeInto(w(f.get(), "txtBuscar"), "X");
    EXPECT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 0);
    typeInto(w(f.get(), "txtBuscar"), "1");
    EXPECT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 1);
    EXPECT_EQ(w(f.get(), "txtNumero")->text(), "1"); // the first found is shown...
    EXPECT_FALSE(w<QToolButton>(f.get(), "cmdModificar")->isEnabled()); // ...not chosen
    EXPECT_FALSE(w<QToolButton>(f.get(), "cmdBorrar")->isEnabled());
    f->clickRow(0);
    EXPECT_TRUE(w<QToolButton>(f.get(), "cmdModificar")->isEnabled());
    EXPECT_TRUE(w(f.get(), "txtBuscar")->isHidden());
}

TEST_F(FrmPresupuestoTest, FailedSaveShowsTheStoreTextAndStoresNothing) {
    open(stored());
    run(db(), "CREATE TRIGGER falla BEFORE UPDATE ON repuestosp "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    click(f.get(), "cmdModificar");
    typeCell(grdRepuestos, 0, 6, "5");
    click(f.get(), "cmdAceptar");
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_TRUE(msgs->texts().last().contains("disco lleno"));
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_EQ(scalar(db(), "SELECT subtotal FROM presupuesto").toLongLong(), 5000);
    EXPECT_EQ(scalar(db(), "SELECT cantidad FROM repuestosp").toLongLong(), 1);
}

TEST_F(FrmPresupuestoTest, VehicleAndAuthorPickers) {
    ScreenDouble vehicles("frmvehiculos");
    ScreenDouble customers("frmclientes");
    ScreenDouble users("frmusuarios");
    vehicles.answers = {9, 0};
    customers.answers = {9};
    users.answers = {0};
    click(f.get(), "cmdNuevo");
    click(f.get(), "cmdVehiculos");
    EXPECT_EQ(w(f.get(), "txtMatricula")->text(), "1234ABC");
    EXPECT_EQ(w(f.get(), "txtNombre")->text(), "GARCIA");
    EXPECT_EQ(f->document().header.value("cod_cliente").toLongLong(), 5);
    click(f.get(), "cmdVehiculos"); // none: the estimate keeps its vehicle, the boxes empty
    EXPECT_TRUE(w(f.get(), "txtNombre")->text().isEmpty());
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    click(f.get(), "cmdClientes");
    EXPECT_EQ(w(f.get(), "txtNombre")->text(), "GARCIA");
    EXPECT_EQ(customers.modes(), QList<Screens::Mode>{Screens::Mode::PickVehicle});
    click(f.get(), "cmdUsuarios"); // none: the author stays the logged-in user
    EXPECT_EQ(f->document().header.value("codusu").toLongLong(), 1);
    EXPECT_EQ(w(f.get(), "txtAutor")->text(), "ADMIN");
}

TEST_F(FrmPresupuestoTest, ShowOneDocumentMode) {
    stored();
    FrmPresupuesto one(nullptr, {1});
    one.show();
    EXPECT_EQ(one.state(), State::Shown);
    EXPECT_EQ(w(&one, "txtNumero")->text(), "1");
    EXPECT_TRUE(w<QToolButton>(&one, "cmdBuscar")->isHidden());
    EXPECT_FALSE(w<QToolButton>(&one, "cmdNuevo")->isEnabled());
    EXPECT_FALSE(w<QToolButton>(&one, "cmdBorrar")->isEnabled());
    EXPECT_TRUE(w<QToolButton>(&one, "cmdModificar")->isEnabled());
}

TEST_F(FrmPresupuestoTest, LabourPaintAndStaffLines) {
    insertRow(db(), "mano",
              {{"cod_obra", 4},
               {"tipo", "MECANICA"},
               {"descripcio", "FRENOS"},
               {"phora", 4000},
               {"hora", 0},
               {"minuto", 45}});
    insertRow(db(), "personal", {{"cod_per", 3}, {"nombre", "ANA"}, {"dni", "1X"}});
    ScreenDouble jobs("frmmanoobra"), paint("frmpintura"), staff("frmpersonal");
    jobs.answers = {4, 0};
    paint.answers = {1, 0};
    staff.answers = {3, 3};
    click(f.get(), "cmdNuevo");
    for (const char* b :
         {"cmdManoObra", "cmdManoObra", "cmdPintura", "cmdPintura", "cmdPersonal", "cmdPersonal"})
        click(f.get(), b);
    const QVector<Line> mano = f->document().of(Estimate::labour);
    ASSERT_EQ(mano.size(), 2); // a picker left with nothing adds nothing
    EXPECT_EQ(mano[0].value("total").toLongLong(), 3000);
    EXPECT_EQ(mano[1].value("tipo").toString(), "CHAPA/PINTURA");
    EXPECT_EQ(mano[1].value("descripcio").toString(), PaintJob::text(1));
    EXPECT_EQ(totalBox("txtManoObra"), "30,00 €");
    EXPECT_EQ(f->document().of(Estimate::staff).size(), 2); // the same person twice
    doubleClick(grdPersonal, 0, 2);                         // a struck staff line changes no total
    EXPECT_EQ(totalBox("txtSubtotal"), "30,00 €");
}
