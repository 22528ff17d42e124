/*
 * Drives the supplier invoice screen through its widgets and compares what it shows with what the
 * database holds. The set-up stores two suppliers and three delivery notes with known amounts, and
 * every expected total is worked out from those. A test builds the form with make(), then either
 * starts a new invoice, opens a stored one through the search, or gives the form a mode and a code
 * to show. Orders are read again from the database after a command, which tells a change on screen
 * from one that was saved.
 */
#include "core/clock.h"
#include "core/globals.h"
#include "purchasing/frmfacturarp.h"
#include "purchasing/supplierinvoice.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "support/screendriver.h"
#include "ui/linemodel.h"
#include "ui/messages.h"
#include "ui/recordlink.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using velmor::test::ScreenDriver;
using State = DocumentForm::State;
using Mode = FrmFacturarp::Mode;

namespace {

Row order(QSqlDatabase db, qint64 code) {
    return first(db, "SELECT * FROM pedido WHERE cod_pedido = :c", {{"c", code}});
}

} // namespace

// The two grid pointers belong to the form in `f`. They are valid only after make() and until the
// next make() or TearDown, so a test must not keep a copy across forms.
class FrmFacturarpTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        // The same year goes into the global "EJER" and into day(), so the notes and invoices made
        // here fall in the year the screen works with.
        year = Clock::today().year();
        G().setNum("EJER", year);
        // Rates are held in hundredths of a percent: 2100 is 21 %. The notes are drawn up at 1600,
        // so an invoice total shows which of the two rates was applied.
        run(libres(), "UPDATE empresa SET iva = 2100");
        insertRow(db(), "fpago", {{"nombre", "TRANSFERENCIA"}});
        supplier(3, "RECAMBIOS SUR", "B1234567", "TRANSFERENCIA");
        supplier(4, "PINTURAS NORTE", "B7654321", "CONTADO");
        // Two notes of supplier 3 drawn up at 16 %, one of supplier 4.
        deliveryNote(1, 3, day(1), 10000, 1000);
        deliveryNote(2, 3, day(10), 5000);
        deliveryNote(3, 4, day(1), 3000);
    }
    void TearDown() override {
        // The form goes first, so it no longer exists when the base class takes down what it was
        // working on.
        f.reset();
        DataFolderTest::TearDown();
    }
    QDate day(int d) const { return QDate(year, 1, d); }
    void supplier(qint64 code, const QString& nombre, const QString& nif, const QString& fpago) {
        insertRow(db(), "proveedor",
                  {{"co_proveedor", code},
                   {"nombre", nombre},
                   {"nif", nif},
                   {"telefono1", "95500000" + QString::number(code)},
                   {"fpago", fpago}});
    }
    void deliveryNote(qint64 code, qint64 supplier, const QDate& date, qint64 subtotal,
                      qint64 descuento = 0) {
        // Amounts are whole cents. Note 1 has 10000 − 1000 = 9000 as base, 1440 of VAT and 10440
        // in total. The 16 in the sums below must stay in step with the 1600 stored as "iv".
        const qint64 base = subtotal - descuento;
        insertRow(db(), "pedido",
                  {{"cod_pedido", code},
                   {"albaran", 500 + code},
                   {"fecha", date.toString(Qt::ISODate)},
                   {"cod_pro", supplier},
                   {"iv", 1600},
                   {"subtotal", subtotal},
                   {"descuento", descuento},
                   {"base", base},
                   {"iva", base * 16 / 100},
                   {"total", base + base * 16 / 100}});
    }
    // An invoice of supplier 3 holding both of its notes, stored.
    qint64 stored(const QString& number = "A1-7") {
        // This goes round the screen and saves straight through SupplierInvoice, so a test can
        // begin with an invoice that no form has touched. It needs the supplier's notes to be
        // still free, since it attaches whatever candidates() returns.
        Document d = SupplierInvoice::fresh(libres(), 1, day(20));
        SupplierInvoice::takeSupplier(
            d, first(db(), "SELECT * FROM proveedor WHERE co_proveedor = 3"), 0);
        d.header["numfact"] = number;
        for (const Row& c : SupplierInvoice::candidates(db(), 3, {}))
            SupplierInvoice::attach(d, c);
        return SupplierInvoice::save(db(), d);
    }
    void make(Mode mode = Mode::Normal, qint64 code = 0) {
        // The new form is built before the assignment destroys the former one, so for a moment
        // both exist. The grids are looked up afterwards because those of the former form are
        // gone.
        f = std::make_unique<FrmFacturarp>(nullptr, mode, code);
        f->show();
        notes = d().find<QTableWidget>("grdAlbaranes");
        candidates = d().find<QTableWidget>("list2");
    }
    // A driver is made on each call, so it works on the form `f` holds at that moment, even after
    // another make().
    ScreenDriver d() const { return ScreenDriver(f.get(), msgs.get()); }
    // A NIF typed and the box left (the look-up that leaving it runs).
    void nif(const QString& text) {
        d().type("txtNif", text);
        d().find<RecordLink>("pnlProveedor")->lookup();
    }
    void page(int i) { d().find<QTabWidget>("tabPaginas")->setCurrentIndex(i); }
    // Needs a form on which the search is available. A failed ASSERT leaves only this helper and
    // not the test that called it, so the steps after it still run.
    void open(const QString& number) {
        d().click("cmdBuscar");
        ASSERT_TRUE(d().choose("cboBuscar", "FACTURA"));
        d().type("txtBuscar", number);
        d().clickRow("list1", 0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    // Subtotal / Descuento / Base / Iva / TOTAL as shown.
    QStringList amounts() {
        QStringList out;
        for (const char* n : {"txtSubtotal", "txtDescuento", "txtBase", "txtIva", "txtTotal"})
            out << d().text(n);
        return out;
    }
    // Reads the displayed text through the model, which lets the same helper serve the table
    // widgets and the "list1" view.
    QStringList column(QAbstractItemView* t, int col = 0) {
        QStringList out;
        for (int r = 0; r < t->model()->rowCount(); ++r)
            out << t->model()->index(r, col).data().toString();
        return out;
    }
    // Only the first cell of the row is looked at; its background stands for the whole row.
    bool struck(int row) {
        return notes->item(row, 0)->background().color() == LineModel::struckColor;
    }

    qint64 year = 0;
    std::unique_ptr<FrmFacturarp> f;
    QTableWidget* notes = nullptr;
    QTableWidget* candidates = nullptr;
};

TEST_F(FrmFacturarpTest, TheNotesFoundByNumberOrDatesAreAttachedStruckAndTotalled) {
    make();
    d().click("cmdNuevo");
    ASSERT_EQ(f->state(), State::New);
    d().type("txtFactura", "a-117");
    nif("B1234567");
    EXPECT_EQ(d().text("txtNombre"), "RECAMBIOS SUR");
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "TRANSFERENCIA");
    page(1);

    // The number, then a from date: the date range is then the only criterion.
    d().type("txtNumAlbaran", "502");
    EXPECT_EQ(column(candidates), QStringList{"502"});
    EXPECT_FALSE(QDate::fromString(d().text("txtDesde"), "dd/MM/yyyy").isValid());
    // The range starts on the 2nd, so note 501 of the 1st falls outside it and 502 of the 10th
    // stays. The number box going back to 0 shows that the number no longer takes part.
    d().type("txtDesde", "02/01/" + QString::number(year));
    EXPECT_EQ(d().text("txtNumAlbaran"), "0");
    EXPECT_EQ(column(candidates), QStringList{"502"});
    // Only the day typed: an open bound, every free note of the supplier.
    d().type("txtDesde", "01");
    // Note 503 is just as free but belongs to supplier 4, so it must not appear.
    EXPECT_EQ(column(candidates), (QStringList{"501", "502"}));
    EXPECT_EQ(column(candidates, 3), (QStringList{"10,00 €", "0,00 €"}));

    // Attaching a note does not take it off the list: row 0 is still note 501 at the third click,
    // which is what makes the repeated attachment possible.
    d().clickRow("list2", 0);
    d().clickRow("list2", 1);
    d().clickRow("list2", 0); // attached already: counts once
    EXPECT_EQ(column(notes), (QStringList{"501", "502"}));
    EXPECT_EQ(d().text("txtNumAlbaran"), "0");
    // 100,00 + 50,00 gives 150,00; less the 10,00 discount of note 501 the base is 140,00; 21 % of
    // it is 29,40 and the total 169,40. At the notes' own 16 % the VAT would be 22,40.
    EXPECT_EQ(amounts(), (QStringList{"150,00 €", "10,00 €", "140,00 €", "29,40 €", "169,40 €"}));
    EXPECT_EQ(d().find<QLineEdit>("txtPorPagar")->text(), "169,40 €");

    // Struck and restored: every amount follows at once.
    emit notes->doubleClicked(notes->model()->index(0, 0));
    EXPECT_TRUE(struck(0));
    EXPECT_FALSE(struck(1));
    // With note 501 struck its discount goes too: 50,00 − 0,00 leaves a base of 50,00, with 10,50
    // of VAT and 60,50 in total.
    EXPECT_EQ(amounts(), (QStringList{"50,00 €", "0,00 €", "50,00 €", "10,50 €", "60,50 €"}));
    emit notes->doubleClicked(notes->model()->index(0, 0));
    EXPECT_FALSE(struck(0));
    EXPECT_EQ(d().text("txtTotal"), "169,40 €");
    // Leaving for "Principal" empties the search.
    page(0);
    EXPECT_EQ(candidates->rowCount(), 0);

    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
    // The number was typed as "a-117"; it reaches the order in capitals.
    EXPECT_EQ(order(db(), 1).value("codfact").toString(), "A-117");
    EXPECT_EQ(order(db(), 2).value("estado").toString(), "C");
    EXPECT_EQ(d().text("txtTotal"), "169,40 €");
    EXPECT_EQ(column(d().find<QAbstractItemView>("list1")), QStringList{"A-117"});
    // A double click outside editing strikes nothing.
    emit notes->doubleClicked(notes->model()->index(0, 0));
    EXPECT_FALSE(struck(0));
}

