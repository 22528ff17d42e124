/*
 * Tests the purchase control lists (supplier payments, received invoices, pending delivery notes)
 * and the chooser that opens them, against one small set of 2025 invoices and orders. A test sets
 * the filters through a driver, then compares the listed keys and named sums with values worked
 * out from those rows. Clicking a row opens another screen, mostly replaced by a double that
 * changes the stored row, so what the list shows on return tells whether it queried again. The
 * working year is 2026, so opening a 2025 row must also switch EJER and put it back.
 */
#include "core/globals.h"
#include "purchasing/frmcontrolap.h"
#include "purchasing/frmcontrolp.h"
#include "purchasing/frmfacturasp.h"
#include "purchasing/frmicompra.h"
#include "purchasing/frmpedfac.h"
#include "purchasing/frmpedido.h"
#include "support/controllisttest.h"
#include "support/screendouble.h"
#include "ui/printservice.h"

#include <QComboBox>
#include <QEvent>

using namespace velmor;
using velmor::test::ControlListTest;
using velmor::test::ScreenDouble;
using velmor::test::ScreenDriver;

// Holds the rows that the tests share. Amounts are whole cents, so a base of 10000 reads as
// "100,00", and the expected lists and sums depend on these exact rows: a new invoice or order
// here can change several tests at once.
class PurchaseControlListsTest : public ControlListTest {
protected:
    void SetUp() override {
        ControlListTest::SetUp();
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3}, {"nombre", "RECAMBIOS EBRO"}, {"nif", "B5000000"}});
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 4}, {"nombre", "PINTURAS SL"}, {"nif", "A1111111"}});
        // Supplier invoices: January 1 (EBRO, pending), 2 (EBRO, paid), 3 (PINTURAS, pending,
        // on the last day); 4 (EBRO, pending) in February; 5 deleted.
        invoice(1, "F-1", "2025-01-10", 3, 10000, 2100, "PENDIENTE");
        invoice(2, "F-2", "2025-01-15", 3, 20000, 4200, "PAGADO");
        invoice(3, "G-1", "2025-01-31", 4, 5000, 1050, "PENDIENTE");
        // One day past the January range, next to invoice 3 on its last day: together they pin the
        // upper date as included and the day after as left out.
        invoice(4, "F-3", "2025-02-01", 3, 1000, 210, "PENDIENTE");
        // Matches the January, supplier 3 and pending filters alike, so it would turn up in each
        // case that lists anything if deleted rows were not skipped.
        invoice(5, "F-4", "2025-01-20", 3, 1000, 210, "PENDIENTE", 1);
        // Orders: pending notes 501, 502 (EBRO) and 503 (PINTURAS); one without a supplier
        // note number, one invoiced and one held by a supplier invoice are never listed.
        order(1, 501, "2025-01-10", 3, 8000, 1680);
        order(2, 502, "2025-02-10", 3, 16000, 3360);
        order(3, 503, "2025-01-20", 4, 1000, 210);
        order(4, 0, "2025-01-12", 3, 500, 105);
        order(5, 505, "2025-01-13", 3, 500, 105, "C");
        order(6, 506, "2025-01-14", 3, 500, 105);
        // Order 6 keeps the state "N" and has a note number, so this link row alone is what must
        // keep it off the list. Order 5 tests the other way out, by its state "C".
        insertRow(db(), "facturaap", {{"codfa", 1}, {"codped", 6}, {"albaran", 506}});
    }
    // Stores the total as base plus VAT, so the expected totals follow from the two amounts
    // passed: 10000 and 2100 give 12100.
    void invoice(qint64 code, const QString& numfact, const QString& fecha, qint64 prov,
                 qint64 base, qint64 iva, const QString& estado, int deleted = 0) {
        insertRow(db(), "facturap",
                  {{"cod_fac", code},
                   {"numfact", numfact},
                   {"fecha", fecha},
                   {"codprov", prov},
                   {"base", base},
                   {"iva", iva},
                   {"total", base + iva},
                   {"estado", estado},
                   {"deleted", deleted}});
    }
    // Takes the order's own code and the supplier's note number separately: the list shows the
    // note number, while a click on a row passes on the order code. An `albaran` of 0 stands for
    // an order without a note.
    void order(qint64 code, qint64 albaran, const QString& fecha, qint64 prov, qint64 base,
               qint64 iva, const QString& estado = "N") {
        insertRow(db(), "pedido",
                  {{"cod_pedido", code},
                   {"albaran", albaran},
                   {"fecha", fecha},
                   {"cod_pro", prov},
                   {"base", base},
                   {"iva", iva},
                   {"total", base + iva},
                   {"llegado", "A"},
                   {"estado", estado}});
    }
};

