/*
 * Works the estimate screen through its own widgets and checks the outcome in up to three places:
 * the boxes and grids, the document held in memory, and the stored rows. The fixture owns the form
 * in `f` and drives it through `d`, which has to be attached again whenever the form is replaced.
 * Messages are collected in `msgs`, where the answers to questions are laid down before the click
 * that asks them. Picker screens are replaced by ScreenDouble objects, set up before their button
 * is clicked, which hand out their codes in turn.
 */
#include "core/clock.h"
#include "core/document/documentstore.h"
#include "core/document/paintjob.h"
#include "core/document/productcode.h"
#include "core/globals.h"
#include "sales/estimate.h"
#include "sales/estimateacceptance.h"
#include "sales/frmpresupuesto.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "support/screendriver.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using State = DocumentForm::State;

namespace {

// Gives the text as displayed, so amounts are compared in their formatted form, such as "60,00 €".
QString cell(LineGrid* g, int row, int col) {
    return g->model()->index(row, col).data().toString();
}
// Column 1 stands for the whole row; the result is compared with LineModel's active and struck
// colours.
QColor colour(LineGrid* g, int row) {
    return g->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

// The database holds one vehicle with its customer and model, and no estimates, so the first one a
// test saves gets number 1.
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
        d = velmor::test::drive(f.get());
        // These pointers belong to the form made above and are good only as long as it lives.
        grdRepuestos = d.find<LineGrid>("grdRepuestos");
        grdMano = d.find<LineGrid>("grdMano");
        grdPersonal = d.find<LineGrid>("grdPersonal");
    }
    void TearDown() override {
        f.reset();
        DataFolderTest::TearDown();
    }
    // `existn` works the other way round from `managed`: 0 for a product whose stock is kept, 1
    // for one whose stock is not. `pfinal` 2000 is the 20,00 at which the product enters an
    // estimate.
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
        // The prices are enough to give the amounts, because a free part comes with quantity 1 and
        // a free labour line with 1 hour. The subtotal is thus 20,00 + 30,00 = 50,00, stored as
        // 5000.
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
        d.click("cmdBuscar");
        d.chooseAt("cboEstado", state);
        d.chooseAt("cboBuscar", 0);
        d.type("txtBuscar", QString::number(code));
        d.clickRow("list1", 0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    QString totalBox(const char* name) { return d.find<QLineEdit>(name)->text(); }

    std::unique_ptr<FrmPresupuesto> f;
    // Attached to no screen until SetUp has made the form.
    velmor::test::ScreenDriver d{nullptr};
    LineGrid *grdRepuestos, *grdMano, *grdPersonal;
};

// The vehicle is checked before the lines, and a refusal leaves the screen in New with the entries
// kept, so the test mends one thing at a time.
TEST_F(FrmPresupuestoTest, SaveRefusalsInOrderThenSavesWithItsTotals) {
    d.click("cmdNuevo");
    ASSERT_EQ(f->state(), State::New);
    EXPECT_FALSE(d.enabled("cmdEstado"));
    d.click("cmdNuevaMano"); // a line, but no vehicle yet
    auto* pages = d.find<QTabWidget>("tabPaginas");
    // Moves away from page 0, so that the return to it after the refusal can be seen.
    ASSERT_TRUE(d.chooseTab("tabPaginas", "Mano de Obra"));
    d.click("cmdAceptar");
    ASSERT_EQ(msgs->texts(), QStringList{Estimate::noVehicleText});
    EXPECT_EQ(pages->currentIndex(), 0);

    d.type("txtMatricula", "9999ZZZ"); // no such vehicle: no customer
    d.click("cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), Estimate::noVehicleText);

    d.type("txtMatricula", "1234ABC");
    EXPECT_EQ(d.text("txtNombre"), "GARCIA");
    EXPECT_EQ(d.text("txtMarca"), "SEAT");
    // A line of amount zero counts as no line. This refusal turns to page 1, where the one about
    // the vehicle turned to page 0.
    d.click("cmdAceptar"); // the labour line is of no amount yet
    EXPECT_EQ(msgs->texts().last(), Estimate::noLinesText);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(f->state(), State::New);

    ASSERT_TRUE(d.chooseTab("tabPaginas", "Mano de Obra"));
    // Column 2 is the price, 4 the minutes and 5 the line total. The line already has 1 hour, so 1
    // h 30 at 40,00 gives 60,00; tax of 12,60 brings the estimate to 72,60.
    d.typeCell("grdMano", 0, 2, "40,00");
    d.typeCell("grdMano", 0, 4, "30");
    EXPECT_EQ(cell(grdMano, 0, 5), "60,00 €");
    EXPECT_EQ(totalBox("txtSubtotal"), "60,00 €");
    EXPECT_EQ(totalBox("txtTotal"), "72,60 €");
    d.click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
    // The number is given by the save.
    EXPECT_EQ(d.text("txtNumero"), "1");
    EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 1);
    EXPECT_EQ(d.text("lblEstado"), "NO ACEPTADO");
    EXPECT_EQ(scalar(db(), "SELECT total FROM presupuesto").toLongLong(), 7260);
    EXPECT_TRUE(d.enabled("cmdModificar"));
}

TEST_F(FrmPresupuestoTest, StruckLinesLeaveTotalsAtOnceAndCancelRestoresEverything) {
    open(stored());
    d.doubleClickRow("grdRepuestos", 0, 1); // browsing: nothing happens
    EXPECT_EQ(colour(grdRepuestos, 0), LineModel::activeColor);

    d.click("cmdModificar");
    d.doubleClickRow("grdRepuestos", 0, 1);
    EXPECT_EQ(colour(grdRepuestos, 0), LineModel::struckColor);
    // The 20,00 of the struck part is out of the 50,00 before anything is saved.
    EXPECT_EQ(totalBox("txtSubtotal"), "30,00 €");
    ASSERT_TRUE(d.chooseTab("tabPaginas", "Mano de Obra"));
    d.doubleClickRow("grdPersonal", 0, 2); // no staff line: nothing
    // Leaves two changes pending, a struck line and an added one, for the cancel to throw away.
    d.click("cmdNuevoRepuesto");
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 2);
    d.click("cmdCancelar");
    EXPECT_EQ(f->state(), State::Idle);

