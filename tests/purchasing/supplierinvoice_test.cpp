/*
 * Exercises the life of a supplier invoice against a test database: notes are picked, totalled,
 * saved, changed, deleted and searched. Delivery notes are rows of pedido; candidates offers the
 * free ones, attach puts them in a Document held in memory, and save writes the invoice, its
 * facturaap links and the marks on the orders. Until save runs, the database keeps its former
 * state, so the tests check the Document and the tables separately. Amounts are whole cents and
 * VAT rates hundredths of a percent, so 2100 means 21 %.
 */
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "purchasing/supplierinvoiceviews.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

qint64 count(QSqlDatabase db, const QString& sql, const QVariantMap& p = {}) {
    return scalar(db, sql, p).toLongLong();
}

// Reads the row again at each call, so the expectations see what a save or remove stored and not
// what the Document holds.
Row order(QSqlDatabase db, qint64 code) {
    return first(db, "SELECT * FROM pedido WHERE cod_pedido = :c", {{"c", code}});
}

// Keeps the order of the rows, so comparing with a list checks the sorting as well as the
// contents.
QList<qint64> codes(const Rows& rs, const char* column = "cod_pedido") {
    QList<qint64> out;
    for (const Row& r : rs)
        out << r.value(column).toLongLong();
    return out;
}

// A fixed date: the stored text "2026-03-04" can be expected without depending on the clock.
const QDate today(2026, 3, 4);

} // namespace

class SupplierInvoiceTest : public DataFolderTest {
protected:
    // The base set-up goes first because the lines after it already use libres() and db(). The
    // company rate of 21 % differs on purpose from the 16 % of the notes, so a total worked out
    // with the wrong rate shows up. The two suppliers differ in payment method, which makes a
    // change of supplier visible.
    void SetUp() override {
        DataFolderTest::SetUp();
        run(libres(), "UPDATE empresa SET iva = 2100");
        supplier(3, "RECAMBIOS SUR", "B1234567", "TRANSFERENCIA");
        supplier(4, "PINTURAS NORTE", "B7654321", "CONTADO");
    }
    void supplier(qint64 code, const QString& nombre, const QString& nif, const QString& fpago) {
        insertRow(db(), "proveedor",
                  {{"co_proveedor", code},
                   {"nombre", nombre},
                   {"nif", nif},
                   {"telefono1", "95500000" + QString::number(code)},
                   {"fpago", fpago}});
    }
    // A supplier delivery note (an order with note number 500 + code), VAT at 16 %.
    void deliveryNote(qint64 code, qint64 supplier, const QDate& date, qint64 subtotal,
                      qint64 descuento = 0, qint64 albaran = -1) {
        // With subtotal 10000 and descuento 1000 the base is 9000, the VAT 9000 * 16 / 100 = 1440
        // and the total 10440. The division is between integers and drops any fraction of a cent.
        const qint64 base = subtotal - descuento;
        // A negative albaran asks for the default number, so note 2 gets 502; a 0 is stored as it
        // is and stands for an order without a note.
        insertRow(db(), "pedido",
                  {{"cod_pedido", code},
                   {"albaran", albaran < 0 ? 500 + code : albaran},
                   {"fecha", date.toString(Qt::ISODate)},
                   {"cod_pro", supplier},
                   {"iv", 1600},
                   {"subtotal", subtotal},
                   {"descuento", descuento},
                   {"base", base},
                   {"iva", base * 16 / 100},
                   {"total", base + base * 16 / 100}});
    }
    Row supplierRow(qint64 code) {
        return first(db(), "SELECT * FROM proveedor WHERE co_proveedor = :c", {{"c", code}});
    }
    // Gives an unsaved invoice with supplier and number but no notes, which is not yet enough to
    // save. The 0 passed to takeSupplier says that there is no former supplier to compare with.
    Document invoiceFor(qint64 supplier, const QString& number = "F-1") {
        Document d = SupplierInvoice::fresh(libres(), 1, today);
        SupplierInvoice::takeSupplier(d, supplierRow(supplier), 0);
        d.header["numfact"] = number;
        return d;
    }
    // An empty search sets no dates and no number, so this gives all the notes of the supplier
    // that are still free.
    Rows all(qint64 supplier) { return SupplierInvoice::candidates(db(), supplier, {}); }
    // The expected values go in the order of the names below, and there must be five of them,
    // since the loop indexes the list by field.
    void expectAmounts(const Document& d, const QList<qint64>& expected) {
        const QStringList f{"subtotal", "descuento", "base", "iva", "total"};
        for (int i = 0; i < f.size(); ++i)
            EXPECT_EQ(d.header.value(f[i]).toLongLong(), expected[i]) << f[i].toStdString();
    }
};