TEST_F(PurchaseControlListsTest, PaymentsFollowTheSevenFilterGroups) {
    // D: January; P: RECAMBIOS EBRO; E: "PENDIENTE".
    struct Case {
        // Letters for the filters to set; an empty string sets none, and the list then stays empty
        // with group 0 instead of showing everything.
        const char* given;
        QStringList invoices;
        int group;
    } cases[] = {
        {"", {}, 0},
        {"DPE", {"1"}, 1},
        {"DE", {"1", "3"}, 2},
        {"DP", {"1", "2"}, 3},
        {"PE", {"1", "4"}, 4},
        {"D", {"1", "2", "3"}, 5},
        {"E", {"1", "3", "4"}, 6}, // every pending supplier invoice
        {"P", {"1", "2", "4"}, 7},
        {"dE", {"1", "3", "4"}, 6}, // one date box only: no date filter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const QString g = c.given;
        // A new screen for each case, so no filter is carried over from the one before.
        FrmControlp l(nullptr);
        l.show();
        ScreenDriver d(&l);
        EXPECT_EQ(d.text("txtParte"), "TODOS");
        EXPECT_EQ(d.text("cboEstado"), "TODOS");
        if (g.contains('P')) supplier(d, 3);
        if (g.contains('E')) d.choose("cboEstado", "PENDIENTE");
        if (g.contains('D')) dates(d, "01/01/2025", "31/01/2025");
        if (g.contains('d')) d.type("txtHasta", "31012025");
        EXPECT_EQ(column(l, "cod_fac"), c.invoices);
        EXPECT_EQ(l.group(), c.group);
        EXPECT_EQ(d.enabled("cmdImprimir"), !c.invoices.isEmpty());
        // Choosing the supplier puts its tax number in the box, not its name or code.
        EXPECT_EQ(d.text("txtParte"), g.contains('P') ? "B5000000" : "TODOS");
    }
}

TEST_F(PurchaseControlListsTest, AnInvoicePaidInFullLeavesAPendingListOnReturn) {
    FrmControlp l(nullptr);
    l.show();
    ScreenDriver d(&l);
    d.choose("cboEstado", "PENDIENTE");
    ASSERT_EQ(column(l, "cod_fac"), QStringList({"1", "3", "4"}));
    // Totals of invoices 1, 3 and 4: 12100 + 6050 + 1210 = 19360 cents.
    EXPECT_EQ(sum(l, "CTT"), "193,60");
    ScreenDouble facturarp("frmfacturarp");
    qint64 yearSeen = 0;
    facturarp.onCall = [&](const Screens::Call& c) {
        // The year is read while the double is being called, because by the time the click returns
        // it is 2026 again.
        yearSeen = G().num("EJER");
        run(db(), "UPDATE facturap SET estado = 'PAGADO', pagado = total WHERE cod_fac = :c",
            {{"c", c.code}});
    };
    // Rows count from 0, so this is invoice 3, the second of the three listed.
    d.clickRow("list1", 1);
    ASSERT_EQ(facturarp.calls.size(), 1);
    EXPECT_EQ(facturarp.calls[0].mode, Screens::Mode::ShowOne);
    EXPECT_EQ(facturarp.calls[0].key, "");
    EXPECT_EQ(facturarp.calls[0].code, 3);
    EXPECT_EQ(yearSeen, 2025);
    EXPECT_EQ(G().num("EJER"), 2026);
    // Nothing touches the filters after the click, so the list must have run its query again by
    // itself when the screen closed.
    EXPECT_EQ(column(l, "cod_fac"), QStringList({"1", "4"}));
}

