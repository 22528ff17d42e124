#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "invoicingfixture.h"

using namespace velmor;
using C = InvoiceCollections;

namespace {

Decimal euros(qint64 cents) { return Decimal::fromStored(cents, 2); }

} // namespace

class InvoiceCollectionsTest : public test::InvoicingTest {
protected:
    // A new invoice of total 120,00 (one note of base 120,00 at 0 %).
    Document of120() {
        run(libres(), "UPDATE empresa SET iva = 0");
        deliveryNote(1, 5, 12000);
        return invoiceFor(5, {1});
    }
    static qint64 cents(const Decimal& d) { return d.toStored(2); }
};

// "Nuevo Pago" proposes what is still to pay; the sums follow edits and strikes; any amount
// is taken, and what is still to pay may go below 0.
TEST_F(InvoiceCollectionsTest, NewPaymentProposesWhatIsStillToPayAndTheSumsFollow) {
    Document d = of120();
    EXPECT_EQ(cents(C::outstanding(d)), 12000);
    ASSERT_EQ(C::add(d, today), 0);
    const Line& first = C::at(d, 0);
    EXPECT_EQ(first.value("precio").toLongLong(), 12000);
    EXPECT_EQ(first.value("nombre").toString(), "CONTADO");
    EXPECT_EQ(first.value("fecha").toString(), "2026-03-04");
    EXPECT_TRUE(first.active);
    EXPECT_EQ(d.header.value("pagado").toLongLong(), 12000);
    EXPECT_EQ(cents(C::outstanding(d)), 0);

    ASSERT_EQ(C::add(d, today), 1);
    EXPECT_EQ(C::at(d, 1).value("precio").toLongLong(), 0);

    C::setAmount(d, 0, euros(5000));
    EXPECT_EQ(cents(C::paid(d)), 5000);
    EXPECT_EQ(cents(C::outstanding(d)), 7000);
    EXPECT_EQ(C::at(d, C::add(d, today)).value("precio").toLongLong(), 7000);
    EXPECT_EQ(cents(C::outstanding(d)), 0);

    C::toggle(d, 0); // the 50,00 struck
    EXPECT_FALSE(C::at(d, 0).active);
    EXPECT_EQ(d.header.value("pagado").toLongLong(), 7000);
    EXPECT_EQ(cents(C::outstanding(d)), 5000);
    C::toggle(d, 0);
    EXPECT_EQ(d.header.value("pagado").toLongLong(), 12000);

    C::setAmount(d, 2, euros(9000)); // over-paid
    EXPECT_EQ(cents(C::outstanding(d)), -2000);
    EXPECT_EQ(C::at(d, C::add(d, today)).value("precio").toLongLong(), -2000);

    C::setDate(d, 1, QDate(2026, 2, 1));
    C::setMethod(d, 1, "TARJETA  ");
    EXPECT_EQ(C::at(d, 1).value("fecha").toString(), "2026-02-01");
    EXPECT_EQ(C::at(d, 1).value("nombre").toString(), "TARJETA");
    EXPECT_THROW(C::toggle(d, 9), std::out_of_range);

    // A new invoice with no note: total 0, so 0 is proposed.
    Document empty = invoiceFor(8);
    C::add(empty, today);
    EXPECT_EQ(C::at(empty, 0).value("precio").toLongLong(), 0);
}

// Attaching or striking a note changes what a new payment proposes.
TEST_F(InvoiceCollectionsTest, TheProposalFollowsTheAttachedNotes) {
    Document d = of120();
    deliveryNote(2, 5, 3000);
    C::setAmount(d, C::add(d, today), euros(2000));
    CustomerInvoice::attach(d, CustomerInvoice::candidates(db(), 5, {{}, {}, 102})[0]);
    EXPECT_EQ(cents(C::total(d)), 15000);
    EXPECT_EQ(cents(C::outstanding(d)), 13000);
    CustomerInvoice::toggle(d, 0);
    EXPECT_EQ(cents(C::outstanding(d)), 1000);
}

// The save stamps the payments with the invoice, purges the struck ones and stores pagado;
// the stored payments change only through a later save.
TEST_F(InvoiceCollectionsTest, SaveStoresActivePaymentsAndPurgesStruckOnes) {
    Document d = of120();
    C::setAmount(d, C::add(d, today), euros(2000));
    C::setAmount(d, C::add(d, today), euros(3000));
    C::toggle(d, 1);
    const qint64 code = CustomerInvoice::save(db(), d);
    const Rows stored =
        rows(db(), "SELECT * FROM pago WHERE deleted = 0 AND codfa = :c", {{"c", code}});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("precio").toLongLong(), 2000);
    EXPECT_EQ(stored[0].value("nombre").toString(), "CONTADO");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pago WHERE deleted = 1"), 1);
    EXPECT_EQ(C::count(d), 1);
    EXPECT_EQ(d.header.value("pagado").toLongLong(), 2000);
    EXPECT_GT(C::at(d, 0).id, 0);

    // Modified: the stored payment edited, a new one settling the rest.
    C::setAmount(d, 0, euros(2500));
    C::add(d, today);
    EXPECT_EQ(C::at(d, 1).value("precio").toLongLong(), 9500);
    CustomerInvoice::save(db(), d);
    EXPECT_EQ(d.header.value("estado").toString(), "COBRADO");
    EXPECT_EQ(count("SELECT SUM(precio) FROM pago WHERE deleted = 0 AND codfa = :c", {{"c", code}}),
              12000);

    // An edit left unsaved: the stored payments as they were.
    const QString before = snapshot();
    Document m = CustomerInvoice::load(db(), code);
    C::toggle(m, 0);
    C::setAmount(m, 1, euros(1));
    C::add(m, today);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(C::count(CustomerInvoice::load(db(), code)), 2);
}