TEST_F(SupplierInvoiceTest, ANewInvoiceCarriesItsDefaults) {
    const Document d = SupplierInvoice::fresh(libres(), 4, today);
    EXPECT_EQ(d.header.value("codusu").toLongLong(), 4);
    EXPECT_EQ(d.header.value("fecha").toString(), "2026-03-04");
    EXPECT_EQ(d.header.value("fpago").toString(), "CONTADO");
    // The rate SetUp wrote in empresa.
    EXPECT_EQ(d.header.value("iv").toLongLong(), 2100);
    EXPECT_EQ(d.header.value("codprov").toLongLong(), 0);
    EXPECT_TRUE(SupplierInvoice::isNew(d));
}

TEST_F(SupplierInvoiceTest, TotalsApplyTheInvoicesOwnVatToTheActiveNotesAndFollowStrikes) {
    deliveryNote(1, 3, today, 10000, 1000); // drawn up at 16 %
    deliveryNote(2, 3, today, 5000);
    Document d = invoiceFor(3);
    for (const Row& c : all(3))
        ASSERT_TRUE(SupplierInvoice::attach(d, c));
    // 10000 + 5000 = 15000, less 1000 is 14000; 21 % of that is 2940, which gives 16940.
    expectAmounts(d, {15000, 1000, 14000, 2940, 16940});
    EXPECT_EQ(SupplierInvoice::unpaid(d), 16940);

    SupplierInvoice::toggle(d, 0); // strike the first: 50,00 at 21 %
    expectAmounts(d, {5000, 0, 5000, 1050, 6050});
    SupplierInvoice::toggle(d, 1);
    expectAmounts(d, {0, 0, 0, 0, 0});
    // Striking keeps the line in the Document, so the same index brings it back and the amounts
    // return to the first ones.
    SupplierInvoice::toggle(d, 0); // restored
    SupplierInvoice::toggle(d, 1);
    expectAmounts(d, {15000, 1000, 14000, 2940, 16940});

    // Stored as shown; the links keep the notes' own VAT, which is never summed.
    SupplierInvoice::save(db(), d);
    expectAmounts(d, {15000, 1000, 14000, 2940, 16940});
    // 16 % of 9000 and of 5000, together 2240, against the 2940 of the invoice itself.
    EXPECT_EQ(count(db(), "SELECT SUM(iva) FROM facturaap"), 1440 + 800);
}

