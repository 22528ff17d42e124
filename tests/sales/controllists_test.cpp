/*
 * Drives the delivery note list, the ticket list and the sales chooser through their widgets and
 * checks the rows, sums, prints and enabled buttons that result. SetUp stores a fixed set of rows,
 * and each test opens a form, sets filters through a ScreenDriver and compares the form's listed
 * rows with the numbers of those stored rows. A screen opened from a list is either recorded by a
 * ScreenDouble or handled by a whenUp reaction; both are put in place before the click that opens
 * it. What that screen writes to the database must show in the list once it returns.
 */
#include "core/globals.h"
#include "core/series.h"
#include "sales/frmcontrola.h"
#include "sales/frmiventa.h"
#include "sales/frmtickets.h"
#include "sales/frmventa.h"
#include "support/controllisttest.h"
#include "support/screendouble.h"
#include "ui/calendario.h"
#include "ui/printservice.h"
#include "ui/recordlistmodel.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace velmor;
using velmor::test::ControlListTest;
using velmor::test::ScreenDouble;
using velmor::test::ScreenDriver;

class SalesControlListsTest : public ControlListTest {
protected:
    // The base SetUp goes first, since the inserts below need the database. Customer 5 owns
    // vehicle 9 and customer 6 owns vehicle 8, and note() relies on that pairing.
    void SetUp() override {
        ControlListTest::SetUp();
        insertRow(db(), "cliente", {{"cod_cliente", 5}, {"nombre", "GARCIA"}, {"dni", "1234Z"}});
        insertRow(db(), "cliente", {{"cod_cliente", 6}, {"nombre", "LOPEZ"}, {"dni", "5678X"}});
        insertRow(db(), "vehiculo", {{"cod_vehiculo", 9}, {"cod_cliente", 5}, {"matricula", "1A"}});
        insertRow(db(), "vehiculo", {{"cod_vehiculo", 8}, {"cod_cliente", 6}, {"matricula", "2B"}});
        // Delivery notes: two pending of GARCIA, one of LOPEZ, one invoiced, one deleted, and
        // a ticket of the same day.
        note(1, 101, "2025-01-10", 5, 8000, 2000, 10000);
        // The one GARCIA note outside January, so a date range and a customer filter give
        // different lists.
        note(2, 102, "2025-02-15", 5, 16000, 4000, 20000);
        note(3, 103, "2025-01-20", 6, 1000, 210, 1210);
        // Notes 104 and 105 are of January and of GARCIA, so they would turn up in most filter
        // cases if the state or the deleted mark stopped being tested.
        note(4, 104, "2025-01-12", 5, 500, 105, 605, "COBRADO");
        note(5, 105, "2025-01-11", 5, 500, 105, 605, "PENDIENTE", 1);
        // Tickets share the albaran table with the notes. This one has the date of note 101, so a
        // range that covers both shows whether the notes list leaves tickets out.
        ticket(6, 1, "2025-01-10", "CONTADO", 1000, 210, "COBRADO");
        // Tickets of March: a refund of ticket 1 among them.
        ticket(7, 11, "2025-03-01", "CONTADO", 1000, 210, "COBRADO");
        ticket(8, 12, "2025-03-02", "TARJETA", 2000, 420, "PENDIENTE");
        ticket(9, 13, "2025-03-05", "CONTADO", -1000, -210, "COBRADO");
        ticket(10, 14, "2025-04-01", "CONTADO", 500, 105, "COBRADO");
    }
    // Amounts are whole hundredths: a total of 20000 is shown as 200,00. The vehicle is derived
    // from the customer, 9 for customer 5 and 8 for anyone else, so a note for a third customer
    // would need its own vehicle here.
    void note(qint64 code, qint64 number, const QString& fecha, qint64 cliente, qint64 base,
              qint64 iva, qint64 total, const QString& estado = "PENDIENTE", int deleted = 0) {
        insertRow(db(), "albaran",
                  {{"cod_alb", code},
                   {"albaran", number},
                   {"fecha", fecha},
                   {"serie", "A"},
                   {"codveh", cliente == 5 ? 9 : 8},
                   {"codcli", cliente},
                   {"base", base},
                   {"iva", iva},
                   {"total", total},
                   {"estado", estado},
                   {"deleted", deleted}});
    }
    // The total is worked out from the other two amounts, so a refund of -1000 and -210 is stored
    // as -1210. The deleted and albaran columns are left to the table's defaults.
    void ticket(qint64 code, qint64 number, const QString& fecha, const QString& fpago, qint64 base,
                qint64 iva, const QString& estado) {
        insertRow(db(), "albaran",
                  {{"cod_alb", code},
                   {"tiket", number},
                   {"fecha", fecha},
                   {"serie", "T"},
                   {"codveh", 1},
                   {"codcli", 1},
                   {"fpago", fpago},
                   {"base", base},
                   {"iva", iva},
                   {"total", base + iva},
                   {"estado", estado}});
    }
};