TEST_F(PurchaseControlListsTest, TheReceivedRegisterKeepsItsRowsUntilTheFilterRunsAgain) {
    FrmFacturasp l(nullptr);
    l.show();
    ScreenDriver d(&l);
    EXPECT_FALSE(l.findChild<QComboBox*>("cboEstado"));
    supplier(d, 3);
    dates(d, "01/01/2025", "31/01/2025");
    // Both states of that supplier in the range.
    ASSERT_EQ(column(l, "cod_fac"), QStringList({"1", "2"}));
    EXPECT_EQ(sum(l, "PBTT"), "300,00");
    EXPECT_EQ(sum(l, "PITT"), "63,00");
    ScreenDouble facturarp("frmfacturarp");
    facturarp.onCall = [&](const Screens::Call& c) {
        run(db(), "UPDATE facturap SET base = 50000, iva = 10500 WHERE cod_fac = :c",
            {{"c", c.code}});
    };
    d.clickRow("list1", 0);
    EXPECT_EQ(G().num("EJER"), 2026);
    // The row keeps showing what it held; the sums of a print are those stored now.
    EXPECT_EQ(column(l, "base").first(), "10000");
    // Invoice 1 now holds 50000 and invoice 2 still 20000, hence 700,00 although the row on
    // display says 10000.
    EXPECT_EQ(sum(l, "PBTT"), "700,00");
    d.type("txtHasta", "31012025"); // the filter applied again
    EXPECT_EQ(sum(l, "PBTT"), "700,00");
    EXPECT_EQ(sum(l, "PITT"), "147,00");
}