    // Searched for again, so what is checked next comes from the store and not from what the grid
    // held before.
    open(1);
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 1);
    EXPECT_EQ(colour(grdRepuestos, 0), LineModel::activeColor);
    EXPECT_EQ(totalBox("txtSubtotal"), "50,00 €");

    d.click("cmdModificar");
    d.doubleClickRow("grdMano", 0, 1);
    // With the labour of 30,00 struck, the part's 20,00 is left.
    EXPECT_EQ(totalBox("txtSubtotal"), "20,00 €");
    d.click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    EXPECT_EQ(grdMano->model()->rowCount(), 0); // stored, purged, gone
    // Opening it once more shows that the line is gone from the store as well, not just from the
    // grid.
    open(1);
    EXPECT_EQ(grdMano->model()->rowCount(), 0);
    EXPECT_EQ(scalar(db(), "SELECT subtotal FROM presupuesto").toLongLong(), 2000);
}

TEST_F(FrmPresupuestoTest, PartsPickerAndScanBox) {
    product(1, 0, 0, true);  // sold out
    product(2, 3, 3, true);  // at its minimum
    product(3, 0, 0, false); // not stock-managed
    // Answers in place of the real parts screen: product 1 at the first click, product 3 at the
    // second.
    ScreenDouble picker("frmrepuestos");
    picker.answers = {1, 3};
    d.click("cmdNuevo");
    d.click("cmdRepuestos"); // stock 0: refused silently
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 0);
    EXPECT_TRUE(msgs->texts().isEmpty());
    d.click("cmdRepuestos");
    ASSERT_EQ(grdRepuestos->model()->rowCount(), 1);
    // A product whose stock is not managed goes in with product code 0, so the line is not tied to
    // a stock item.
    EXPECT_EQ(f->document().of(Estimate::parts)[0].value("codpro").toLongLong(), 0);
    // The picker was opened both times; the first product was turned down after it had been
    // chosen.
    EXPECT_EQ(picker.modes(), (QList<Screens::Mode>{Screens::Mode::Picker, Screens::Mode::Picker}));

    d.type("txtBarras", ProductCode::ean13(2).left(12)); // twelve digits: nothing yet
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 1);
    // The full thirteen digits and the Enter after them must add one line between them: 2 rows,
    // not 3.
    d.type("txtBarras", ProductCode::ean13(2));
    d.key("txtBarras", Qt::Key_Return); // the scanner's own Enter
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 2);
    // Being at the minimum is a warning, not a refusal: the line went in all the same.
    EXPECT_EQ(msgs->texts().last(), QString(Estimate::minimumStockText) + "3");
    EXPECT_TRUE(d.text("txtBarras").isEmpty());
    // A sold-out part is refused here too, but with a message, where the picker route says
    // nothing.
    d.type("txtBarras", ProductCode::ean13(1));
    d.key("txtBarras", Qt::Key_Return);
    EXPECT_EQ(grdRepuestos->model()->rowCount(), 2);
    EXPECT_EQ(msgs->texts().last(), Estimate::soldOutText);
    // A well-formed code for a product that does not exist.
    d.type("txtBarras", ProductCode::ean13(44));
    d.key("txtBarras", Qt::Key_Return);
    EXPECT_EQ(msgs->texts().last(), Estimate::unknownPartText);
    // Two lines of 20,00, one from the picker and one from the scan box; the refused codes added
    // nothing.
    EXPECT_EQ(totalBox("txtSubtotal"), "40,00 €");
}

