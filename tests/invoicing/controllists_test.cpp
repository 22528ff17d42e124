/*
 * Checks the two invoice lists, FrmControl and FrmFacturas, against one small set of invoices that
 * SetUp writes before each test. The tests work the forms through ScreenDriver as a user would,
 * then read back the listed codes, the filter group and the printed sums. Opening an invoice from
 * a row moves the working year EJER to that invoice's year while the invoice screen is up. The
 * lists differ on its return: FrmControl filters again, while FrmFacturas keeps its rows. Amounts
 * are stored in cents, so 10000 prints as 100,00.
 */
#include "core/globals.h"
#include "invoicing/frmcontrol.h"
#include "invoicing/frmfacturar.h"
#include "invoicing/frmfacturas.h"
#include "support/controllisttest.h"
#include "support/screendouble.h"
#include "ui/printservice.h"

#include <QComboBox>
#include <QLineEdit>

using namespace velmor;
using velmor::test::ControlListTest;
using velmor::test::ScreenDouble;
using velmor::test::ScreenDriver;

class InvoiceControlListsTest : public ControlListTest {
protected:
    void SetUp() override {
        ControlListTest::SetUp();
        insertRow(db(), "cliente", {{"cod_cliente", 5}, {"nombre", "GARCIA"}, {"dni", "1234Z"}});
        insertRow(db(), "cliente", {{"cod_cliente", 6}, {"nombre", "LOPEZ"}, {"dni", "5678X"}});
        // January: 1 (GARCIA, A, pending), 2 (GARCIA, B, collected), 3 (LOPEZ, B, pending,
        // on the last day); 4 (GARCIA, B, pending) in February; 5 deleted.
        invoice(1, 1, "A", "2025-01-10", 5, 10000, 2100, "PENDIENTE");
        invoice(2, 1, "B", "2025-01-15", 5, 20000, 4200, "COBRADO");
        invoice(3, 2, "B", "2025-01-31", 6, 5000, 1050, "PENDIENTE");
        invoice(4, 3, "B", "2025-02-01", 5, 1000, 210, "PENDIENTE");
        invoice(5, 4, "B", "2025-01-20", 5, 1000, 210, "PENDIENTE", 1);
    }
    // The code is the key that the tests compare, while series and number are what the invoice
    // shows: code 3 is number 2 of series B. The total is worked out once, at the insert, so a
    // later UPDATE of base or iva leaves it as it was.
    void invoice(qint64 code, qint64 number, const QString& serie, const QString& fecha,
                 qint64 cliente, qint64 base, qint64 iva, const QString& estado, int deleted = 0) {
        insertRow(db(), "factura",
                  {{"cod_fac", code},
                   {"numfact", number},
                   {"serie", serie},
                   {"fecha", fecha},
                   {"codcli", cliente},
                   {"base", base},
                   {"iva", iva},
                   {"total", base + iva},
                   {"estado", estado},
                   {"deleted", deleted}});
    }
};

TEST_F(InvoiceControlListsTest, CollectionsFollowTheFifteenFilterGroups) {
    // D: January; C: GARCIA; S: series "B"; E: "PENDIENTE".
    struct Case {
        // One letter per filter to set. They are looked up with contains, so their order is free,
        // but case counts: D types both dates and d just the first.
        const char* given;
        QStringList invoices;
        // Identifies the combination of filters, with 0 for none set, when the list stays empty.
        int group;
    } cases[] = {
        {"", {}, 0},
        {"DCSE", {}, 1},
        {"DCS", {"2"}, 2},
        {"DCE", {"1"}, 3},
        {"DSE", {"3"}, 4}, // series "B", pending, both days of the range included
        {"DE", {"1", "3"}, 5},
        {"DS", {"2", "3"}, 6},
        {"DC", {"1", "2"}, 7},
        {"CSE", {"4"}, 8},
        {"CS", {"2", "4"}, 9},
        {"CE", {"1", "4"}, 10},
        {"SE", {"3", "4"}, 11},
        {"D", {"1", "2", "3"}, 12},
        {"E", {"1", "3", "4"}, 13},
        {"S", {"2", "3", "4"}, 14},
        {"C", {"1", "2", "4"}, 15},
        {"dS", {"2", "3", "4"}, 14}, // only "Desde Fecha": no date filter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const QString g = c.given;
        // A new form for each case, so that no filter is carried over from the case before.
        FrmControl l(nullptr);
        l.show();
        ScreenDriver d(&l);
        EXPECT_EQ(d.text("cboSerie"), "TODAS");
        EXPECT_EQ(d.text("cboEstado"), "TODOS");
        if (g.contains('C')) customer(d, 5);
        if (g.contains('S')) d.choose("cboSerie", "B");
        if (g.contains('E')) d.choose("cboEstado", "PENDIENTE");
        if (g.contains('D')) dates(d, "01/01/2025", "31/01/2025");
        if (g.contains('d')) d.type("txtDesde", "01012025");
        // Read after the last filter is set, so the rows answer to the whole combination. In DSE,
        // invoice 2 passes the dates and the series but drops out as collected, which leaves 3.
        EXPECT_EQ(column(l, "cod_fac"), c.invoices);
        EXPECT_EQ(l.group(), c.group);
        EXPECT_EQ(d.enabled("cmdImprimir"), !c.invoices.isEmpty());
    }
}

