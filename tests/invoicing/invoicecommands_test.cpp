#include "core/series.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "invoicingfixture.h"

using namespace velmor;

namespace {

Decimal euros(qint64 cents) { return Decimal::fromStored(cents, 2); }

} // namespace

class InvoiceCommandsTest : public test::InvoicingTest {};

// The number comes from the counter of the series as it stands at the save; the key counts
// the deleted invoices that the exit maintenance has not purged yet.
TEST_F(InvoiceCommandsTest, NumberFromTheSeriesCounterAtTheSaveAndKeyAfterDeletedInvoices) {
    Series::set(db(), Series::Kind::Invoice, "B", 31);
    Document d = invoiceFor(5);
    EXPECT_EQ(d.header.value("serie").toString(), "B");
    EXPECT_EQ(d.header.value("numfact").toLongLong(), 31); // shown, not reserved
    EXPECT_EQ(counter("B"), 31);
    CustomerInvoice::save(db(), d);
    EXPECT_EQ(d.header.value("numfact").toLongLong(), 31);
    EXPECT_EQ(d.header.value("cod_fac").toLongLong(), 1);
    EXPECT_EQ(counter("B"), 32);

    // Another workstation saves a "B" invoice while this one is being entered.
    Document mine = invoiceFor(5);
    EXPECT_EQ(mine.header.value("numfact").toLongLong(), 32);
    {
        auto other = second();
        Document theirs = CustomerInvoice::fresh(other->db(), other->libres(), 2, today);
        CustomerInvoice::takeCustomer(theirs, other->db(), clientRow(5), 0);
        CustomerInvoice::save(other->db(), theirs);
        EXPECT_EQ(theirs.header.value("numfact").toLongLong(), 32);
    }
    CustomerInvoice::save(db(), mine);
    EXPECT_EQ(mine.header.value("numfact").toLongLong(), 33);
    EXPECT_EQ(counter("B"), 34);
    for (const char* l : {"A", "C", "J"})
        EXPECT_EQ(counter(l), 1) << l;

    // Keys 1 to 5, 5 deleted (not purged): the next is 6; a saved invoice keeps its number.
    for (int i = 0; i < 2; ++i) {
        Document e = invoiceFor(8);
        CustomerInvoice::save(db(), e);
    }
    ASSERT_TRUE(CustomerInvoice::remove(db(), 5));
    Document n = invoiceFor(8);
    EXPECT_EQ(CustomerInvoice::save(db(), n), 6);
    EXPECT_EQ(counter("C"), 4); // the deleted invoice's number is not issued again
    Document again = CustomerInvoice::load(db(), 1);
    again.header["fecha"] = "2026-03-10";
    CustomerInvoice::save(db(), again);
    EXPECT_EQ(again.header.value("numfact").toLongLong(), 31);
    EXPECT_EQ(again.header.value("serie").toString(), "B");
    EXPECT_EQ(counter("B"), 34);
}

// An edit that is never saved (Cancelar) leaves every table as it was: a new invoice with its
// series changed, notes attached and payments added; a saved one whose customer was changed
// (its notes still invoiced), notes struck and payments edited.
TEST_F(InvoiceCommandsTest, AnEditLeftUnsavedChangesNothing) {
    deliveryNote(1, 5, 10000);
    deliveryNote(2, 5, 2000);
    deliveryNote(3, 5, 3000);
    Document saved = invoiceFor(5, {1, 2});
    InvoiceCollections::add(saved, today);
    const qint64 code = CustomerInvoice::save(db(), saved);
    const QString before = snapshot();

    Document fresh = invoiceFor(5, {3});
    CustomerInvoice::takeSeries(fresh, db(), "D");
    InvoiceCollections::add(fresh, today);

    Document m = CustomerInvoice::load(db(), code);
    toggleNote(m, 1);
    InvoiceCollections::setAmount(m, 0, euros(500));
    InvoiceCollections::add(m, today);
    EXPECT_EQ(CustomerInvoice::takeCustomer(m, db(), clientRow(8), 5),
              CustomerInvoice::CustomerChoice::Changed);
    EXPECT_EQ(CustomerInvoice::takeCustomer(m, db(), clientRow(5), 5),
              CustomerInvoice::CustomerChoice::SameAsFormer);

    EXPECT_EQ(snapshot(), before);
    for (qint64 n : {1, 2}) {
        EXPECT_EQ(note(n).value("estado").toString(), "COBRADO");
        EXPECT_EQ(note(n).value("codfact").toLongLong(), 1);
    }
    EXPECT_EQ(CustomerInvoice::load(db(), code).header, saved.header);
}