// Tries both sides of each limit. A value out of range is replaced by zero, not by the nearest one
// allowed.
TEST_F(FrmPresupuestoTest, DiscountAndMinutesRules) {
    d.click("cmdNuevo");
    d.click("cmdNuevoRepuesto");
    d.click("cmdNuevaMano");
    d.typeCell("grdRepuestos", 0, 5, "10,00");
    // Exactly 100 is still allowed and brings 10,00 down to 0,00 without a message.
    d.typeCell("grdRepuestos", 0, 7, "100");
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(cell(grdRepuestos, 0, 8), "0,00 €");
    // One hundredth too much: the discount goes back to 0,00, and the line to its full 10,00.
    d.typeCell("grdRepuestos", 0, 7, "100,01");
    EXPECT_EQ(msgs->texts(), QStringList{PartLine::discountTooHighText});
    EXPECT_EQ(cell(grdRepuestos, 0, 7), "0,00");
    EXPECT_EQ(cell(grdRepuestos, 0, 8), "10,00 €");
    d.typeCell("grdMano", 0, 2, "40");
    // 60 is not carried over into an hour but becomes 0. The 45 in between makes sure the last 0
    // is a real change and not a leftover.
    for (const auto& [typed, kept] : {std::pair{"60", "0"}, {"45", "45"}, {"0", "0"}}) {
        d.typeCell("grdMano", 0, 4, typed);
        EXPECT_EQ(cell(grdMano, 0, 4), kept) << typed;
    }
}

