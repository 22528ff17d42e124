/*
 * Drives the invoice screen FrmFacturar through its own widgets and checks both what it shows and
 * what the database holds afterwards. SetUp fixes the day, the user, the working year, the VAT
 * rate and two customers; a test then inserts delivery notes, may save invoices through
 * CustomerInvoice, and opens the screen with make. The helpers that click, type or read work on
 * the form held in f, so make has to run before them. Stored amounts are cents and stored rates
 * hundredths of a percent: 2100 is 21 %.
 */
#include "core/clock.h"
#include "core/globals.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/frmfacturar.h"
#include "sales/noteinvoicing.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "support/screendriver.h"
#include "ui/calendario.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using velmor::test::ScreenDriver;
using velmor::test::whenUp;
using State = DocumentForm::State;

namespace {

// Fixed, so that the dates on screen, the invoices of the working year and the day the picker
// opens on do not depend on when the tests run.
const QDate today(2026, 3, 4);

// Returns the single value of the query as an integer, so it serves for a stored number such as
// numfact as well as for COUNT(*).
qint64 count(QSqlDatabase db, const QString& sql, const QVariantMap& p = {}) {
    return scalar(db, sql, p).toLongLong();
}
// Reads the row again at each call, so it tells what has been stored, not what the screen holds.
Row note(QSqlDatabase db, qint64 code) {
    return first(db, "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
}
// The number the series gives next: 17 while invoice 17 is only previewed, 18 once it is saved.
qint64 counter(QSqlDatabase db, const QString& letter) {
    return count(db, "SELECT codigo FROM series WHERE cod_serie = 0 AND serie = :s",
                 {{"s", letter}});
}
// The date picker takes the day it opens on (today).
void takeToday() {
    // Call it before the click that opens the picker: the function waits for a Calendario to come
    // up. The key goes to the table inside the calendar widget, which is the part that takes
    // Return as a choice.
    whenUp<Calendario>([](Calendario* c) {
        QTest::keyClick(c->calendar()->findChild<QTableView*>(), Qt::Key_Return);
    });
}

} // namespace

// The two customers differ in series and payment method, so a test can tell which values came from
// whom: 5 brings B and TRANSFERENCIA, 8 brings C and CONTADO.
class FrmFacturarTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Clock::setToday(today);
        loginAs(1);
        G().setNum("EJER", 2026);
        // A rate other than the 16 % of the notes, so a total tells which one was applied: 100,00
        // gives 121,00 here and would give 116,00 with the notes' rate.
        run(libres(), "UPDATE empresa SET iva = 2100");
        insertRow(db(), "fpago", {{"nombre", "TRANSFERENCIA"}});
        customer(5, "GARCIA", "5000000X", "B", "TRANSFERENCIA", "955100200");
        customer(8, "LOPEZ", "8000000X", "C", "CONTADO", "954300400");
        // Sets C apart from A and B, whose first number in these tests is 1.
        run(db(), "UPDATE series SET codigo = 17 WHERE cod_serie = 0 AND serie = 'C'");
    }
    void TearDown() override {
        // The form is destroyed first, while all that the base class set up is still in place.
        f.reset();
        Clock::setToday({});
        DataFolderTest::TearDown();
    }
    // Both customers get the same surname, so searches have to tell them apart by name, DNI or
    // telephone.
    void customer(qint64 code, const QString& nombre, const QString& dni, const QString& serie,
                  const QString& fpago, const QString& telefono) {
        insertRow(db(), "cliente",
                  {{"cod_cliente", code},
                   {"nombre", nombre},
                   {"apellido1", "RUIZ"},
                   {"dni", dni},
                   {"serie", serie},
                   {"fpago", fpago},
                   {"telefono", telefono}});
    }
    // A pending delivery note of `cust` (number 100 + code) drawn up at 16 %, or a ticket.
    void deliveryNote(qint64 code, qint64 cust, const QDate& date, qint64 subtotal,
                      qint64 tiket = 0) {
        // Whole cents: 10000 gives 1600 of VAT and a total of 11600. The division drops fractions,
        // which the round subtotals used here do not have.
        const qint64 iva = subtotal * 16 / 100;
        // Exactly one of albaran and tiket is not 0, and that tells a note from a ticket. Code 2
        // becomes note 102 of series B; with tiket 9 the same row would be ticket 9 of series T.
        insertRow(db(), "albaran",
                  {{"cod_alb", code},
                   {"albaran", tiket ? 0 : 100 + code},
                   {"tiket", tiket},
                   {"fecha", date.toString(Qt::ISODate)},
                   {"serie", tiket ? "T" : "B"},
                   {"subtotal", subtotal},
                   {"base", subtotal},
                   {"iv", 1600},
                   {"iva", iva},
                   {"total", subtotal + iva},
                   {"codveh", tiket ? 1 : 40},
                   {"codcli", cust},
                   {"codusu", 1}});
    }
    // A saved invoice of customer `cust` holding the notes given.
    qint64 invoice(qint64 cust, const QList<qint64>& notes, const QDate& date = today) {
        // Uses the CustomerInvoice functions directly, without a screen, so a test can start from
        // a stored invoice. The customer is taken before the notes, which are looked up by that
        // customer.
        Document d = CustomerInvoice::fresh(db(), libres(), 1, date);
        CustomerInvoice::takeCustomer(
            d, db(), first(db(), "SELECT * FROM cliente WHERE cod_cliente = :c", {{"c", cust}}), 0);
        // A code that candidates does not list for this customer is passed over without an error,
        // so a test that depends on the note has to check that it was attached.
        for (const Row& c : CustomerInvoice::candidates(db(), cust, {}))
            if (notes.contains(c.value("cod_alb").toLongLong())) CustomerInvoice::attach(d, c);
        // The value returned is the cod_fac of the new row, not its numfact.
        return CustomerInvoice::save(db(), d);
    }
    // Can be called again within a test: the new form is built first and then replaces the one in
    // f, which is destroyed. The default Opening gives the ordinary screen with its search and its
    // list.
    void make(FrmFacturar::Opening o = {}) {
        f = std::make_unique<FrmFacturar>(nullptr, o);
        f->show();
        // Active, so that leaving a box with Tab moves the focus as on a desktop.
        f->activateWindow();
        // ASSERT macros need a function that returns void, which is why the form is handed over in
        // f and not as a result.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    // A new driver at each call, so it is bound to the form now in f, even after make has replaced
    // it.
    ScreenDriver d() const { return ScreenDriver(f.get(), msgs.get()); }
    QTableWidget* table(const char* name) const { return d().find<QTableWidget>(name); }
    // An unknown widget or a cell outside the model gives an empty text, so the comparison in the
    // test fails instead of the program stopping.
    QString cell(const char* name, int row, int col) const {
        auto* v = d().find<QAbstractItemView>(name);
        return v ? v->model()->index(row, col).data().toString() : QString();
    }
    // The keys, as the tests use them: 0 invoice number, 1 date, 2 name, 3 DNI, 4 telephone. Key 1
    // asks through the date picker and so is not used with this helper. The key is chosen before
    // the text, which is searched under it.
    void search(int key, const QString& text) {
        d().click("cmdBuscar");
        f->chooseKey(key);
        d().type("txtBuscar", text);
    }
    // Brings a stored invoice to the screen as a user would, by searching its number and clicking
    // its row. Invoices of different series may share a number, so the row is picked by cod_fac.
    void show(qint64 code) {
        search(0, QString::number(count(db(), "SELECT numfact FROM factura WHERE cod_fac = :c",
                                        {{"c", code}})));
        for (int r = 0; r < f->rowsShown().size(); ++r)
            if (f->rowsShown()[r].value("cod_fac").toLongLong() == code) d().clickRow("list1", r);
        // Stops the helper when the invoice was not listed, for instance one of another year:
        // without a click on a row the screen stays in Searching.
        ASSERT_EQ(f->state(), State::Shown);
    }
    // Page 0 is "Principal" and page 1 holds the notes, with the candidates in list2 and the
    // attached ones in grdAlbaranes.
    void toPage(int i) { d().find<QTabWidget>("tabPaginas")->setCurrentIndex(i); }
    // Emits the signal itself instead of sending mouse events, so no single click comes along with
    // it; a single click has a meaning of its own in this grid.
    void doubleClickAttached(int row) {
        auto* g = table("grdAlbaranes");
        emit g->doubleClicked(g->model()->index(row, 0));
    }
    std::unique_ptr<FrmFacturar> f;
};