TEST_F(SupplierInvoiceTest, CandidatesAreTheSuppliersFreeDeliveryNotesByDatesOrNumber) {
    deliveryNote(1, 3, QDate(2026, 3, 1), 100);
    deliveryNote(2, 3, QDate(2026, 3, 10), 100);
    deliveryNote(3, 4, QDate(2026, 3, 1), 100);       // another supplier
    deliveryNote(4, 3, QDate(2026, 3, 1), 100, 0, 0); // an order without a note number
    deliveryNote(5, 3, QDate(2026, 3, 1), 100);
    // Marked by hand as an invoiced order, without any link in facturaap, so the state of the
    // order alone has to keep it out.
    run(db(), "UPDATE pedido SET estado = 'C', codfact = 'X' WHERE cod_pedido = 5");
    deliveryNote(6, 3, QDate(2026, 3, 1), 100);
    // The reverse case: the order is unmarked, but an active link (borrar 1) of another invoice
    // holds the note. A struck link (borrar 0) leaves note 7 free.
    insertRow(db(), "facturaap", {{"codfa", 77}, {"codped", 6}, {"borrar", 1}}); // held
    deliveryNote(7, 3, QDate(2026, 3, 1), 100);
    insertRow(db(), "facturaap", {{"codfa", 77}, {"codped", 7}, {"borrar", 0}}); // struck there
    deliveryNote(8, 3, QDate(2026, 3, 1), 100);
    run(db(), "UPDATE pedido SET deleted = 1 WHERE cod_pedido = 8");

    using S = SupplierInvoice::Search;
    // Notes 1 and 7 are of 1 March and note 2 of 10 March, so the expected 1, 7, 2 follows the
    // date and not the code. Both limits are included, and either may be left empty. Number 502
    // belongs to note 2, which is found even with dates that would exclude it.
    const struct {
        S search;
        QList<qint64> found;
    } cases[] = {
        {S{}, {1, 7, 2}},
        {S{QDate(2026, 3, 1), QDate(2026, 3, 1)}, {1, 7}},
        {S{QDate(2026, 3, 2), {}}, {2}},
        {S{{}, QDate(2026, 3, 9)}, {1, 7}},
        {S{{}, {}, 502}, {2}},
        {S{QDate(2026, 3, 1), QDate(2026, 3, 1), 502}, {2}}, // the number alone counts
        {S{{}, {}, 999}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(SupplierInvoice::candidates(db(), 3, c.search)), c.found)
            << c.search.from.toString().toStdString() << " " << c.search.number;
    // Code 0 means that no supplier is chosen, and the search must refuse instead of returning an
    // empty list. FAIL ends the test if nothing is thrown.
    try {
        SupplierInvoice::candidates(db(), 0, {});
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), "Seleccione un Proveedor para la realización de la Factura");
    }
}

TEST_F(SupplierInvoiceTest, ANoteIsAttachedOnceAndTheSaveMarksAndReleasesItsOrders) {
    deliveryNote(1, 3, today, 10000);
    deliveryNote(2, 3, today, 2000);
    // The spaces and the small letter are there to be tidied: the save turns this into "F-17", in
    // the Document and in the orders.
    Document d = invoiceFor(3, " f-17 ");
    const Rows c = all(3);
    ASSERT_TRUE(SupplierInvoice::attach(d, c[0]));
    // The second attempt is refused and adds nothing, as the subtotal of 10000 + 2000 below
    // confirms.
    EXPECT_FALSE(SupplierInvoice::attach(d, c[0]));
    ASSERT_TRUE(SupplierInvoice::attach(d, c[1]));
    EXPECT_EQ(SupplierInvoice::attached(d).size(), 2);
    EXPECT_EQ(d.header.value("subtotal").toLongLong(), 12000);

    // The save also updates the Document passed to it, so the expectations that follow read d
    // without loading the invoice again.
    const qint64 code = SupplierInvoice::save(db(), d);
    EXPECT_FALSE(SupplierInvoice::isNew(d));
    EXPECT_EQ(d.header.value("numfact").toString(), "F-17");
    EXPECT_EQ(d.header.value("estado").toString(), "PENDIENTE");
    for (qint64 n : {1, 2}) {
        EXPECT_EQ(order(db(), n).value("estado").toString(), "C");
        EXPECT_EQ(order(db(), n).value("codfact").toString(), "F-17");
        EXPECT_EQ(order(db(), n).value("fechfact").toString(), "2026-03-04");
    }
    EXPECT_TRUE(all(3).isEmpty());

    // Modified: strike note 2 (and try a new number: a saved invoice keeps its own).
    SupplierInvoice::toggle(d, 1);
    d.header["numfact"] = "OTRA";
    SupplierInvoice::save(db(), d);
    EXPECT_EQ(SupplierInvoice::attached(d).size(), 1);
    EXPECT_EQ(d.header.value("numfact").toString(), "F-17");
    // Releasing an order sets the state to N, the invoice number to the text "0" and the invoice
    // date to empty, which makes the note a candidate again.
    EXPECT_EQ(order(db(), 2).value("estado").toString(), "N");
    EXPECT_EQ(order(db(), 2).value("codfact").toString(), "0");
    EXPECT_EQ(order(db(), 2).value("fechfact").toString(), "");
    EXPECT_EQ(order(db(), 1).value("estado").toString(), "C");
    EXPECT_EQ(codes(all(3)), QList<qint64>{2});

    // Removing the invoice must also free the order it still held; note 2 was already free, so
    // both are offered afterwards.
    SupplierInvoice::remove(db(), code);
    EXPECT_EQ(order(db(), 1).value("estado").toString(), "N");
    EXPECT_EQ(all(3).size(), 2);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM facturaap WHERE deleted = 0"), 0);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM facturap WHERE deleted = 0"), 0);
}