// The two estimates get the numbers 1 (accepted) and 2 (not accepted), in the order of saving.
TEST_F(FrmPresupuestoTest, AcceptedEstimateOnlyWarnsAtModifyAndAsksTwiceAtDelete) {
    stored("A");
    stored("N");
    open(1);
    EXPECT_FALSE(d.enabled("cmdModificar"));
    EXPECT_EQ(d.text("lblEstado"), "ACEPTADO");
    // The button is off; the screen's own guard behind it still refuses, with its notice
    // (no user path reaches it, so the test calls it).
    f->modificar();
    EXPECT_EQ(f->state(), State::Shown);
    EXPECT_EQ(msgs->texts().last(), "El Presupuesto / Orden de Trabajo Seleccionada esta Aceptado");

    // Yes to the first question and no to the second, which must leave the estimate in place.
    msgs->answers = {true, false};
    d.click("cmdBorrar");
    // The notice from modificar() and the two questions.
    EXPECT_EQ(msgs->shown.size(), 3);
    EXPECT_EQ(msgs->shown.last().kind, Msg::Kind::WarningQuestion); // the second confirmation
    EXPECT_EQ(Estimate::load(db(), 1).code("cod_presu"), 1);
    msgs->answers = {true, true};
    d.click("cmdBorrar");
    // Loading a deleted number gives a document with an empty header, not an error.
    EXPECT_TRUE(Estimate::load(db(), 1).header.isEmpty());
    EXPECT_EQ(f->state(), State::Idle);

    open(2);
    // Counted first because msgs keeps the earlier messages; an estimate not accepted must add a
    // single question.
    const int before = msgs->shown.size();
    msgs->answers = {true};
    d.click("cmdBorrar");
    EXPECT_EQ(msgs->shown.size(), before + 1);
    EXPECT_TRUE(Estimate::load(db(), 2).header.isEmpty());
}

TEST_F(FrmPresupuestoTest, StateButtonFlipsOnlyWhileModifying) {
    open(stored());
    // Outside a change the click has no effect.
    d.click("cmdEstado");
    EXPECT_EQ(d.text("lblEstado"), "NO ACEPTADO");
    d.click("cmdModificar");
    d.click("cmdEstado");
    EXPECT_EQ(d.text("lblEstado"), "ACEPTADO");
    // Two more flips, back to not accepted and again to accepted, so the save stores "A".
    d.click("cmdEstado");
    d.click("cmdEstado");
    d.click("cmdAceptar");
    EXPECT_EQ(scalar(db(), "SELECT estado FROM presupuesto").toString(), "A");
    EXPECT_FALSE(d.enabled("cmdModificar"));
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
        // A fresh form each round, so no filter carries over from the one before. The driver is
        // attached to the new form, and the grid pointers taken in SetUp, which led into the old
        // one, are left alone in this test.
        f = std::make_unique<FrmPresupuesto>(nullptr);
        f->show();
        d = velmor::test::drive(f.get());
        if (searchedAccepted) {
            d.click("cmdBuscar");
            ASSERT_TRUE(d.choose("cboEstado", "ACEPTADO"));
            d.chooseAt("cboBuscar", 0);
            d.type("txtBuscar", "1");
            // Number 1 does exist by now, saved in the round before, but it is not accepted. The
            // empty list shows that the filter is really in force.
            ASSERT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 0);
        }
        d.click("cmdNuevo");
        d.type("txtMatricula", "1234ABC");
        d.click("cmdNuevaMano");
        ASSERT_TRUE(d.chooseTab("tabPaginas", "Mano de Obra"));
        d.typeCell("grdMano", 0, 2, "40,00");
        d.typeCell("grdMano", 0, 4, "30");
        d.click("cmdAceptar");
        ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
        // Read from the screen because the second round saves a second estimate, with a number of
        // its own.
        const QString number = d.text("txtNumero");
        d.clickRow("list1", 0);
        // A click that ran the old search again would have emptied the list, as the filter still
        // asks for accepted estimates.
        EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 1);
        EXPECT_EQ(f->state(), State::Shown);
        EXPECT_EQ(d.text("txtNumero"), number);
        EXPECT_TRUE(d.enabled("cmdModificar"));
    }
}