// Follows one invoice from the number previewed in series A to the saved C 17, with one of its two
// notes struck before the save.
TEST_F(FrmFacturarTest, NewInvoiceTakesTheCustomersSeriesAttachesNotesAndSaves) {
    deliveryNote(1, 8, today, 10000);
    deliveryNote(2, 8, today, 5000);
    make();
    d().click("cmdNuevo");
    EXPECT_EQ(f->state(), State::New);
    EXPECT_EQ(d().text("txtFactura"), "1"); // counter A previewed
    EXPECT_EQ(d().find<QComboBox>("cboSerie")->currentText(), "A");
    EXPECT_EQ(d().text("txtFechaF"), "04/03/2026");
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "CONTADO");
    EXPECT_EQ(d().find<QLabel>("lblIva")->text(), "21");
    EXPECT_EQ(QApplication::focusWidget(), d().find("txtDni"));
    // enabledOf keeps only the names that are enabled. The series box is open just while the
    // invoice is new: it is off again after the save below, and also when a stored invoice is
    // modified.
    EXPECT_EQ(d().enabledOf({"cmdNuevo", "cmdModificar", "cmdAceptar", "cmdCancelar", "cmdBorrar",
                             "cmdSalir", "cboSerie", "list1"}),
              (QStringList{"cmdAceptar", "cmdCancelar", "cboSerie"}));

    // A DNI typed in part shows nothing and is dropped on leaving; the whole one is taken.
    d().type("txtDni", "8000");
    EXPECT_EQ(d().text("txtNombre"), "");
    d().leave("txtDni");
    EXPECT_EQ(d().text("txtDni"), "");
    d().type("txtDni", "8000000X");
    EXPECT_EQ(d().text("txtNombre"), "LOPEZ");
    d().leave("txtDni");
    // Leaving the box with a whole DNI takes the customer's series, and the number shown follows
    // it from A's 1 to C's 17. It is still a preview: the counter moves at the save.
    EXPECT_EQ(d().find<QComboBox>("cboSerie")->currentText(), "C");
    EXPECT_EQ(d().text("txtFactura"), "17");

    // The author from the user picker.
    ScreenDouble users("frmusuarios");
    // The double answers the picker with key 3, and the user's row exists before the click. The
    // codusu checked after the save shows that this choice, not the logged-in user 1, is stored.
    users.answers = {3};
    insertRow(db(), "usuarios", {{"cod_dep", 3}, {"nombre", "X"}});
    d().click("cmdUsuarios");

    toPage(1);
    d().type("txtDesde", "01/03/2026");
    ASSERT_EQ(table("list2")->rowCount(), 2);
    EXPECT_EQ(cell("list2", 0, 0), "101");
    d().clickRow("list2", 0);
    d().clickRow("list2", 0); // the same note again: attached once
    // Searching by number replaces the search by date, so row 0 is now note 102, the second one.
    d().type("txtNumAlbaran", "102");
    d().clickRow("list2", 0);
    ASSERT_EQ(table("grdAlbaranes")->rowCount(), 2);
    // The number typed has emptied the date box, and after the click on the row the number box is
    // back at 0.
    EXPECT_EQ(d().text("txtDesde"), "");
    EXPECT_EQ(d().text("txtNumAlbaran"), "0");
    // 150,00 at the invoice's 21 %, whatever the notes' 16 %
    EXPECT_EQ(d().text("txtIva"), "31,50 €");
    EXPECT_EQ(d().text("txtTotal"), "181,50 €");
    // A double click strikes an attached note: the row stays, in red, but no longer counts.
    // Without the 50,00 of note 2 there remain 100,00 and 21,00 of VAT.
    doubleClickAttached(1);
    EXPECT_EQ(d().text("txtTotal"), "121,00 €");
    EXPECT_EQ(table("grdAlbaranes")->item(1, 0)->background().color(), QColor(255, 0, 0));

    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    const Row saved = first(db(), "SELECT * FROM factura WHERE deleted = 0");
    EXPECT_EQ(saved.value("serie").toString(), "C");
    EXPECT_EQ(saved.value("numfact").toLongLong(), 17);
    EXPECT_EQ(saved.value("codusu").toLongLong(), 3);
    EXPECT_EQ(saved.value("total").toLongLong(), 12100);
    EXPECT_EQ(counter(db(), "C"), 18);
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "COBRADO");
    // A struck note is not invoiced: it is still pending, and below its row is gone from the grid,
    // which holds only note 1.
    EXPECT_EQ(note(db(), 2).value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(d().find<QAbstractItemView>("list1")->model()->rowCount(), 1);
    EXPECT_EQ(table("grdAlbaranes")->rowCount(), 1);
    EXPECT_EQ(d().enabledOf({"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdSalir", "cboSerie"}),
              (QStringList{"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdSalir"}));
}