TEST_F(FrmFacturarpTest, NoSupplierNoSearchAndAnUnknownNifPutsTheSupplierBackSilently) {
    make();
    d().click("cmdNuevo");
    page(1);
    d().type("txtNumAlbaran", "5");
    ASSERT_FALSE(msgs->texts().isEmpty());
    // Filtering the messages by the text must give back the same list, so no other message was
    // shown. The number of messages is left open, as typing may raise more than one.
    EXPECT_EQ(msgs->texts().filter("Seleccione un Proveedor para la realización de la Factura"),
              msgs->texts());
    EXPECT_EQ(candidates->rowCount(), 0);
    // The count is taken here because the typing above has already left messages; the button must
    // add exactly one.
    const qsizetype shown = msgs->texts().size();
    d().click("cmdDesde");
    EXPECT_EQ(msgs->texts().size(), shown + 1);

    page(0);
    nif("B1234567");
    // Clears the refusals of the notes page; otherwise the check for silence after the unknown NIF
    // would fail on them.
    msgs->shown.clear();
    nif("X0000000");
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(d().text("txtNif"), "B1234567");
    EXPECT_EQ(d().text("txtNombre"), "RECAMBIOS SUR");
    // The document is checked besides the boxes: a box put back over a header without its supplier
    // would save the wrong thing.
    EXPECT_EQ(f->document().header.value("codprov").toLongLong(), 3);
    // Guardar's refusals come in order: the number, then the notes.
    d().click("cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), "Introduzca el número de la factura");
    d().type("txtFactura", "F1");
    d().click("cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), "Introduzca algún albarán en la factura");
    EXPECT_EQ(f->state(), State::New);
}

TEST_F(FrmFacturarpTest, AnotherSupplierEmptiesTheNotesAndTheFormerOneIsRefusedWhileModifying) {
    ScreenDouble picker("frmproveedor");
    make();
    d().click("cmdNuevo");
    d().type("txtFactura", "F1");
    nif("B1234567");
    page(1);
    d().type("txtNumAlbaran", "501");
    d().clickRow("list2", 0);
    page(0);
    // Set to something other than the supplier's own method, so that finding TRANSFERENCIA again
    // proves the picker applied it.
    d().find<QComboBox>("cboFpago")->setCurrentText("CONTADO");

    // The same supplier through the picker (which offers no "Nuevo"): notes kept, its payment
    // method again.
    picker.answers = {3};
    d().click("cmdProveedores");
    EXPECT_EQ(picker.modes(), QList<Screens::Mode>{Screens::Mode::PickerWithoutNew});
    EXPECT_EQ(notes->rowCount(), 1);
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "TRANSFERENCIA");

    // Another supplier on a new invoice: no notes, every amount 0, its payment method.
    nif("B7654321");
    EXPECT_EQ(notes->rowCount(), 0);
    EXPECT_EQ(amounts(), (QStringList{"0,00 €", "0,00 €", "0,00 €", "0,00 €", "0,00 €"}));
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "CONTADO");
    // The invoice is dropped without saving, so both notes of supplier 3 are still free for
    // stored() to attach.
    d().click("cmdCancelar");

    // A saved invoice modified: another supplier, then the former one again.
    stored();
    // The search takes the beginning of a number: "A1" finds "A1-7".
    open("A1");
    d().click("cmdModificar");
    ASSERT_EQ(f->state(), State::Changing);
    EXPECT_TRUE(d().find<QLineEdit>("txtFactura")->isReadOnly());
    nif("B7654321");
    EXPECT_EQ(notes->rowCount(), 0);
    EXPECT_EQ(order(db(), 1).value("estado").toString(), "C"); // released by Guardar only
    msgs->shown.clear();
    nif("B1234567");
    EXPECT_EQ(msgs->texts(), QStringList{SupplierInvoice::formerText});
    // Unlike an unknown NIF, which brings the previous supplier back, the refused former supplier
    // leaves the invoice with none. The payment method stays as supplier 4 set it.
    EXPECT_EQ(d().text("txtNif"), "");
    EXPECT_EQ(d().text("txtNombre"), "");
    EXPECT_EQ(f->document().header.value("codprov").toLongLong(), 0);
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "CONTADO");
    d().click("cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), "Introduzca algún proveedor en la factura");
    d().click("cmdCancelar");
    // The form had dropped both notes, yet the orders are still invoiced: cancelling leaves the
    // stored invoice and its orders as they were.
    EXPECT_EQ(order(db(), 1).value("estado").toString(), "C");
    EXPECT_EQ(order(db(), 2).value("estado").toString(), "C");
}