// The controls appear one after the other: the state first, then the key, and only then the box to
// type in. isHidden() is asked because it tells whether the widget itself was hidden, whatever its
// parents are.
TEST_F(FrmPresupuestoTest, SearchWaitsForStateAndKey) {
    stored();
    d.click("cmdBuscar");
    EXPECT_TRUE(d.find<QLineEdit>("txtBuscar")->isHidden());
    EXPECT_FALSE(d.find<QComboBox>("cboEstado")->isHidden());
    EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 0);
    d.chooseAt("cboEstado", 0);
    EXPECT_TRUE(d.find<QLineEdit>("txtBuscar")->isHidden());
    d.chooseAt("cboBuscar", 0);
    EXPECT_FALSE(d.find<QLineEdit>("txtBuscar")->isHidden());
    // Not a number, so a search by number finds nothing.
    d.type("txtBuscar", "X");
    EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 0);
    d.type("txtBuscar", "1");
    EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 1);
    EXPECT_EQ(d.text("txtNumero"), "1");     // the first found is shown...
    EXPECT_FALSE(d.enabled("cmdModificar")); // ...not chosen
    EXPECT_FALSE(d.enabled("cmdBorrar"));
    d.clickRow("list1", 0);
    EXPECT_TRUE(d.enabled("cmdModificar"));
    // Choosing a row ends the search, and its box goes away again.
    EXPECT_TRUE(d.find<QLineEdit>("txtBuscar")->isHidden());
}

TEST_F(FrmPresupuestoTest, FailedSaveShowsTheStoreTextAndStoresNothing) {
    open(stored());
    // Makes the save break off at the part line. Quantity 5 would have given 5 x 20,00 + 30,00 =
    // 130,00; the stored 5000 and quantity 1 below show that neither the header nor the line was
    // changed.
    run(db(), "CREATE TRIGGER falla BEFORE UPDATE ON repuestosp "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    d.click("cmdModificar");
    d.typeCell("grdRepuestos", 0, 6, "5");
    d.click("cmdAceptar");
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_TRUE(msgs->texts().last().contains("disco lleno"));
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_EQ(scalar(db(), "SELECT subtotal FROM presupuesto").toLongLong(), 5000);
    EXPECT_EQ(scalar(db(), "SELECT cantidad FROM repuestosp").toLongLong(), 1);
}

// Accepted at another workstation while this one changes it: the save is refused, with what
// happened, and the screen shows the estimate as stored, accepted and with its one note.
TEST_F(FrmPresupuestoTest, ACopyAcceptedElsewhereMeanwhileIsShownAsStoredAfterGuardar) {
    const qint64 code = stored();
    open(code);
    d.click("cmdModificar");
    // This copy is being accepted as well. Were its save to go through, a second delivery note
    // could follow, which is why the notes are counted at the end.
    d.click("cmdEstado");
    d.typeCell("grdRepuestos", 0, 6, "5");
    {
        // Loads, accepts and saves through a database of its own, all before this screen saves.
        // The note is written in the callback with the save's own transaction, so the acceptance
        // and its note belong together.
        auto other = second();
        Document e = Estimate::load(other->db(), code);
        e.header["estado"] = "A";
        Estimate::save(other->db(), e, [](WriteTxn& txn, const Document& saved) {
            EstimateAcceptance::write(txn, saved);
        });
    }
    d.click("cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), StaleCopyError(Estimate::acceptedElsewhereText).message());
    // Unlike a store failure, which leaves the screen Idle, this refusal ends with the estimate on
    // show.
    EXPECT_EQ(f->state(), State::Shown);
    EXPECT_EQ(f->currentCode(), code);
    EXPECT_EQ(d.text("lblEstado"), "ACEPTADO");
    EXPECT_FALSE(d.enabled("cmdModificar"));
    // The 5 typed here is dropped in favour of the stored quantity.
    EXPECT_EQ(cell(grdRepuestos, 0, 6), "1");
    EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM albaran").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT cantidad FROM repuestosp").toLongLong(), 1);
}