// Of the four documents only notes 1 and 2 may ever be offered to customer 5; the ticket and the
// note of customer 8 are there to be left out.
TEST_F(FrmFacturarTest, CandidateSearchNeedsTheCustomerAndTheLastCriterionWins) {
    deliveryNote(1, 5, QDate(2026, 3, 1), 1000);
    deliveryNote(2, 5, today, 2000);
    deliveryNote(3, 5, today, 3000, 9); // a counter ticket of the customer
    deliveryNote(4, 8, today, 4000);    // another customer's
    make();
    d().click("cmdNuevo");
    toPage(1);
    // Entering the box and every change (the 0 rubbed out, two digits): the warning, and
    // nothing searched.
    d().type("txtNumAlbaran", "12");
    EXPECT_EQ(d().messages(),
              QStringList(4, "Seleccione un Cliente para la realización de la Factura"));
    EXPECT_EQ(table("list2")->rowCount(), 0);
    d().click("cmdDesde"); // the calendar button checks first, too
    EXPECT_EQ(d().messages().size(), 5);

    toPage(0);
    ScreenDouble customers("frmclientes"); // the picker, without "Nuevo"
    customers.answers = {5};
    d().click("cmdClientes");
    EXPECT_EQ(customers.modes(), QList<Screens::Mode>{Screens::Mode::PickerWithoutNew});
    EXPECT_EQ(d().text("txtDni"), "5000000X");
    toPage(1);
    d().type("txtNumAlbaran", "102");
    ASSERT_EQ(table("list2")->rowCount(), 1);
    EXPECT_EQ(cell("list2", 0, 0), "102");
    // A "from" date typed after the number: only the range counts.
    d().type("txtDesde", "01/03/2026");
    EXPECT_EQ(d().text("txtNumAlbaran"), "0");
    ASSERT_EQ(table("list2")->rowCount(), 2); // the ticket and customer 8's note never
    EXPECT_EQ(cell("list2", 1, 1), "B");
    // A calendar pick while the number box holds 25: number 0, the range listed.
    d().type("txtNumAlbaran", "25");
    // No note has the number 25, so the list is empty, and typing it has also emptied the date
    // typed before.
    EXPECT_EQ(table("list2")->rowCount(), 0);
    EXPECT_EQ(d().text("txtDesde"), "");
    takeToday();
    d().click("cmdDesde");
    EXPECT_EQ(d().text("txtDesde"), "04/03/2026");
    EXPECT_EQ(d().text("txtNumAlbaran"), "0");
    // Note 1 is of 1 March, before the day picked, so only note 2 is left of the two listed from 1
    // March on.
    ASSERT_EQ(table("list2")->rowCount(), 1);
    EXPECT_EQ(cell("list2", 0, 0), "102");
    // The candidates are cleared by showing "Principal".
    toPage(0);
    toPage(1);
    EXPECT_EQ(table("list2")->rowCount(), 0);
    // Still the five warnings from before the customer was chosen: none of the later searches
    // added one.
    EXPECT_EQ(d().messages().size(), 5);
}