// The group tells which filters took part in the last search: 1 for dates and customer, 2 for
// dates alone, 3 for the customer alone, 0 for no search. A half-filled range counts as no range,
// so it lists nothing by itself but does not block the customer's filter.
TEST_F(SalesControlListsTest, PendingNotesFollowTheirFilterGroups) {
    struct Case {
        const char* from;
        const char* to;
        qint64 customer;
        QStringList notes;
        int group;
    } cases[] = {
        {"", "", 0, {}, 0},
        {"01/01/2025", "31/01/2025", 0, {"101", "103"}, 2},
        {"10/01/2025", "20/01/2025", 0, {"101", "103"}, 2}, // both days included
        {"01/01/2025", "", 0, {}, 0},                       // one date and "TODOS"
        {"", "", 5, {"101", "102"}, 3},
        {"01/01/2025", "31/01/2025", 5, {"101"}, 1},
        {"", "31/01/2025", 5, {"101", "102"}, 3}, // an incomplete range: the customer's
        {"01/01/20", "31/01/2025", 0, {}, 0},     // a date still being typed
    };
    // Each case gets a new form, so no filter is carried over, and the state before any filter is
    // checked every time.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2 %3").arg(c.from, c.to).arg(c.customer).toStdString());
        FrmControla l(nullptr);
        l.show();
        ScreenDriver d(&l);
        EXPECT_EQ(d.text("txtParte"), "TODOS");
        EXPECT_TRUE(l.listed().isEmpty());
        EXPECT_FALSE(d.enabled("cmdImprimir"));
        // A customer of 0 skips the picker altogether. Leaving the picker without a choice is
        // another path, covered by the next test.
        if (c.customer) customer(d, c.customer);
        dates(d, c.from, c.to);
        EXPECT_EQ(column(l, "albaran"), c.notes);
        EXPECT_EQ(l.group(), c.group);
        EXPECT_EQ(d.enabled("cmdImprimir"), !c.notes.isEmpty());
        // 1234Z is the dni of customer 5, the one customer these cases use. A case with another
        // customer would need its own text here.
        EXPECT_EQ(d.text("txtParte"), c.customer == 0 ? "TODOS" : "1234Z");
    }
}

TEST_F(SalesControlListsTest, PickerLeftWithoutAChoiceShowsTodosAgain) {
    FrmControla l(nullptr);
    l.show();
    ScreenDriver d(&l);
    customer(d, 5);
    EXPECT_EQ(column(l, "albaran"), QStringList({"101", "102"}));
    customer(d, 0);
    EXPECT_EQ(d.text("txtParte"), "TODOS");
    EXPECT_TRUE(l.listed().isEmpty());
    EXPECT_FALSE(d.enabled("cmdImprimir"));
}