TEST_F(InvoiceControlListsTest, AnInvoicePaidInTheInvoiceScreenLeavesAPendingList) {
    FrmControl l(nullptr);
    l.show();
    ScreenDriver d(&l);
    d.choose("cboEstado", "PENDIENTE");
    ASSERT_EQ(column(l, "cod_fac"), QStringList({"1", "3", "4"}));
    ScreenDouble facturar("frmfacturar");
    qint64 yearSeen = 0;
    // Runs inside the click on the row, so it sees the year as the invoice screen would, and its
    // UPDATE is stored before the list is read again.
    facturar.onCall = [&](const Screens::Call& c) {
        yearSeen = G().num("EJER");
        run(db(), "UPDATE factura SET estado = 'COBRADO', pagado = total WHERE cod_fac = :c",
            {{"c", c.code}});
    };
    // Rows count from 0, so index 2 is the third one listed, invoice 4.
    d.clickRow("list1", 2);
    ASSERT_EQ(facturar.calls.size(), 1);
    EXPECT_EQ(facturar.calls[0].mode, Screens::Mode::ShowOne);
    EXPECT_EQ(facturar.calls[0].code, 4);
    EXPECT_EQ(yearSeen, 2025);
    // The year of the invoice holds just for the call; leaving it at 2025 would make later work
    // run in the wrong year.
    EXPECT_EQ(G().num("EJER"), 2026);
    EXPECT_EQ(column(l, "cod_fac"), QStringList({"1", "3"}));
}

TEST_F(InvoiceControlListsTest, TheRealInvoiceScreenShowsTheInvoiceOfAnotherYearAlone) {
    FrmControl l(nullptr);
    l.show();
    ScreenDriver d(&l);
    customer(d, 6);
    ASSERT_EQ(column(l, "cod_fac"), QStringList({"3"}));
    qint64 shown = 0, yearSeen = 0;
    // Has to be registered before the click, because what it captures is checked as soon as
    // clickRow returns. Its click on cmdSalir closes the screen.
    velmor::test::whenUp<FrmFacturar>([&](FrmFacturar* f) {
        shown = f->currentCode();
        yearSeen = G().num("EJER");
        EXPECT_EQ(ScreenDriver(f).text("txtFactura"), "2");
        ScreenDriver(f).click("cmdSalir");
    });
    d.clickRow("list1", 0);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(yearSeen, 2025);
    EXPECT_EQ(G().num("EJER"), 2026);
}

TEST_F(InvoiceControlListsTest, TheRegisterKeepsItsRowsUntilAFilterRunsAgain) {
    FrmFacturas l(nullptr);
    l.show();
    ScreenDriver d(&l);
    EXPECT_TRUE(d.find<QComboBox>("cboEstado")->isHidden());
    dates(d, "01/01/2025", "31/01/2025");
    // Both states; 100 + 200 + 50 and 21 + 42 + 10,5.
    ASSERT_EQ(column(l, "cod_fac"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(sum(l, "BTT"), "350,00");
    EXPECT_EQ(sum(l, "ITT"), "73,50");

    ScreenDouble facturar("frmfacturar");
    facturar.onCall = [&](const Screens::Call& c) {
        EXPECT_EQ(G().num("EJER"), 2025);
        run(db(), "UPDATE factura SET base = 30000, iva = 6300 WHERE cod_fac = :c",
            {{"c", c.code}});
    };
    d.clickRow("list1", 0);
    EXPECT_EQ(G().num("EJER"), 2026);
    // The row keeps showing what it held; the sums of a print are those stored now.
    EXPECT_EQ(column(l, "base"), QStringList({"10000", "20000", "5000"}));
    // 300 + 200 + 50: invoice 1 counts with its new base although its row still shows 10000.
    EXPECT_EQ(sum(l, "BTT"), "550,00");
    // Customer and series "A": the group of both, with the invoice's new figures.
    customer(d, 5);
    d.choose("cboSerie", "A");
    // The groups are numbered differently here: dates, customer and series together are 1, where
    // FrmControl gives 2.
    EXPECT_EQ(l.group(), 1);
    EXPECT_EQ(column(l, "cod_fac"), QStringList({"1"}));
    EXPECT_EQ(sum(l, "BTT"), "300,00");
    // Emptying one end of the range drops the date filter altogether, so the group goes from 1 to
    // 4.
    d.type("txtHasta", "");
    EXPECT_EQ(l.group(), 4); // customer and series, without dates
}

TEST_F(InvoiceControlListsTest, PrintsCarryTheListedRowsAndTheirSums) {
    // Comes before the first click on cmdImprimir, so that both jobs are there for expectPrinted.
    startPrinting();
    FrmControl control(nullptr);
    control.show();
    ScreenDriver c(&control);
    // Without dates, customer 5 and series B list invoices 2 and 4, one of January and one of
    // February.
    customer(c, 5);
    c.choose("cboSerie", "B");
    c.click("cmdImprimir");
    FrmFacturas facturas(nullptr);
    facturas.show();
    ScreenDriver f(&facturas);
    dates(f, "01/01/2025", "31/01/2025");
    f.click("cmdImprimir");
    expectPrinted({{"lcontrol", {"GARCIA", "COBRADO", "254,10 €"}}, // 242 + 12,10
                   {"lcontrolf", {"LOPEZ", "31/01/2025", "350,00 €", "73,50 €"}}});
    EXPECT_TRUE(Screens::has("frmcontrol"));
    EXPECT_TRUE(Screens::has("frmfacturas"));
}