// Three invoices are given the same number 7, two of 2026 and one of 2025, so a search by number
// has to bring two rows and leave out the one of the other year.
TEST_F(FrmFacturarTest, SearchOptionsListTheYearsInvoicesAndOnlyAClickSelects) {
    deliveryNote(1, 5, today, 10000);
    const qint64 a = invoice(5, {1}); // B 1
    run(db(), "UPDATE factura SET numfact = 7 WHERE cod_fac = :c", {{"c", a}});
    const qint64 b = invoice(8, {}); // C 17
    run(db(), "UPDATE factura SET numfact = 7 WHERE cod_fac = :c", {{"c", b}});
    const qint64 old = invoice(8, {}, QDate(2025, 6, 1));
    run(db(), "UPDATE factura SET numfact = 7 WHERE cod_fac = :c", {{"c", old}});
    make();
    // Names, DNIs and telephones match from their beginning: "GAR" finds GARCIA but "ARC" does
    // not, and "95" finds both telephones where "9543" finds only 954300400. A text that is no
    // number finds nothing under key 0.
    const struct {
        int key;
        QString text;
        int rows;
    } cases[] = {{0, "7", 2},    {0, "X", 0},    {2, "GAR", 1}, {2, "ARC", 0},
                 {3, "8000", 1}, {4, "9543", 1}, {4, "95", 2}};
    for (const auto& c : cases) {
        search(c.key, c.text);
        EXPECT_EQ(d().find<QAbstractItemView>("list1")->model()->rowCount(), c.rows)
            << c.key << " " << c.text.toStdString();
    }
    search(0, "7");
    EXPECT_EQ(cell("list1", 0, 0), "B");
    EXPECT_EQ(cell("list1", 1, 0), "C");
    // The first match is shown, but nothing is selected by a search.
    EXPECT_EQ(d().text("txtNombre"), "GARCIA");
    EXPECT_EQ(d().find<QLabel>("lblIva")->text(), "21");
    EXPECT_EQ(table("grdAlbaranes")->rowCount(), 1);
    // Modifying and deleting need an invoice chosen by a click; the match that a search brings up
    // is only displayed.
    EXPECT_TRUE(d().enabledOf({"cmdModificar", "cmdBorrar"}).isEmpty());
    d().clickRow("list1", 1, 5); // "Teléfono" selects nothing
    EXPECT_EQ(f->state(), State::Searching);
    d().clickRow("list1", 1, 3);
    EXPECT_EQ(f->state(), State::Shown);
    EXPECT_EQ(f->currentCode(), b);
    EXPECT_EQ(d().enabledOf({"cmdModificar", "cmdBorrar"}),
              (QStringList{"cmdModificar", "cmdBorrar"}));

    // FECHA through the date picker (today).
    d().click("cmdBuscar");
    // Set up before the key is chosen, because choosing the date key is what opens the picker.
    takeToday();
    f->chooseKey(1);
    EXPECT_EQ(d().find<QAbstractItemView>("list1")->model()->rowCount(), 2);
}