TEST_F(FrmFacturarpTest, ANoteOpensItsOrderOnlyWhileBrowsingAndNotFromTheOrderScreen) {
    ScreenDouble orders("frmpedido");
    const qint64 code = stored();
    // Each mode with the number of times the order screen is expected to open on one click.
    const struct {
        Mode mode;
        qint64 calls;
    } cases[] = {{Mode::Normal, 1}, {Mode::ShowOne, 1}, {Mode::FromOrder, 0}};
    for (const auto& c : cases) {
        orders.calls.clear();
        make(c.mode, code);
        // The other two modes show the invoice from the code given to make(); the normal one has
        // to find it by searching.
        if (c.mode == Mode::Normal) open("A1-7");
        ASSERT_EQ(notes->rowCount(), 2);
        d().clickRow("grdAlbaranes", 1);
        // Stops here on a wrong count, since the checks below index the first call and would read
        // past an empty list.
        ASSERT_EQ(orders.calls.size(), c.calls) << int(c.mode);
        if (c.calls) {
            EXPECT_EQ(orders.calls[0].mode, Screens::Mode::ShowOne);
            // The second row is note 502, whose order code is 2; the screen is opened by the
            // order's code and not by the note number.
            EXPECT_EQ(orders.calls[0].code, 2);
        }
    }
    // While editing a click opens nothing.
    make();
    open("A1-7");
    orders.calls.clear();
    d().click("cmdModificar");
    d().clickRow("grdAlbaranes", 0);
    EXPECT_TRUE(orders.calls.isEmpty());
}