TEST_F(SalesControlListsTest, CalendarButtonsWriteThePickedDay) {
    FrmControla l(nullptr);
    l.show();
    ScreenDriver d(&l);
    for (const auto& [button, day] : {std::pair{"cmdCalendario1", QDate(2025, 1, 1)},
                                      std::pair{"cmdCalendario2", QDate(2025, 1, 31)}}) {
        // The reaction is registered before the click, so it is already there when the calendar
        // comes up.
        velmor::test::whenUp<Calendario>([day](Calendario* c) {
            c->calendar()->setSelectedDate(day);
            // Setting the selected date from code does not make a QCalendarWidget emit activated,
            // so the test emits the signal that a double click or the Enter key would give.
            emit c->calendar()->activated(day);
        });
        d.click(button);
    }
    EXPECT_EQ(d.text("txtDesde"), "01/01/2025");
    EXPECT_EQ(d.text("txtHasta"), "31/01/2025");
    // The second date completes the range, so writing the boxes from the calendar must start the
    // same search as typing them.
    EXPECT_EQ(column(l, "albaran"), QStringList({"101", "103"}));
}

TEST_F(SalesControlListsTest, AnOpenedNoteRunsWithItsYearAndTheListIsSelectedAgain) {
    FrmControla l(nullptr);
    l.show();
    ScreenDriver d(&l);
    customer(d, 5);
    ASSERT_EQ(column(l, "albaran"), QStringList({"101", "102"}));

    // The note invoiced in the sales screen: it leaves the list on return.
    ScreenDouble venta("frmventa");
    qint64 yearSeen = 0;
    // The year is read inside the call because the list puts another one back as soon as the
    // screen returns.
    venta.onCall = [&](const Screens::Call& c) {
        yearSeen = G().num("EJER");
        run(db(), "UPDATE albaran SET estado = 'COBRADO' WHERE cod_alb = :c", {{"c", c.code}});
    };
    // 2030 is neither the note's year, 2025, nor the company's, 2026, so the checks below can tell
    // which of the three is in use.
    G().setNum("EJER", 2030);
    // Rows count from 0, so this opens note 102, whose key is 2 and whose date falls in 2025.
    d.clickRow("list1", 1);
    ASSERT_EQ(venta.calls.size(), 1);
    EXPECT_EQ(venta.calls[0].mode, Screens::Mode::ShowOne);
    EXPECT_EQ(venta.calls[0].key, "CALBA");
    EXPECT_EQ(venta.calls[0].code, 2);
    EXPECT_EQ(yearSeen, 2025);
    EXPECT_EQ(G().num("EJER"), 2026); // the company's year, not the one in use before
    EXPECT_EQ(column(l, "albaran"), QStringList({"101"}));

    // A screen that fails: the failure is shown, the year is the company's again.
    venta.onCall = [](const Screens::Call&) { throw StoreError("base de datos bloqueada"); };
    // Note 101 is the one row left, now at index 0. The failing screen writes nothing, so the same
    // row must be listed afterwards.
    d.clickRow("list1", 0);
    EXPECT_EQ(G().num("EJER"), 2026);
    EXPECT_TRUE(msgs->texts().contains("base de datos bloqueada"));
    EXPECT_EQ(column(l, "albaran"), QStringList({"101"}));
}

TEST_F(SalesControlListsTest, ANoteInvoicedInTheRealSalesScreenLeavesTheList) {
    // Note 103 is of serie A, so that serie's invoice counter is given a known value before the
    // note is invoiced.
    Series::set(db(), Series::Kind::Invoice, "A", 7);
    FrmControla l(nullptr);
    l.show();
    ScreenDriver d(&l);
    customer(d, 6);
    ASSERT_EQ(column(l, "albaran"), QStringList({"103"}));
    // Here the real form opens, and this reaction works it. Opened for a single note it hides its
    // search button; it is invoiced first and then closed, which returns control to the list.
    velmor::test::whenUp<FrmVenta>([](FrmVenta* v) {
        ScreenDriver s(v);
        EXPECT_FALSE(s.shown("cmdBuscar"));
        s.click("cmdFacturar");
        s.click("cmdSalir");
    });
    d.clickRow("list1", 0);
    EXPECT_EQ(scalar(db(), "SELECT estado FROM albaran WHERE cod_alb = 3").toString(), "COBRADO");
    EXPECT_TRUE(l.listed().isEmpty());
    EXPECT_FALSE(d.enabled("cmdImprimir"));
    EXPECT_EQ(G().num("EJER"), 2026);
}