// Works on invoice B 1. Taking another customer empties the notes on the screen, but the stored
// note stays COBRADO until Guardar and for good after Cancelar.
TEST_F(FrmFacturarTest, ModifyingKeepsSeriesAndReleasesNotesOnlyAtGuardar) {
    deliveryNote(1, 5, today, 10000);
    const qint64 code = invoice(5, {1});
    make();
    show(code);
    d().click("cmdModificar");
    EXPECT_FALSE(d().enabled("cboSerie"));
    d().typeAndLeave("txtDni", "8000000X");
    // Customer 8 has series C, yet the stored invoice keeps B and its number 1; only the payment
    // method follows the new customer.
    EXPECT_EQ(d().find<QComboBox>("cboSerie")->currentText(), "B");
    EXPECT_EQ(d().text("txtFactura"), "1");
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "CONTADO");
    EXPECT_EQ(table("grdAlbaranes")->rowCount(), 0);
    EXPECT_EQ(d().text("txtTotal"), "0,00 €");
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "COBRADO");

    // The former customer again: the warning, and no customer, which Guardar refuses.
    d().typeAndLeave("txtDni", "5000000X");
    EXPECT_EQ(d().messages().last(), QString(CustomerInvoice::formerText));
    EXPECT_EQ(d().text("txtDni"), "");
    d().click("cmdAceptar");
    EXPECT_EQ(d().messages().last(), "Introduzca algún cliente en la factura");
    EXPECT_EQ(f->state(), State::Changing);

    d().click("cmdCancelar");
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "COBRADO");
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM facturaa WHERE deleted = 0 AND borrar = 1"), 1);

    // Changed and saved: the note is released, series and number stay.
    show(code);
    d().click("cmdModificar");
    d().typeAndLeave("txtDni", "8000000X");
    d().click("cmdAceptar");
    EXPECT_EQ(f->state(), State::Shown);
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "PENDIENTE");
    const Row saved = first(db(), "SELECT * FROM factura WHERE cod_fac = :c", {{"c", code}});
    EXPECT_EQ(saved.value("codcli").toLongLong(), 8);
    EXPECT_EQ(saved.value("serie").toString(), "B");
    EXPECT_EQ(saved.value("numfact").toLongLong(), 1);
}