// An invoice made from the order screen takes its key from the same table, facturap. It is then
// flagged as deleted, and the next key must still be one above it: counting only live rows would
// hand out the same key twice.
TEST_F(SupplierInvoiceTest, TheKeyFollowsTheOrderScreensInvoicesAndDeletedOnes) {
    deliveryNote(1, 3, today, 10000);
    deliveryNote(2, 3, today, 2000);
    const qint64 alone = PurchaseOrder::invoice(db(), 1, "UNO", today).invoice;
    run(db(), "UPDATE facturap SET deleted = 1 WHERE cod_fac = :c", {{"c", alone}});
    Document d = invoiceFor(3);
    SupplierInvoice::attach(d, all(3)[0]);
    EXPECT_EQ(SupplierInvoice::save(db(), d), alone + 1);
}

TEST_F(SupplierInvoiceTest, RefusalsInOrderStoreNothing) {
    deliveryNote(1, 3, today, 10000);
    deliveryNote(2, 3, today, 0);
    Document d = SupplierInvoice::fresh(libres(), 1, today);
    // Gives the text of the first refusal, or an empty string when the invoice can be saved.
    const auto text = [](const Document& x) {
        const auto r = SupplierInvoice::refusal(x);
        return r ? r->text.toStdString() : std::string();
    };
    EXPECT_EQ(text(d), "Introduzca algún proveedor en la factura");
    SupplierInvoice::takeSupplier(d, supplierRow(3), 0);
    // A number made only of spaces counts as missing.
    d.header["numfact"] = "   ";
    EXPECT_EQ(text(d), "Introduzca el número de la factura");
    d.header["numfact"] = "F-1";
    EXPECT_EQ(text(d), "Introduzca algún albarán en la factura");
    SupplierInvoice::attach(d, all(3)[1]); // a note of 0,00
    EXPECT_EQ(text(d), "Introduzca algún albarán en la factura");
    SupplierInvoice::attach(d, all(3)[0]);
    // Strikes the note of 10000 and leaves only the zero one active, so the invoice is refused
    // again.
    SupplierInvoice::toggle(d, 1);
    EXPECT_EQ(text(d), "Introduzca algún albarán en la factura");
    // The save makes the check itself and does not rely on the caller having asked refusal first;
    // the count below shows that it stored no header.
    EXPECT_THROW(SupplierInvoice::save(db(), d), StoreError);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM facturap"), 0);
    SupplierInvoice::toggle(d, 1);
    EXPECT_EQ(text(d), "");
}