TEST_F(FrmPresupuestoTest, VehicleAndAuthorPickers) {
    ScreenDouble vehicles("frmvehiculos");
    ScreenDouble customers("frmclientes");
    ScreenDouble users("frmusuarios");
    // Code 0 stands for a picker left without a choice.
    vehicles.answers = {9, 0};
    // This 9 is the vehicle and not a customer: the customers screen is opened in PickVehicle
    // mode, and the customer, 5, follows from the vehicle.
    customers.answers = {9};
    users.answers = {0};
    d.click("cmdNuevo");
    d.click("cmdVehiculos");
    EXPECT_EQ(d.text("txtMatricula"), "1234ABC");
    EXPECT_EQ(d.text("txtNombre"), "GARCIA");
    EXPECT_EQ(f->document().header.value("cod_cliente").toLongLong(), 5);
    d.click("cmdVehiculos"); // none: the estimate keeps its vehicle, the boxes empty
    EXPECT_TRUE(d.text("txtNombre").isEmpty());
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    // Also shows that boxes emptied by the picker before are filled again by a new choice.
    d.click("cmdClientes");
    EXPECT_EQ(d.text("txtNombre"), "GARCIA");
    EXPECT_EQ(customers.modes(), QList<Screens::Mode>{Screens::Mode::PickVehicle});
    d.click("cmdUsuarios"); // none: the author stays the logged-in user
    EXPECT_EQ(f->document().header.value("codusu").toLongLong(), 1);
    EXPECT_EQ(d.text("txtAutor"), "ADMIN");
}

TEST_F(FrmPresupuestoTest, ShowOneDocumentMode) {
    stored();
    // Given a number, the form shows that estimate as soon as it opens, with no search. It can be
    // changed, but from here no other can be made and this one cannot be deleted.
    FrmPresupuesto one(nullptr, {1});
    one.show();
    auto o = velmor::test::drive(&one);
    EXPECT_EQ(one.state(), State::Shown);
    EXPECT_EQ(o.text("txtNumero"), "1");
    EXPECT_FALSE(o.shown("cmdBuscar"));
    EXPECT_EQ(o.enabledOf({"cmdNuevo", "cmdBorrar", "cmdModificar"}), QStringList{"cmdModificar"});
}

TEST_F(FrmPresupuestoTest, LabourPaintAndStaffLines) {
    // 45 minutes at 40,00 an hour is 30,00, the 3000 expected of the line below.
    insertRow(db(), "mano",
              {{"cod_obra", 4},
               {"tipo", "MECANICA"},
               {"descripcio", "FRENOS"},
               {"phora", 4000},
               {"hora", 0},
               {"minuto", 45}});
    insertRow(db(), "personal", {{"cod_per", 3}, {"nombre", "ANA"}, {"dni", "1X"}});
    ScreenDouble jobs("frmmanoobra"), paint("frmpintura"), staff("frmpersonal");
    // Each picker is opened twice, in the order of the clicks below, and so uses up both of its
    // answers.
    jobs.answers = {4, 0};
    paint.answers = {1, 0};
    staff.answers = {3, 3};
    d.click("cmdNuevo");
    for (const char* b :
         {"cmdManoObra", "cmdManoObra", "cmdPintura", "cmdPintura", "cmdPersonal", "cmdPersonal"})
        d.click(b);
    const QVector<Line> mano = f->document().of(Estimate::labour);
    ASSERT_EQ(mano.size(), 2); // a picker left with nothing adds nothing
    EXPECT_EQ(mano[0].value("total").toLongLong(), 3000);
    EXPECT_EQ(mano[1].value("tipo").toString(), "CHAPA/PINTURA");
    EXPECT_EQ(mano[1].value("descripcio").toString(), PaintJob::text(1));
    // The paint line comes without an amount, so the labour total is that of the 45 minutes alone.
    EXPECT_EQ(totalBox("txtManoObra"), "30,00 €");
    EXPECT_EQ(f->document().of(Estimate::staff).size(), 2); // the same person twice
    d.doubleClickRow("grdPersonal", 0, 2);                  // a struck staff line changes no total
    EXPECT_EQ(totalBox("txtSubtotal"), "30,00 €");
}