// A failure anywhere in a save or a delete stores nothing of it: no number taken, no key, no
// link, no note marked or released, no payment, no purge.
TEST_F(InvoiceCommandsTest, AFailureMidCommandStoresNothing) {
    deliveryNote(1, 5, 10000);
    deliveryNote(2, 5, 2000);
    deliveryNote(3, 5, 3000);
    Document saved = invoiceFor(5, {1, 2});
    InvoiceCollections::add(saved, today);
    InvoiceCollections::add(saved, today);
    InvoiceCollections::setAmount(saved, 1, euros(700));
    const qint64 code = CustomerInvoice::save(db(), saved);

    enum Command { New, Modified, Delete };
    const struct {
        const char* when;
        Command command;
    } failures[] = {
        {"BEFORE INSERT ON factura", New},       {"BEFORE INSERT ON facturaa", New},
        {"BEFORE UPDATE ON albaran", New},       {"BEFORE UPDATE ON series", New},
        {"BEFORE INSERT ON pago", New},          {"BEFORE UPDATE ON factura", Modified},
        {"BEFORE UPDATE ON facturaa", Modified}, {"BEFORE UPDATE ON albaran", Modified},
        {"BEFORE UPDATE ON pago", Modified},     {"BEFORE INSERT ON pago", Modified},
        {"BEFORE UPDATE ON pago", Delete},       {"BEFORE UPDATE ON facturaa", Delete},
        {"BEFORE UPDATE ON albaran", Delete},    {"BEFORE UPDATE ON factura", Delete},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(std::string(f.when) + " " + std::to_string(f.command));
        run(db(), QStringLiteral("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, "
                                 "'disco lleno'); END")
                      .arg(f.when));
        const QString before = snapshot();
        Document d;
        if (f.command == New) {
            d = invoiceFor(5, {3});
            InvoiceCollections::add(d, today);
        } else {
            d = saved;
            toggleNote(d, 2);                 // struck: released at the save
            d.header["fecha"] = "2026-03-20"; // marks re-stamped
            InvoiceCollections::toggle(d, 0); // a payment purged
            InvoiceCollections::setAmount(d, 1, euros(100));
            InvoiceCollections::add(d, today);
        }
        const Document was = d;
        try {
            if (f.command == Delete)
                CustomerInvoice::remove(db(), code);
            else
                CustomerInvoice::save(db(), d);
            ADD_FAILURE() << "not refused";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains("disco lleno")) << e.message().toStdString();
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(d.header, was.header);
        EXPECT_EQ(d.of(CustomerInvoice::payments).size(), was.of(CustomerInvoice::payments).size());
        run(db(), "DROP TRIGGER falla");
    }
    EXPECT_EQ(counter("B"), 2);
}

// estado at every save: "COBRADO" exactly when total − pagado is 0 to the cent.
TEST_F(InvoiceCommandsTest, PaidStateFromTotalAndActiveCollectionsInCents) {
    struct Case {
        const char* name;
        qint64 subtotal;            // of the one note; 0 = no note
        QList<qint64> paid, struck; // collections
        const char* estado;
    };
    const Case cases[] = {
        {"exactly paid", 10000, {10000}, {}, "COBRADO"},
        {"one cent short", 10000, {9999}, {}, "PENDIENTE"},
        {"over-paid", 10000, {12000}, {}, "PENDIENTE"},
        {"two payments", 10000, {6000, 4000}, {}, "COBRADO"},
        {"a struck payment does not count", 10000, {10000}, {2000}, "COBRADO"},
        {"struck: short", 10000, {6000}, {4000}, "PENDIENTE"},
        {"nothing paid", 10000, {}, {}, "PENDIENTE"},
        {"empty invoice", 0, {}, {}, "COBRADO"},
    };
    run(libres(), "UPDATE empresa SET iva = 0"); // total = the note's base
    qint64 code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++code;
        if (c.subtotal) deliveryNote(code, 5, c.subtotal);
        Document d = invoiceFor(5, {code});
        qint64 sum = 0;
        for (qint64 p : c.paid) {
            InvoiceCollections::setAmount(d, InvoiceCollections::add(d, today), euros(p));
            sum += p;
        }
        for (qint64 p : c.struck) {
            const int row = InvoiceCollections::add(d, today);
            InvoiceCollections::setAmount(d, row, euros(p));
            InvoiceCollections::toggle(d, row);
        }
        d.header["pagado"] = 424242; // whatever the screen holds: the save sums again
        d.header["estado"] = "COBRADO";
        const qint64 saved = CustomerInvoice::save(db(), d);
        const Row r = first(db(), "SELECT total, pagado, estado FROM factura WHERE cod_fac = :c",
                            {{"c", saved}});
        EXPECT_EQ(r.value("total").toLongLong(), c.subtotal);
        EXPECT_EQ(r.value("pagado").toLongLong(), sum);
        EXPECT_EQ(r.value("estado").toString(), c.estado);
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM pago WHERE codfa = :c AND deleted = 0", {{"c", saved}}),
            c.paid.size());
    }
}