TEST_F(SupplierInvoiceTest, ChangingTheSupplierDropsTheNotesAndTheReleaseWaitsForGuardar) {
    deliveryNote(1, 3, today, 10000);
    deliveryNote(2, 4, today, 3000);
    // A new invoice: another supplier empties notes and amounts and takes its payment method.
    Document fresh = invoiceFor(3);
    EXPECT_EQ(fresh.header.value("fpago").toString(), "TRANSFERENCIA");
    SupplierInvoice::attach(fresh, all(3)[0]);
    // Changed by hand, so that picking the same supplier again has something to reset.
    fresh.header["fpago"] = "CONTADO";
    using C = SupplierInvoice::SupplierChoice;
    // The same supplier picked again keeps the notes and resets the payment method.
    EXPECT_EQ(SupplierInvoice::takeSupplier(fresh, supplierRow(3), 0, true), C::Unchanged);
    EXPECT_EQ(SupplierInvoice::attached(fresh).size(), 1);
    EXPECT_EQ(fresh.header.value("fpago").toString(), "TRANSFERENCIA");
    EXPECT_EQ(SupplierInvoice::takeSupplier(fresh, supplierRow(4), 0), C::Changed);
    EXPECT_TRUE(SupplierInvoice::attached(fresh).isEmpty());
    // On an invoice never saved the lines are dropped altogether, not just struck, as there is
    // nothing stored to release.
    EXPECT_TRUE(fresh.of(SupplierInvoice::notes).isEmpty());
    expectAmounts(fresh, {0, 0, 0, 0, 0});
    EXPECT_EQ(fresh.header.value("fpago").toString(), "CONTADO");
    EXPECT_EQ(fresh.header.value("codprov").toLongLong(), 4);

    // A saved invoice with a payment, modified.
    Document d = invoiceFor(3);
    SupplierInvoice::attach(d, all(3)[0]);
    Line paid;
    paid.fields = {{"fecha", "2026-03-04"}, {"nombre", "CONTADO"}, {"precio", 1000}};
    d.of(SupplierInvoice::payments) << paid;
    d.header["pagado"] = 1000;
    const qint64 code = SupplierInvoice::save(db(), d);
    // Works on a copy, with 3 passed from here on as the supplier the invoice was saved with.
    Document m = d;
    EXPECT_EQ(SupplierInvoice::takeSupplier(m, supplierRow(4), 3), C::Changed);
    EXPECT_TRUE(SupplierInvoice::attached(m).isEmpty());
    // On a saved invoice the payment stays as an inactive line and no longer counts in pagado; its
    // row in pagop is purged by the later save.
    ASSERT_EQ(m.of(SupplierInvoice::payments).size(), 1);
    EXPECT_FALSE(m.of(SupplierInvoice::payments)[0].active);
    EXPECT_EQ(m.header.value("pagado").toLongLong(), 0);
    EXPECT_EQ(SupplierInvoice::unpaid(m), 0);
    EXPECT_EQ(order(db(), 1).value("estado").toString(), "C"); // Cancelar keeps it
    SupplierInvoice::attach(m, all(4)[0]);
    // Back to the supplier it had: the notice, no supplier, the payment method kept.
    EXPECT_EQ(SupplierInvoice::takeSupplier(m, supplierRow(3), 3), C::SameAsFormer);
    // Choosing the former supplier leaves the invoice with none, so refusal blocks the save until
    // another is taken.
    EXPECT_EQ(m.header.value("codprov").toLongLong(), 0);
    EXPECT_EQ(m.header.value("fpago").toString(), "CONTADO");
    EXPECT_TRUE(SupplierInvoice::attached(m).isEmpty());
    EXPECT_EQ(SupplierInvoice::refusal(m)->text, "Introduzca algún proveedor en la factura");

    // Another supplier and a note of its own: the save releases the first order and purges
    // the old links and the payment.
    SupplierInvoice::takeSupplier(m, supplierRow(4), 3);
    SupplierInvoice::attach(m, all(4)[0]);
    SupplierInvoice::save(db(), m);
    EXPECT_EQ(order(db(), 1).value("estado").toString(), "N");
    EXPECT_EQ(order(db(), 2).value("estado").toString(), "C");
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM facturaap WHERE deleted = 0"), 1);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM pagop WHERE deleted = 0"), 0);
    EXPECT_EQ(m.header.value("codprov").toLongLong(), 4);
    // 3000 plus 21 % (630): only the note of the new supplier counts.
    EXPECT_EQ(m.header.value("total").toLongLong(), 3630);
    // The save changed the existing invoice and kept its key.
    EXPECT_EQ(code, m.header.value("cod_fac").toLongLong());
}

