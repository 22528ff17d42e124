/*
 * Drives the real sales form as a user would: it clicks buttons, types in cells, scans barcodes,
 * then compares the grids, the totals and the producto table with what should follow. Each test
 * starts from the rows and the visible form that SetUp prepares, and reaches the widgets by name
 * through one screen driver. Most checks come in pairs: the screen changes at once, while the
 * stock moves only when the form is accepted or the document deleted. Message boxes and picker
 * screens are answered from queues, which have to be filled before the click that opens them.
 */
#include "core/document/productcode.h"
#include "core/globals.h"
#include "core/series.h"
#include "sales/estimate.h"
#include "sales/estimateacceptance.h"
#include "sales/estimateviews.h"
#include "sales/frmventa.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/linegrid.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using State = DocumentForm::State;

namespace {

// Reads the text the grid displays, so callers compare formatted amounts such as "40,00 €" and not
// stored cents.
QString cell(LineGrid* g, int row, int col) {
    return g->model()->index(row, col).data().toString();
}

} // namespace

// The lines of a ticket or delivery note entered on "Conceptos", and what its commands do to
// the stock.
class FrmVentaLinesTest : public DataFolderTest {
protected:
    // The login, the year and the rows come before the form is built, so the form starts with its
    // data in place. Driver and grids come last because they are looked up inside the finished
    // form.
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", QDate::currentDate().year());
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "cliente", {{"cod_cliente", 5}, {"nombre", "GARCIA"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"},
                   {"kilometraje", 88000}});
        product(1, 10, true);  // P of the worked example
        product(2, 10, false); // not stock-managed
        f = std::make_unique<FrmVenta>(nullptr);
        f->show();
        d = velmor::test::drive(f.get());
        grdRepuestos = d.find<LineGrid>("grdRepuestos");
        grdMano = d.find<LineGrid>("grdMano");
    }
    // The form is destroyed first, while the fixture it works on still stands.
    void TearDown() override {
        f.reset();
        DataFolderTest::TearDown();
    }
    // The flag is stored inverted: existn is 0 for a part whose stock is managed and 1 for one
    // whose stock is left alone. Prices are in cents, so pfinal 2000 sells at 20,00 €.
    void product(qint64 code, qint64 actual, bool managed) {
        insertRow(db(), "producto",
                  {{"cod_producto", code},
                   {"cod_fisico", "F" + QString::number(code)},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"costototal2", 1210},
                   {"pfinal", 2000},
                   {"actual", actual},
                   {"minima", 1},
                   {"existn", managed ? 0 : 1}});
    }
    // Reads the table and not the screen, so it shows what has really been stored.
    qint64 stock(qint64 code) {
        return scalar(db(), "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", code}})
            .toLongLong();
    }
    // As a scanner does: thirteen digits and its own Enter.
    void scan(qint64 code) {
        d.type("txtBarras", ProductCode::ean13(code));
        d.key("txtBarras", Qt::Key_Return);
    }
    void conceptos() { ASSERT_TRUE(d.chooseTab("tabPaginas", "Conceptos")); }
    std::unique_ptr<FrmVenta> f;
    // Drives nothing until SetUp assigns a driver made for the form.
    velmor::test::ScreenDriver d{nullptr};
    // Both grids belong to the form built in SetUp. A test that replaces the form has to look them
    // up again before using them.
    LineGrid* grdRepuestos;
    LineGrid* grdMano;
};