// What a save writes into the notes: the live links' notes carry the invoice's series, date
// and number and "COBRADO" (re-stamped when the date changes); a struck link's note is
// released with its series kept; a note attached and struck in the same new invoice is not
// touched; Eliminar releases every note and deletes links and payments.
TEST_F(InvoiceCommandsTest, NoteMarksFollowTheSavedLinks) {
    deliveryNote(1, 5, 10000, 0, "A");
    deliveryNote(2, 5, 2000, 0, "A");
    deliveryNote(3, 5, 3000, 0, "E");
    const Row untouched = note(3);
    Document d = invoiceFor(5, {1, 2, 3});
    toggleNote(d, 3); // struck before the first save
    InvoiceCollections::add(d, today);
    const qint64 code = CustomerInvoice::save(db(), d);
    for (qint64 n : {1, 2}) {
        const Row r = note(n);
        EXPECT_EQ(r.value("serie").toString(), "B") << n;
        EXPECT_EQ(r.value("fechfact").toString(), "2026-03-04") << n;
        EXPECT_EQ(r.value("codfact").toLongLong(), 1) << n;
        EXPECT_EQ(r.value("estado").toString(), "COBRADO") << n;
    }
    EXPECT_EQ(note(3), untouched);
    EXPECT_EQ(CustomerInvoice::attached(d).size(), 2);

    d.header["fecha"] = "2026-03-09";
    toggleNote(d, 2);
    CustomerInvoice::save(db(), d);
    EXPECT_EQ(note(1).value("fechfact").toString(), "2026-03-09");
    const Row released = note(2);
    EXPECT_EQ(released.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(released.value("codfact").toLongLong(), 0);
    EXPECT_EQ(released.value("fechfact").toString(), "");
    EXPECT_EQ(released.value("serie").toString(), "B");
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM facturaa WHERE codfa = :c AND deleted = 0", {{"c", code}}), 1);

    // Changing the customer drops the saved links and payments; the save releases and purges.
    Document m = d;
    CustomerInvoice::takeCustomer(m, db(), clientRow(8), 5);
    EXPECT_EQ(InvoiceCollections::count(m), 0);
    EXPECT_EQ(m.header.value("pagado").toLongLong(), 0);
    CustomerInvoice::save(db(), m);
    EXPECT_EQ(note(1).value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pago WHERE codfa = :c AND deleted = 0", {{"c", code}}),
              0);
    EXPECT_EQ(m.header.value("estado").toString(), "COBRADO");

    // Eliminar: every note released, links and payments gone, the invoice gone.
    deliveryNote(4, 8, 5000);
    Document e = invoiceFor(8, {4});
    InvoiceCollections::add(e, today);
    const qint64 other = CustomerInvoice::save(db(), e);
    EXPECT_EQ(note(4).value("estado").toString(), "COBRADO");
    EXPECT_TRUE(CustomerInvoice::remove(db(), other));
    EXPECT_EQ(note(4).value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(note(4).value("codfact").toLongLong(), 0);
    EXPECT_EQ(note(4).value("serie").toString(), "C");
    for (const char* t : {"factura", "facturaa", "pago"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :c AND deleted = 0")
                            .arg(t, QString(t) == "factura" ? "cod_fac" : "codfa"),
                        {{"c", other}}),
                  0)
            << t;
    EXPECT_EQ(CustomerInvoice::candidates(db(), 8, {}).size(), 1); // can be invoiced again
    // Deleted meanwhile on another workstation: nothing happens.
    const QString before = snapshot();
    EXPECT_FALSE(CustomerInvoice::remove(db(), other));
    EXPECT_EQ(snapshot(), before);
}