// A pair of dates or a supplier is enough to list notes. A single date counts as no date filter:
// with supplier 3 it gives the same notes as the supplier alone, and with no supplier it lists
// nothing.
TEST_F(PurchaseControlListsTest, PendingNotesFollowTheirGroupsAndAnInvoicedNoteLeaves) {
    struct Case {
        const char* from;
        const char* to;
        qint64 supplier;
        QStringList notes;
    } cases[] = {
        {"", "", 0, {}},
        {"01/01/2025", "31/01/2025", 0, {"501", "503"}},
        {"", "", 3, {"501", "502"}},
        {"01/01/2025", "31/01/2025", 3, {"501"}},
        {"01/01/2025", "", 3, {"501", "502"}},
        {"01/01/2025", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2 %3").arg(c.from, c.to).arg(c.supplier).toStdString());
        FrmControlap l(nullptr);
        l.show();
        ScreenDriver d(&l);
        if (c.supplier) supplier(d, c.supplier);
        dates(d, c.from, c.to);
        EXPECT_EQ(column(l, "albaran"), c.notes);
    }

    FrmControlap l(nullptr);
    l.show();
    ScreenDriver d(&l);
    supplier(d, 3);
    EXPECT_EQ(sum(l, "CTB"), "240,00");
    EXPECT_EQ(sum(l, "CTI"), "50,40");
    EXPECT_EQ(sum(l, "CTT"), "290,40");
    ScreenDouble pedido("frmpedido");
    pedido.onCall = [&](const Screens::Call& c) {
        EXPECT_EQ(G().num("EJER"), 2025);
        // State "C" is what order 5 has from the start, so note 501 must drop out once the list
        // queries again.
        run(db(), "UPDATE pedido SET estado = 'C', codfact = 'F-9' WHERE cod_pedido = :c",
            {{"c", c.code}});
    };
    d.clickRow("list1", 0);
    ASSERT_EQ(pedido.calls.size(), 1);
    EXPECT_EQ(pedido.calls[0].mode, Screens::Mode::ShowOneToChange);
    // The order code, not the note number 501 shown in the row.
    EXPECT_EQ(pedido.calls[0].code, 1);
    EXPECT_EQ(G().num("EJER"), 2026);
    EXPECT_EQ(column(l, "albaran"), QStringList({"502"}));
}

// Goes through the real order and invoicing screens instead of a double, so it also checks that
// what they store is what the list filters on.
TEST_F(PurchaseControlListsTest, ANoteInvoicedInTheRealOrderScreenLeavesTheList) {
    FrmControlap l(nullptr);
    l.show();
    ScreenDriver d(&l);
    supplier(d, 4);
    ASSERT_EQ(column(l, "albaran"), QStringList({"503"}));
    // Set up before the row is clicked, and the inner one before "cmdFacturar", because each click
    // opens the screen that its callback works in. The order screen is left with "cmdSalir" so
    // that control comes back to the list.
    velmor::test::whenUp<FrmPedido>([](FrmPedido* p) {
        ScreenDriver s(p);
        velmor::test::whenUp<FrmPedfac>([](FrmPedfac* f) {
            ScreenDriver(f).type("txtNumero", "pn-1");
            f->si();
        });
        s.click("cmdFacturar");
        s.click("cmdSalir");
    });
    d.clickRow("list1", 0);
    EXPECT_EQ(scalar(db(), "SELECT estado FROM pedido WHERE cod_pedido = 3").toString(), "C");
    // Note 503 was the only one of supplier 4, so the list ends up empty and printing is switched
    // off with it.
    EXPECT_TRUE(l.listed().isEmpty());
    EXPECT_FALSE(d.enabled("cmdImprimir"));
    EXPECT_EQ(G().num("EJER"), 2026);
}

TEST_F(PurchaseControlListsTest, PrintsCarryTheListedRowsAndTheirSums) {
    startPrinting();
    FrmControlp payments(nullptr);
    payments.show();
    ScreenDriver p(&payments);
    supplier(p, 3);
    p.click("cmdImprimir");
    FrmFacturasp received(nullptr);
    received.show();
    ScreenDriver r(&received);
    dates(r, "01/01/2025", "31/01/2025");
    r.click("cmdImprimir");
    FrmControlap notes(nullptr);
    notes.show();
    ScreenDriver n(&notes);
    supplier(n, 3);
    n.click("cmdImprimir");
    // The received register is filtered by dates only, so its sums take in both suppliers: bases
    // 10000 + 20000 + 5000 = 35000 and VAT 2100 + 4200 + 1050 = 7350.
    expectPrinted({
        {"lcontrolp", {"RECAMBIOS EBRO", "PAGADO", "375,10 €"}},    // 121 + 242 + 12,10
        {"lcontrolfp", {"PINTURAS SL", "350,00 €", "73,50 €"}},     // bases and VAT
        {"lcontrolap", {"502", "240,00 €", "50,40 €", "290,40 €"}}, // the three sums
    });
}

TEST_F(PurchaseControlListsTest, ThePurchasesChooserGreysWhatThePermissionsWithhold) {
    // Withheld before the chooser is built, to check the state it opens with; permission 21 is
    // withdrawn later, while it is already showing.
    G().setAce(20, false);
    FrmICompra c(nullptr);
    c.show();
    ScreenDriver d(&c);
    EXPECT_FALSE(d.enabled("cmdControlap"));
    EXPECT_TRUE(d.enabled("cmdControlp"));
    ScreenDouble payments("frmcontrolp");
    d.click("cmdControlp");
    EXPECT_EQ(payments.calls.size(), 1);
    G().setAce(21, false);
    // The chooser looks at the permissions again when its window is activated. The event is sent
    // directly, so it has been handled before the next check and does not depend on the window
    // system.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&c, &activate);
    EXPECT_FALSE(d.enabled("cmdControlp"));
    for (const char* name : {"frmcontrolp", "frmfacturasp", "frmcontrolap", "frmicompra"})
        EXPECT_TRUE(Screens::has(name)) << name;
}