// The same click on a note is tried three times: with the invoice shown, while it is being
// changed, and in a screen opened from the sales one. Only the first may call the sales screen.
TEST_F(FrmFacturarTest, AnAttachedNoteOpensInTheSalesScreenUnlessOpenedFromIt) {
    deliveryNote(1, 5, today, 10000);
    const qint64 code = invoice(5, {1});
    ScreenDouble sales("frmventa");
    make();
    show(code);
    toPage(1);
    sales.onCall = [&](const Screens::Call&) {
        // Meanwhile the invoice changes elsewhere: it is read again afterwards.
        run(db(), "UPDATE factura SET observ = 'OTRA' WHERE cod_fac = :c", {{"c", code}});
    };
    d().clickRow("grdAlbaranes", 0, 6); // the total takes no click
    EXPECT_TRUE(sales.calls.isEmpty());
    d().clickRow("grdAlbaranes", 0, 0);
    ASSERT_EQ(sales.calls.size(), 1);
    EXPECT_EQ(sales.calls[0].mode, Screens::Mode::ShowOne);
    // The sales screen is given the note's cod_alb, not its printed number 101.
    EXPECT_EQ(sales.calls[0].code, 1);
    EXPECT_EQ(d().text("txtObserv"), "OTRA");
    EXPECT_EQ(f->state(), State::Shown);

    // Editing, a click opens nothing.
    d().click("cmdModificar");
    d().clickRow("grdAlbaranes", 0, 0);
    EXPECT_EQ(sales.calls.size(), 1);
    d().click("cmdCancelar");

    // From the sales screen's "Ver Factura": shown alone, its notes not opened again.
    f.reset();
    // The first value is the invoice's key, so series and number stay empty; the second, true,
    // marks an opening from the sales screen.
    make({code, true, {}, 0});
    EXPECT_EQ(f->state(), State::Shown);
    toPage(1);
    d().clickRow("grdAlbaranes", 0, 0);
    EXPECT_EQ(sales.calls.size(), 1);
}

// The screen finds its invoice by key or, with key 0, by series and number. A pending invoice may
// be modified, a collected one may only be looked at, and one not found leaves code 0 with just
// "Salir".
TEST_F(FrmFacturarTest, ShowOneByKeyOrNumberAndSeries) {
    deliveryNote(1, 5, today, 10000);
    const qint64 pending = invoice(5, {1}); // B 1
    const qint64 paid = invoice(8, {});     // C 17, total 0: COBRADO
    const struct {
        FrmFacturar::Opening o;
        qint64 shown;
        QStringList enabled;
    } cases[] = {
        {{pending, false, {}, 0}, pending, {"cmdModificar", "cmdSalir"}},
        {{paid, false, {}, 0}, paid, {"cmdSalir"}},
        {{0, true, "B", 1}, pending, {"cmdModificar", "cmdSalir"}},
        {{0, true, "C", 1}, 0, {"cmdSalir"}}, // no such number in that series
    };
    for (const auto& c : cases) {
        make(c.o);
        EXPECT_EQ(f->currentCode(), c.shown);
        EXPECT_EQ(d().enabledOf({"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdSalir", "list1"}),
                  c.enabled);
        EXPECT_TRUE(d().find("cmdBuscar")->isHidden());
    }

    // Through the registry, as the sales screen's "Ver Factura" calls it; Cancelar closes.
    bool closed = false;
    // Set up before the call, which returns only once the screen has closed; the checks therefore
    // run inside, while it is open.
    whenUp<FrmFacturar>([&](FrmFacturar* s) {
        EXPECT_EQ(s->currentCode(), pending);
        ScreenDriver(s, msgs.get()).click("cmdModificar");
        ScreenDriver(s, msgs.get()).click("cmdCancelar");
        closed = !s->isVisible();
        // Should Cancelar leave the screen open, it is closed here, so that the test fails at the
        // check below instead of waiting for ever.
        if (!closed) s->done(0);
    });
    // Leaves no other FrmFacturar alive, so the function above gets the one that the registry
    // opens.
    f.reset();
    Screens::call("frmfacturar", nullptr, {Screens::Mode::ShowOne, "VALABARAN", pending});
    EXPECT_TRUE(closed);
}

// The first click is answered "No" and must change nothing; the second, answered "Yes", deletes
// the invoice.
TEST_F(FrmFacturarTest, EliminarAsksThenReleasesTheNotes) {
    deliveryNote(1, 5, today, 10000);
    const qint64 code = invoice(5, {1});
    make();
    show(code);
    d().click("cmdBorrar"); // "No"
    EXPECT_EQ(d().messages().last(), "¿Está seguro que desea eliminar la Factura Seleccionada?");
    EXPECT_EQ(msgs->shown.last().kind, Msg::Kind::WarningQuestion);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM factura WHERE deleted = 0"), 1);
    d().answer(true);
    d().click("cmdBorrar");
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM factura WHERE deleted = 0"), 0);
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "PENDIENTE");
    // Releasing a note undoes both marks of the invoice: its state is pending again and codfact no
    // longer points to a row.
    EXPECT_EQ(note(db(), 1).value("codfact").toLongLong(), 0);
}
