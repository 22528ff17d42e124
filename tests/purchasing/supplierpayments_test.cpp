/*
 * Checks the payment sums of a supplier invoice on documents held in memory, then the same lines
 * through a real save. The builder fills a document with the calls under test, so its amounts pass
 * through add and setAmount before a test begins. Line fields and the header total hold whole
 * cents, while the calls take and return Decimal. What is paid, what is outstanding and the state
 * follow from the total and the lines still active. The store tests save through a small document
 * kind of their own, and the save rewrites the lines and the paid sum in the document it is given.
 */
#include "core/document/documentstore.h"
#include "purchasing/supplierpayments.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// Shifts whole cents by two decimals: euros(6940) is 69.40.
Decimal euros(qint64 cents) { return Decimal::fromStored(cents, 2); }

const QDate today(2026, 3, 4);

// An invoice of that total with payments of the given amounts, none stored.
Document invoice(qint64 total, QList<qint64> paid = {}) {
    Document d;
    d.header = {{"cod_fac", 0}, {"total", total}, {"pagado", 0}};
    d.of(SupplierPayments::payments);
    for (qint64 p : paid) {
        // The new line first takes what is left to pay, then gets the wanted amount. It is the
        // last line, hence size - 1. For invoice(10000, {15000}) the line starts at 100.00 and
        // becomes 150.00.
        SupplierPayments::add(d, today);
        SupplierPayments::setAmount(d, int(d.of(SupplierPayments::payments).size()) - 1, euros(p));
    }
    return d;
}

} // namespace

// The new payment is total minus what is already paid, even below zero: 100.00 with 150.00 paid
// gives -50.00. In all three cases the paid sum therefore ends at the total and nothing is
// outstanding.
TEST(SupplierPayments, ANewPaymentTakesWhatIsLeftToPay) {
    struct Case {
        qint64 total;
        QList<qint64> before;
        qint64 expected;
    };
    // Outstanding, nothing left, overpaid.
    for (const Case& c :
         {Case{10000, {}, 10000}, Case{10000, {10000}, 0}, Case{10000, {15000}, -5000}}) {
        Document d = invoice(c.total, c.before);
        SupplierPayments::add(d, today);
        const Line l = d.of(SupplierPayments::payments).last();
        EXPECT_EQ(l.value("fecha").toString(), "2026-03-04");
        EXPECT_EQ(l.value("nombre").toString(), "CONTADO");
        EXPECT_EQ(l.value("precio").toLongLong(), c.expected) << c.total;
        EXPECT_TRUE(l.active);
        EXPECT_TRUE(SupplierPayments::outstanding(d).isZero());
        EXPECT_EQ(SupplierPayments::paid(d), euros(c.total));
    }
}

// With 169.40 due, cutting the first payment to 100.00 leaves 69.40, which the second one takes.
TEST(SupplierPayments, AmountsStrikesAndRestoresFollowInThePaidSum) {
    Document d = invoice(16940);
    SupplierPayments::add(d, today);
    SupplierPayments::setAmount(d, 0, euros(10000));
    EXPECT_EQ(SupplierPayments::paid(d), euros(10000));
    EXPECT_EQ(SupplierPayments::outstanding(d), euros(6940));
    SupplierPayments::add(d, today);
    EXPECT_EQ(d.of(SupplierPayments::payments)[1].value("precio").toLongLong(), 6940);
    EXPECT_EQ(SupplierPayments::state(d), "PAGADO");

    // A struck payment keeps its place and its amount and only drops out of the sum, so the second
    // toggle brings its 100.00 back.
    SupplierPayments::toggle(d, 0);
    EXPECT_FALSE(d.of(SupplierPayments::payments)[0].active);
    EXPECT_EQ(SupplierPayments::paid(d), euros(6940));
    EXPECT_EQ(SupplierPayments::state(d), "PENDIENTE");
    SupplierPayments::toggle(d, 0);
    EXPECT_EQ(SupplierPayments::paid(d), euros(16940));

    SupplierPayments::setDate(d, 1, QDate(2026, 4, 1));
    // The trailing blank is trimmed before the name is kept.
    SupplierPayments::setMethod(d, 1, "TRANSFERENCIA ");
    EXPECT_EQ(d.of(SupplierPayments::payments)[1].value("fecha").toString(), "2026-04-01");
    EXPECT_EQ(d.of(SupplierPayments::payments)[1].value("nombre").toString(), "TRANSFERENCIA");
    // Out of range: nothing changes.
    SupplierPayments::toggle(d, 5);
    SupplierPayments::setAmount(d, -1, euros(1));
    EXPECT_EQ(SupplierPayments::paid(d), euros(16940));
}