TEST_F(FrmFacturarpTest, SearchListsTheYearsInvoicesAndShowOneModesLimitTheCommands) {
    const qint64 a = stored("A1-7");
    deliveryNote(4, 4, day(2), 1000);
    Document other = SupplierInvoice::fresh(libres(), 1, day(3));
    SupplierInvoice::takeSupplier(other,
                                  first(db(), "SELECT * FROM proveedor WHERE co_proveedor = 4"), 0);
    // Contains "A1" but does not begin with it, so the search below must leave it out.
    other.header["numfact"] = "BA1";
    for (const Row& c : SupplierInvoice::candidates(db(), 4, {}))
        SupplierInvoice::attach(other, c);
    SupplierInvoice::save(db(), other);

    make();
    d().click("cmdBuscar");
    ASSERT_TRUE(d().choose("cboBuscar", "FACTURA"));
    d().type("txtBuscar", "A1");
    EXPECT_EQ(column(d().find<QAbstractItemView>("list1")), QStringList{"A1-7"});
    EXPECT_EQ(d().text("txtNif"), "B1234567"); // the first found is shown
    // Showing the first match is not choosing it: the commands wait for a click on the list.
    EXPECT_FALSE(d().enabled("cmdModificar"));
    d().clickRow("list1", 0);
    EXPECT_TRUE(d().enabled("cmdModificar"));
    EXPECT_TRUE(d().enabled("cmdBorrar"));

    // Alone on one invoice: no search, no new one, no delete; Modificar while it is pending.
    const struct {
        const char* estado;
        bool modificar;
    } cases[] = {{"PENDIENTE", true}, {"PAGADO", false}};
    for (const auto& c : cases) {
        // The state is written straight to the table before the form is made, so the form meets it
        // on loading. Both rounds use the same invoice.
        run(db(), "UPDATE facturap SET estado = :e WHERE cod_fac = :c",
            {{"e", c.estado}, {"c", a}});
        make(Mode::ShowOne, a);
        EXPECT_EQ(f->state(), State::Shown);
        EXPECT_EQ(d().text("txtFactura"), "A1-7");
        EXPECT_FALSE(d().shown("cmdBuscar"));
        EXPECT_FALSE(d().enabled("cmdNuevo"));
        EXPECT_FALSE(d().enabled("cmdBorrar"));
        EXPECT_FALSE(d().enabled("list1"));
        EXPECT_TRUE(d().enabled("cmdVista"));
        EXPECT_EQ(d().enabled("cmdModificar"), c.modificar) << c.estado;
    }
}