// Each save moves only the difference from the quantity already taken: 10 - 2 = 8, then 2 to 5
// takes 3 more and leaves 5, 5 to 1 returns 4 and gives 9, and striking the line returns the last
// one.
TEST_F(FrmVentaLinesTest, WorkedExampleMovesTheStockByDifferenceAtEachSave) {
    d.click("cmdNuevo");
    conceptos();
    scan(1);
    ASSERT_EQ(grdRepuestos->model()->rowCount(), 1);
    EXPECT_TRUE(d.text("txtBarras").isEmpty());
    EXPECT_EQ(stock(1), 10); // nothing moves before the save
    // Column 6 holds the quantity and column 8 the amount: 2 at 20,00 € show 40,00 € before
    // anything is saved.
    d.typeCell("grdRepuestos", 0, 6, "2");
    EXPECT_EQ(cell(grdRepuestos, 0, 8), "40,00 €");
    d.click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    EXPECT_EQ(stock(1), 8);

    // A positive cantidad is typed into the line, 0 strikes it, and -1 matches neither condition
    // below, so that round saves without an edit. The rounds build on each other and must stay in
    // this order.
    const struct {
        const char* change;
        int cantidad; // 0: strike the line
        qint64 after;
    } steps[] = {{"2 to 5", 5, 5}, {"unchanged", -1, 5}, {"5 to 1", 1, 9}, {"struck", 0, 10}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        d.click("cmdModificar");
        ASSERT_EQ(f->state(), State::Changing);
        conceptos();
        if (s.cantidad > 0) d.typeCell("grdRepuestos", 0, 6, QString::number(s.cantidad));
        if (s.cantidad == 0) d.doubleClickRow("grdRepuestos", 0, 2);
        d.click("cmdAceptar");
        ASSERT_EQ(f->state(), State::Shown);
        EXPECT_EQ(stock(1), s.after);
    }
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM repuestosa WHERE deleted = 0").toInt(), 0);

    // "Cancelar" after a change moves nothing.
    d.click("cmdModificar");
    conceptos();
    scan(1);
    d.typeCell("grdRepuestos", 0, 6, "3");
    d.click("cmdCancelar");
    EXPECT_EQ(stock(1), 10);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM repuestosa WHERE deleted = 0").toInt(), 0);
}

// Builds three lines, a free one, one from the picker and one scanned, and gives each a quantity
// of 4. Had any of them counted, the stock of 10 would have changed at the save or at the
// deletion.
TEST_F(FrmVentaLinesTest, FreeLinesAndPartsNotStockManagedNeverMove) {
    // Stands in for the picker screen and answers with product 2, so no real window waits for
    // input.
    ScreenDouble picker("frmrepuestos");
    picker.answers = {2};
    d.click("cmdNuevo");
    conceptos();
    d.click("cmdNuevoRepuesto");
    d.click("cmdRepuestos");
    scan(2);
    ASSERT_EQ(grdRepuestos->model()->rowCount(), 3);
    d.typeCell("grdRepuestos", 0, 5, "15");
    for (int r = 0; r < 3; ++r)
        d.typeCell("grdRepuestos", r, 6, "4");
    d.click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    EXPECT_EQ(stock(2), 10);
    EXPECT_EQ(
        scalar(db(), "SELECT group_concat(codpro) FROM repuestosa ORDER BY cod_rep").toString(),
        "0,0,2"); // the picker gives no code to a part that is not stock-managed
    // Answers the question the deletion asks; it must be queued before the click.
    msgs->answers = {true};
    d.click("cmdBorrar");
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM albaran WHERE deleted = 0").toInt(), 0);
    EXPECT_EQ(stock(2), 10);
    // Nothing came back, so nothing is said about the stock.
    EXPECT_FALSE(msgs->texts().contains(SalesDocument::stockBackText));
}