// Overpaying counts as pending too: 169.41 against 169.40 is as unsettled as 169.39. A negative
// payment may settle the excess, as 200.00 - 30.60 = 169.40 does.
TEST(SupplierPayments, PaidOnlyWhenNothingIsLeftExactlyInCents) {
    struct Case {
        qint64 total;
        QList<qint64> paid;
        const char* state;
    };
    for (const Case& c :
         {Case{16940, {16940}, "PAGADO"}, Case{16940, {10000}, "PENDIENTE"},
          Case{16940, {20000}, "PENDIENTE"},
          // Sums that floating point would not land on exactly.
          Case{16940, {10000, 6930, 10}, "PAGADO"}, Case{30, {10, 10, 10}, "PAGADO"},
          Case{16940, {16939}, "PENDIENTE"}, Case{16940, {16941}, "PENDIENTE"},
          Case{0, {}, "PAGADO"}, Case{16940, {20000, -3060}, "PAGADO"}}) {
        const Document d = invoice(c.total, c.paid);
        EXPECT_EQ(SupplierPayments::state(d), c.state) << c.total << " " << c.paid.size();
    }
    // The paid sum decides, not the number of lines: 50.00 and -50.00 cancel out and leave nothing
    // to summarise, while a single cent is enough.
    EXPECT_FALSE(SupplierPayments::summarisable(invoice(16940)));
    EXPECT_FALSE(SupplierPayments::summarisable(invoice(16940, {5000, -5000})));
    EXPECT_TRUE(SupplierPayments::summarisable(invoice(16940, {1})));
}

// The payments as the invoice's document stores them: a kind over facturap carrying only the
// payment lines.
class SupplierPaymentsStoreTest : public DataFolderTest {
protected:
    // Built once, on the first call, and shared by the tests as a reference that stays valid.
    static const DocumentKind& kind() {
        static const DocumentKind k = [] {
            DocumentKind d;
            d.name = "facturap";
            d.table = "facturap";
            d.code = "cod_fac";
            d.columns = {"numfact", "total", "pagado"};
            d.lines = {SupplierPayments::lineKind()};
            return d;
        }();
        return k;
    }
};

TEST_F(SupplierPaymentsStoreTest, StruckPaymentsArePurgedByTheSaveAndTheRestReadBackInDateOrder) {
    Document d = invoice(16940);
    d.header["numfact"] = "F1";
    SupplierPayments::add(d, QDate(2026, 5, 1));
    SupplierPayments::setAmount(d, 0, euros(4000));
    SupplierPayments::add(d, QDate(2026, 2, 1));
    SupplierPayments::setAmount(d, 1, euros(5000));
    SupplierPayments::add(d, QDate(2026, 3, 1));
    SupplierPayments::toggle(d, 2); // struck before it was ever stored
    const qint64 code = DocumentStore::save(db(), kind(), d);

    // The save changes d itself: the struck line is gone and the others now stand by date, so
    // indexes used from here on refer to the new order. The payment of 40.00, entered first, is
    // now at index 1.
    const QVector<Line> saved = d.of(SupplierPayments::payments);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].value("fecha").toString(), "2026-02-01");
    EXPECT_EQ(saved[0].value("codfa").toLongLong(), code);
    EXPECT_EQ(saved[1].value("precio").toLongLong(), 4000);
    // 50.00 + 40.00. The March payment had taken the remaining 79.40 but was struck, so it doesn't
    // count.
    EXPECT_EQ(d.header.value("pagado").toLongLong(), 9000);

    // Index 0 is now the February payment of 50.00, which leaves 40.00.
    SupplierPayments::toggle(d, 0);
    DocumentStore::save(db(), kind(), d);
    EXPECT_EQ(d.of(SupplierPayments::payments).size(), 1);
    EXPECT_EQ(d.header.value("pagado").toLongLong(), 4000);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM pagop WHERE deleted = 0").toLongLong(), 1);

    // A change of supplier drops every payment: the stored one is purged by the save.
    SupplierPayments::add(d, today);
    // The payment just added was never stored and leaves the list at once. The stored one has to
    // stay as a struck line, since that is how the save learns which row to purge.
    SupplierPayments::dropAll(d);
    ASSERT_EQ(d.of(SupplierPayments::payments).size(), 1);
    EXPECT_FALSE(d.of(SupplierPayments::payments)[0].active);
    EXPECT_TRUE(SupplierPayments::paid(d).isZero());
    DocumentStore::save(db(), kind(), d);
    EXPECT_TRUE(d.of(SupplierPayments::payments).isEmpty());
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM pagop WHERE deleted = 0").toLongLong(), 0);
}