TEST_F(SupplierInvoiceTest, PaidWhenThePaymentsMeetTheTotal) {
    deliveryNote(1, 3, today, 15000, 1000);
    deliveryNote(2, 3, today, 0);
    // The note gives 14000 + 2940 = 16940. Only the exact amount is PAGADO; paying less or more
    // leaves the invoice PENDIENTE.
    const struct {
        qint64 pagado;
        const char* estado;
    } cases[] = {{16940, "PAGADO"}, {10000, "PENDIENTE"}, {20000, "PENDIENTE"}};
    for (const auto& c : cases) {
        Document d = invoiceFor(3);
        SupplierInvoice::attach(d, all(3)[0]);
        d.header["pagado"] = c.pagado;
        const qint64 code = SupplierInvoice::save(db(), d);
        EXPECT_EQ(d.header.value("estado").toString(), c.estado) << c.pagado;
        // Frees the note, which the next round needs to find again as the first candidate.
        SupplierInvoice::remove(db(), code);
    }
}

TEST_F(SupplierInvoiceTest, ListSearchWithinTheWorkingYear) {
    deliveryNote(1, 3, today, 10000);
    deliveryNote(2, 4, today, 10000);
    deliveryNote(3, 3, QDate(2025, 6, 1), 10000);
    // Saves an invoice with one note, looked up by its number, 500 + code. The note must still be
    // free, or the [0] would index an empty list.
    const auto saved = [&](qint64 note, qint64 supplier, const QString& number, QDate date) {
        Document d = SupplierInvoice::fresh(libres(), 1, date);
        SupplierInvoice::takeSupplier(d, supplierRow(supplier), 0);
        d.header["numfact"] = number;
        SupplierInvoice::attach(
            d, SupplierInvoice::candidates(db(), supplier, {{}, {}, 500 + note})[0]);
        return SupplierInvoice::save(db(), d);
    };
    const qint64 a1 = saved(1, 3, "A1-7", today);
    const qint64 b = saved(2, 4, "BA1", today);
    // Its number also begins with A1, but its date is in 2025, so a search in 2026 must leave it
    // out.
    saved(3, 3, "A1-OLD", QDate(2025, 6, 1));
    using K = SupplierInvoiceViews::Key;
    // "A1" finds A1-7 but not BA1, so the number is matched from its start, and "a1" finds nothing
    // because case counts. A date must be complete: "4/3" finds nothing. The telephone ends in the
    // supplier code, so 955000004 is supplier 4.
    const struct {
        K key;
        QString text;
        QList<qint64> found;
    } cases[] = {
        {K::Factura, "A1", {a1}},          {K::Factura, "a1", {}},
        {K::Fecha, "04/03/2026", {a1, b}}, {K::Fecha, "4/3", {}},
        {K::Nombre, "PINTURAS", {b}},      {K::Nif, "B123", {a1}},
        {K::Telefono, "955000004", {b}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(SupplierInvoiceViews::search(db(), 2026, c.key, c.text), "cod_fac"),
                  c.found)
            << c.text.toStdString();
    EXPECT_EQ(SupplierInvoiceViews::one(db(), 2026, b).value(0).value("nombre").toString(),
              "PINTURAS NORTE");
    // The year also limits the lookup by key: the invoice exists but is of 2026.
    EXPECT_TRUE(SupplierInvoiceViews::one(db(), 2025, b).isEmpty());
}