// Two lines of one unit take the stock from 10 to 8. The first deletion is made to fail and the
// second succeeds, which ties the message to stock really returned and not to the click.
TEST_F(FrmVentaLinesTest, DeletionSaysTheStockCameBackOnlyAfterItDid) {
    d.click("cmdNuevo");
    conceptos();
    scan(1);
    scan(1); // never merged: two lines of one
    ASSERT_EQ(grdRepuestos->model()->rowCount(), 2);
    d.click("cmdAceptar");
    ASSERT_EQ(stock(1), 8);
    // A deletion that fails gives nothing back and says nothing of the stock.
    run(db(), "CREATE TRIGGER falla BEFORE UPDATE OF deleted ON albaran "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    msgs->answers = {true};
    d.click("cmdBorrar");
    EXPECT_EQ(stock(1), 8);
    EXPECT_FALSE(msgs->texts().contains(SalesDocument::stockBackText));
    run(db(), "DROP TRIGGER falla");
    // The answer is queued again because the failed attempt has already asked its question.
    msgs->answers = {true};
    d.click("cmdBorrar");
    EXPECT_EQ(stock(1), 10);
    EXPECT_TRUE(msgs->texts().contains(SalesDocument::stockBackText));
}

// The subtotal follows the grid without a save: 1 h 30 min at 40,00 € gives 60,00 €, the paint
// line adds nothing yet, 20 typed in the third line makes 80,00 €, and striking the first leaves
// 20,00 €.
TEST_F(FrmVentaLinesTest, LinesCarryTheHeadersDateVehicleAndKilometresAndLiveTotals) {
    ScreenDouble jobs("frmmanoobra"), paint("frmpintura");
    insertRow(db(), "mano",
              {{"cod_obra", 4},
               {"tipo", "MECANICA"},
               {"descripcio", "CAMBIO DE ACEITE"},
               {"phora", 4000},
               {"hora", 1},
               {"minuto", 30}});
    jobs.answers = {4};
    paint.answers = {1};
    d.click("cmdNuevo");
    d.type("txtMatricula", "1234ABC");
    // Leaving the field completes the entry of the plate. It comes before the lines are added,
    // which must end up with vehicle 9 and its 88000 km.
    d.leave("txtMatricula");
    conceptos();
    d.click("cmdManoObra");
    d.click("cmdPintura");
    d.click("cmdNuevaMano");
    ASSERT_EQ(grdMano->model()->rowCount(), 3);
    EXPECT_EQ(cell(grdMano, 0, 5), "60,00 €");
    EXPECT_EQ(cell(grdMano, 1, 0), "CHAPA/PINTURA");
    EXPECT_EQ(d.text("txtSubtotal"), "60,00 €");
    d.typeCell("grdMano", 2, 2, "20");
    EXPECT_EQ(d.text("txtSubtotal"), "80,00 €");
    d.doubleClickRow("grdMano", 0, 1); // struck: out of the totals at once
    EXPECT_EQ(d.text("txtSubtotal"), "20,00 €");
    d.click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    // Three lines were entered and one struck, so two live rows remain.
    const Rows lines = rows(db(), "SELECT fecha, km, codveh FROM manoobraa WHERE deleted = 0");
    ASSERT_EQ(lines.size(), 2);
    for (const Row& l : lines) {
        EXPECT_EQ(l.value("fecha").toString(), QDate::currentDate().toString(Qt::ISODate));
        EXPECT_EQ(l.value("km").toLongLong(), 88000);
        EXPECT_EQ(l.value("codveh").toLongLong(), 9);
    }
}

// Checks the same buttons before and after "Nuevo", so a button that was enabled from the start
// would fail too.
TEST_F(FrmVentaLinesTest, LineButtonsAndScanBoxOnlyWhileEditing) {
    for (const char* b :
         {"cmdRepuestos", "cmdNuevoRepuesto", "cmdManoObra", "cmdPintura", "cmdNuevaMano"})
        EXPECT_FALSE(d.find<QToolButton>(b)->isEnabled()) << b;
    d.click("cmdNuevo");
    for (const char* b :
         {"cmdRepuestos", "cmdNuevoRepuesto", "cmdManoObra", "cmdPintura", "cmdNuevaMano"})
        EXPECT_TRUE(d.find<QToolButton>(b)->isEnabled()) << b;
    EXPECT_TRUE(d.find<QLineEdit>("txtBarras")->isEnabled());
}

// Accepting the estimate already takes 3 units, 10 - 3 = 7. Opening the resulting note and saving
// it unchanged must leave 7; taking the quantity a second time would give 4.
TEST_F(FrmVentaLinesTest, NoteOfAnAcceptedEstimateSavedUnchangedMovesNoStock) {
    Document e = Estimate::fresh(libres(), 1, QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    e.header["codveh"] = 9;
    e.header["cod_cliente"] = 5;
    Line l = Estimate::partFromProduct(EstimateViews::product(db(), 1), 1);
    l.fields["cantidad"] = 3;
    e.of(Estimate::parts) << l;
    Estimate::save(db(), e);
    e.header["estado"] = "A";
    // The callback receives a write transaction and the saved estimate, and writes the acceptance
    // from them. The drop to 7 checked next comes from this step, before any sales form opens the
    // note.
    Estimate::save(db(), e, [](WriteTxn& txn, const Document& saved) {
        EstimateAcceptance::write(txn, saved);
    });
    ASSERT_EQ(stock(1), 7);

    // The new form is built before the assignment destroys the one from SetUp. The driver still
    // refers to the old form until it is assigned again below, so nothing may be clicked in
    // between.
    f = std::make_unique<FrmVenta>(nullptr, DocumentForm::Options{1},
                                   FrmVenta::Caller::PendingNotes);
    f->show();

    d = velmor::test::drive(f.get());
    d.click("cmdModificar");
    ASSERT_EQ(f->state(), State::Changing);
    d.click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    EXPECT_EQ(stock(1), 7);
    // The quantity recorded as taken from stock is still 3, in step with the stock itself.
    EXPECT_EQ(scalar(db(), "SELECT cantida FROM repuestosa WHERE deleted = 0").toInt(), 3);
}