// Unlike the customer in the notes list, a payment method does not rescue an incomplete range: one
// date with CONTADO lists nothing. With no dates at all the method is enough, and tickets 1 and 14
// from outside March join 11 and 13.
TEST_F(SalesControlListsTest, TicketsFollowTheirFilterGroups) {
    struct Case {
        const char* from;
        const char* to;
        const char* fpago;
        QStringList tickets;
    } cases[] = {
        {"", "", "TODAS", {}},
        {"01/03/2025", "31/03/2025", "TODAS", {"11", "12", "13"}},
        {"01/03/2025", "31/03/2025", "CONTADO", {"11", "13"}},
        {"", "", "CONTADO", {"1", "11", "13", "14"}},
        {"", "", "TARJETA", {"12"}},
        {"01/03/2025", "", "CONTADO", {}}, // one date only
        {"", "31/03/2025", "TODAS", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1-%2 %3").arg(c.from, c.to, c.fpago).toStdString());
        FrmTickets l(nullptr);
        l.show();
        ScreenDriver d(&l);
        EXPECT_EQ(d.text("cboPago"), "TODAS");
        // The method first, then the dates typed: the search starts from cleared groups.
        EXPECT_TRUE(d.choose("cboPago", c.fpago));
        dates(d, c.from, c.to);
        EXPECT_EQ(column(l, "tiket"), c.tickets);
        EXPECT_EQ(d.enabled("cmdImprimir"), !c.tickets.isEmpty());
    }
}

TEST_F(SalesControlListsTest, SumsCoverTheListedRowsAndRefundsReduceThem) {
    FrmControla notes(nullptr);
    notes.show();
    ScreenDriver n(&notes);
    customer(n, 5);
    // The stored totals are 10000 and 20000, so 30000 hundredths read 300,00. The bases give 8000
    // + 16000 and the taxes 2000 + 4000.
    EXPECT_EQ(sum(notes, "ATT"), "300,00");
    EXPECT_EQ(sum(notes, "ATB"), "240,00");
    EXPECT_EQ(sum(notes, "ATI"), "60,00");

    FrmTickets tickets(nullptr);
    tickets.show();
    ScreenDriver t(&tickets);
    dates(t, "01/03/2025", "31/03/2025");
    // 10 + 20 - 10 and 2,10 + 4,20 - 2,10.
    EXPECT_EQ(sum(tickets, "TBTT"), "20,00");
    EXPECT_EQ(sum(tickets, "TITT"), "4,20");
    // Index 2 is ticket 13, the refund: its negative amounts leave its state as stored.
    EXPECT_EQ(tickets.listed().at(2).value("estado").toString(), "COBRADO");
}

TEST_F(SalesControlListsTest, ACollectedTicketShowsItsStateOnReturn) {
    FrmTickets l(nullptr);
    l.show();
    ScreenDriver d(&l);
    // Ticket 12 is the one paid by TARJETA, so the list has a single row to open.
    d.choose("cboPago", "TARJETA");
    ASSERT_EQ(column(l, "estado"), QStringList({"PENDIENTE"}));
    ScreenDouble venta("frmventa");
    venta.onCall = [&](const Screens::Call& c) {
        EXPECT_EQ(c.key, "");
        run(db(), "UPDATE albaran SET estado = 'COBRADO' WHERE cod_alb = :c", {{"c", c.code}});
    };
    d.clickRow("list1", 0);
    // The ticket search does not filter by state, so the collected ticket stays listed with its
    // new state, where a collected note would leave the notes list.
    EXPECT_EQ(column(l, "estado"), QStringList({"COBRADO"}));
}

// A list of many rows reads a page of them at a time; its print lists them all with the sums
// the store adds up; entering a date box with the filters of the rows shown reads nothing.
TEST_F(SalesControlListsTest, ManyRowsAreReadAPageAtATimeAndPrintedAllWithTheirSums) {
    // Two full pages and a partial one, so the first page cannot be mistaken for the whole list.
    const int many = 2 * RecordListModel::pageSize + 30;
    {
        // One write transaction covers the whole loop, so the rows are committed together and not
        // one by one.
        WriteTxn t(db());
        for (int i = 0; i < many; ++i)
            note(100 + i, 1000 + i, "2025-01-25", 6, 100, 21, 121);
        t.commit();
    }
    startPrinting();
    FrmControla l(nullptr);
    l.show();
    ScreenDriver d(&l);
    dates(d, "01/01/2025", "31/01/2025");
    EXPECT_EQ(l.listed().size(), RecordListModel::pageSize);
    // The sum covers rows not read yet: 10000 and 1210 come from notes 101 and 103, and each added
    // note brings 121. With 230 added notes that would be 39040 hundredths, or 390,40.
    EXPECT_EQ(sum(l, "ATT"), Decimal::fromStored(10000 + 1210 + many * 121, 2).toString());
    EXPECT_TRUE(statementsDuring([&] { d.find("txtDesde")->setFocus(); }).isEmpty());
    // The new start, 2 January, changes the filter and so must read again. Notes 101 and 103 and
    // the added ones are all later, so the first page is still full.
    EXPECT_FALSE(statementsDuring([&] { d.type("txtDesde", "02012025"); }).isEmpty());
    EXPECT_EQ(l.listed().size(), RecordListModel::pageSize);
    d.click("cmdImprimir");
    ASSERT_EQ(printed.size(), 1);
    // The two extra rows are notes 101 and 103. The number looked for next belongs to the last
    // note added, which lies beyond the first page on screen.
    EXPECT_EQ(printed[0].values.value("registros").toInt(), many + 2);
    EXPECT_TRUE(printed[0].body.contains(QString::number(1000 + many - 1)));
}

TEST_F(SalesControlListsTest, PrintsCarryTheListedRowsAndTheirSums) {
    startPrinting();
    FrmControla notes(nullptr);
    notes.show();
    ScreenDriver n(&notes);
    customer(n, 5);
    n.click("cmdImprimir");
    FrmTickets tickets(nullptr);
    tickets.show();
    ScreenDriver t(&tickets);
    dates(t, "01/03/2025", "31/03/2025");
    t.click("cmdImprimir");
    // One entry for each print in the order clicked, with texts that must appear in it: for the
    // notes a date, one note's total and the three sums, for the tickets the refund's negative
    // base and the two sums.
    expectPrinted(
        {{"lcontrola", {"GARCIA", "15/02/2025", "100,00 €", "240,00 €", "60,00 €", "300,00 €"}},
         {"ltickets", {"-10,00 €", "TARJETA", "20,00 €", "4,20 €"}}});
}

TEST_F(SalesControlListsTest, TheSalesChooserGreysWhatThePermissionsWithhold) {
    // Permission 14 governs cmdControla and 15 governs cmdControl. It is withdrawn before the form
    // is made, so the first check covers the state on opening.
    G().setAce(14, false);
    FrmIVenta c(nullptr);
    c.show();
    ScreenDriver d(&c);
    EXPECT_FALSE(d.enabled("cmdControla"));
    EXPECT_TRUE(d.enabled("cmdControl"));
    ScreenDouble control("frmcontrol");
    d.click("cmdControl");
    EXPECT_EQ(control.calls.size(), 1);
    // Tested again on every activation; it only greys out.
    G().setAce(15, false);
    G().setAce(14, true);
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the buttons can be checked straight after
    // it without running the event loop.
    QApplication::sendEvent(&c, &activate);
    EXPECT_FALSE(d.enabled("cmdControl"));
    // Permission 14 is granted again by now, yet the button stays grey: testing again on
    // activation disables buttons and does not enable them.
    EXPECT_FALSE(d.enabled("cmdControla"));
    for (const char* name : {"frmcontrola", "frmtickets", "frmiventa"})
        EXPECT_TRUE(Screens::has(name)) << name;
}
