/*
 * Sells, collects and refunds counter tickets through the sales classes, then reads the tables
 * back with plain SQL, so stored rows are compared rather than objects in memory. SetUp puts 10
 * pieces of product 7 in stock and the ticket counter at 40; ticket() saves a sale on top of that,
 * and its returned code is what refund(), collect() and remove() work on. Stock and counter are
 * state shared by the steps of a test, so their order decides the expected numbers. Refusals and
 * failures are checked by comparing text dumps of the tables before and after. Amounts and
 * percentages are integers with two implied decimals: 2000 is 20,00 and 1000 is 10 %.
 */
#include "core/series.h"
#include "sales/salesdocument.h"
#include "sales/ticketcollection.h"
#include "sales/ticketrefund.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// The sale and the refund fall on different days, so a refund row dated 2026-03-09 has taken the
// refund's date and not copied the ticket's.
const QDate sold(2026, 3, 4);
const QDate today(2026, 3, 9);

// Takes the amount as the database stores it: euros(12050) is 120,50.
Decimal euros(qint64 cents) { return Decimal::fromStored(cents, 2); }

} // namespace

// The refund of collected counter tickets and their collection, on a real database.
class TicketRefundTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Vehicle 1 is the one the tickets carry; the 123 comes back as km on the refund's lines.
        run(db(), "UPDATE vehiculo SET kilometraje = 123 WHERE cod_vehiculo = 1");
        insertRow(db(), "producto",
                  {{"cod_producto", 7}, {"venta", "FILTRO"}, {"actual", 10}, {"existn", 0}});
        // The first ticket saved takes number 40 and leaves the counter at 41.
        Series::set(db(), Series::Kind::Ticket, {}, 40);
    }
    qint64 stock() {
        return scalar(db(), "SELECT actual FROM producto WHERE cod_producto = 7").toLongLong();
    }
    // Reads the counter without taking a number: after it returns 41, the refund still gets 41.
    qint64 ticketCounter() { return Series::peek(db(), Series::Kind::Ticket); }
    // A ticket with a part line of 20,00 × 2 at 10 % of product 7 and a labour line of 1 h 30
    // at 30,00, saved (stock 10 → 8), then given the example's amounts and, when asked,
    // collected.
    qint64 ticket(bool collected = true, bool withPart = true) {
        Document d = SalesDocument::fresh(db(), libres(), 1, sold);
        if (withPart) {
            Line p;
            // The line comes to 2 × 20,00 less 10 % = 36,00, and its cost to 2 × 12,10 = 24,20.
            p.fields = {{"fisico", "F7"},    {"tipo", "FILTROS"}, {"corta", "ACEITE"},
                        {"venta", "FILTRO"}, {"marca", "SEAT"},   {"precio", 2000},
                        {"cantidad", 2},     {"descuento", 1000}, {"cost", 1210},
                        {"coste", 2420},     {"codpro", 7},       {"codveh", 1}};
            d.of(SalesDocument::parts) << p;
        }
        Line m;
        m.fields = {{"tipo", "GENERAL"},
                    {"descripcio", "CAMBIO"},
                    {"precio", 3000},
                    {"horas", 1},
                    {"minutos", 30}};
        d.of(SalesDocument::labour) << m;
        const qint64 code = SalesDocument::save(db(), d);
        // These amounts are deliberately set apart from the lines, which add up to 36,00 + 45,00 =
        // 81,00. A refund showing exactly these figures negated has therefore taken them from the
        // stored header and not added up the lines again.
        run(db(),
            "UPDATE albaran SET subtotal = 10000, descn = 1000, de = 1000, base = 9000, "
            "iv = 2100, iva = 1890, total = 10000, coste = 2420, observ = 'NOTA' "
            "WHERE cod_alb = :c",
            {{"c", code}});
        // Has to follow the UPDATE: collect() refuses a total that differs from the stored one,
        // and 100,00 is stored only from here on.
        if (collected) TicketCollection::collect(db(), code, euros(10000), euros(10000), sold);
        return code;
    }
    // Flattens the header, part and labour rows of one document into a single text of column=value
    // pairs. With SELECT * a change in any column shows, and ORDER BY 1 keeps the row order the
    // same between two calls.
    QString rowsOf(qint64 code) {
        QString out;
        for (const char* sql : {"SELECT * FROM albaran WHERE cod_alb = :c",
                                "SELECT * FROM repuestosa WHERE codalb = :c ORDER BY 1",
                                "SELECT * FROM manoobraa WHERE codalb = :c ORDER BY 1"})
            for (const Row& r : rows(db(), sql, {{"c", code}}))
                for (auto it = r.begin(); it != r.end(); ++it)
                    out += it.key() + "=" + it.value().toString() + ";";
        return out;
    }
    // Dumps whole tables, not one document. With series and producto included, a number taken or a
    // piece moved shows up even when no document row was added.
    QString everything() {
        QString out;
        for (const char* t : {"albaran", "repuestosa", "manoobraa", "series", "producto"})
            for (const Row& r : rows(db(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t)))
                for (auto it = r.begin(); it != r.end(); ++it)
                    out += it.key() + "=" + it.value().toString() + ";";
        return out;
    }
};

TEST_F(TicketRefundTest, RefundNegatesTheExampleGivesTheStockBackOnceAndTakesTheNextNumber) {
    const qint64 t = ticket();
    ASSERT_EQ(stock(), 8);
    ASSERT_EQ(ticketCounter(), 41);
    // Taken after the collection, so the later comparison also covers the payment fields and the
    // state of the original ticket.
    const QString before = rowsOf(t);

    const TicketRefund::Refunded r = TicketRefund::refund(db(), t, today);
    EXPECT_EQ(r.code, t + 1);
    EXPECT_EQ(r.tiket, 41);
    // Two pieces come back but moved is 1: it does not count pieces.
    EXPECT_EQ(r.moved, 1);
    EXPECT_EQ(stock(), 10);
    EXPECT_EQ(ticketCounter(), 42);
    EXPECT_EQ(rowsOf(t), before); // the refunded ticket is not changed

    const Row h = first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", r.code}});
    // Amounts change sign while the rates iv and de stay positive, so base -9000 at 2100 still
    // gives iva -1890. Nothing is tendered or given as change, hence entregado and devuelto 0, and
    // coddevuelto holds the code of the refunded ticket.
    const QVariantMap expected{{"tiket", 41},         {"albaran", 0},     {"fecha", "2026-03-09"},
                               {"serie", "T"},        {"observ", "NOTA"}, {"subtotal", -10000},
                               {"descn", -1000},      {"base", -9000},    {"iv", 2100},
                               {"iva", -1890},        {"de", 1000},       {"coste", -2420},
                               {"total", -10000},     {"pagado", -10000}, {"fpago", "CONTADO"},
                               {"estado", "COBRADO"}, {"codfact", 0},     {"codveh", 1},
                               {"codcli", 1},         {"codusu", 1},      {"entregado", 0},
                               {"devuelto", 0},       {"fechfact", ""},   {"coddevuelto", t}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(h.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();

    const Row p = first(db(), "SELECT * FROM repuestosa WHERE codalb = :c", {{"c", r.code}});
    // The sign sits on the price and the costs, while cantidad stays 2: -20,00 × 2 less 10 % =
    // -36,00. Code that reads refund lines cannot recognise them by a negative quantity.
    const QVariantMap part{{"precio", -2000},   {"cantidad", 2},     {"descuento", 1000},
                           {"pretotal", -3600}, {"cost", -1210},     {"coste", -2420},
                           {"fisico", "F7"},    {"tipo", "FILTROS"}, {"corta", "ACEITE"},
                           {"marca", "SEAT"},   {"codpro", 7},       {"fecha", "2026-03-09"},
                           {"km", 123},         {"codveh", 1},       {"borrar", 1},
                           {"nuevo", 1},        {"cantida", 2}};
    for (auto it = part.begin(); it != part.end(); ++it)
        EXPECT_EQ(p.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();

    const Row m = first(db(), "SELECT * FROM manoobraa WHERE codalb = :c", {{"c", r.code}});
    EXPECT_EQ(m.value("precio").toLongLong(), -3000);
    EXPECT_EQ(m.value("horas").toLongLong(), 1);
    EXPECT_EQ(m.value("minutos").toLongLong(), 30);
    // 1 h 30 at -30,00 is 1,5 × -30,00 = -45,00; the time itself stays positive.
    EXPECT_EQ(m.value("total").toLongLong(), -4500);
    EXPECT_EQ(m.value("km").toLongLong(), 123);

    // The next ticket sold gets the following number.
    Document next = SalesDocument::fresh(db(), libres(), 1, today);
    // save() writes the number it took into the document passed to it, which is why next can be
    // read afterwards without a query.
    SalesDocument::save(db(), next);
    EXPECT_EQ(next.header.value("tiket").toLongLong(), 42);
}

TEST_F(TicketRefundTest, RefusedRefundsWriteNothing) {
    const qint64 pending = ticket(false);
    const qint64 refunded = ticket();
    const qint64 refund = TicketRefund::refund(db(), refunded, today).code;
    EXPECT_EQ(TicketRefund::refundOf(db(), refunded), refund);
    // 0 stands for a ticket without a refund.
    EXPECT_EQ(TicketRefund::refundOf(db(), pending), 0);
    const struct {
        const char* what;
        qint64 code;
        const char* text;
    } cases[] = {{"refunded once already", refunded, TicketRefund::alreadyRefundedText},
                 {"a pending ticket", pending, TicketRefund::notRefundableText},
                 {"a refund ticket", refund, TicketRefund::notRefundableText},
                 {"no such ticket", 999, TicketRefund::notRefundableText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dumped anew for each case, so a write is blamed on the case that made it.
        const QString before = everything();
        try {
            TicketRefund::refund(db(), c.code, today);
            ADD_FAILURE() << "refunded";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(TicketRefundTest, AFailedRefundLeavesStockCounterAndRowsAsTheyWere) {
    const qint64 t = ticket();
    const QString before = everything();
    // A refund writes to both tables, one after the other. Failing each in turn means that in one
    // of the rounds the rows already written to the other table have to be rolled back as well.
    for (const char* table : {"repuestosa", "manoobraa"}) {
        SCOPED_TRACE(table);
        run(db(), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON %1 "
                                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                      .arg(table));
        EXPECT_THROW(TicketRefund::refund(db(), t, today), StoreError);
        // Dropped before the next round, which creates a trigger of the same name, and before the
        // last refund, which has to succeed. That refund still getting 41 shows the failed
        // attempts used up no number.
        run(db(), "DROP TRIGGER falla");
        EXPECT_EQ(everything(), before);
    }
    // Afterwards it can be refunded.
    EXPECT_EQ(TicketRefund::refund(db(), t, today).tiket, 41);
}

TEST_F(TicketRefundTest, ATicketAndItsRefundMoveTheStockOnceWhicheverIsDeletedFirst) {
    // The sale takes the stock from 10 to 8 and the refund returns it to 10; afterFirst and
    // afterSecond are the stock after each of the two deletions that follow.
    const struct {
        const char* order;
        bool refundFirst;
        qint64 afterFirst, afterSecond;
    } cases[] = {
        // The refund gave the ticket's stock back: deleting the ticket gives nothing more, and
        // the refund of a deleted ticket then gives nothing back either.
        {"ticket, then refund", false, 10, 10},
        // Deleting the refund undoes it (the ticket's sale stands again); deleting the ticket
        // then gives its stock back as any ticket does.
        {"refund, then ticket", true, 8, 10},
    };
    // A part given away (priced 0) moves its stock as any other part.
    for (const qint64 price : {2000, 0})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.order);
            SCOPED_TRACE(price);
            run(db(), "UPDATE producto SET actual = 10 WHERE cod_producto = 7");
            const qint64 t = ticket();
            // Done after the save, so the 2 pieces have already left the stock. With a price of 0
            // there is no sign to negate, so the direction of the stock movement cannot be read
            // from the price.
            if (price == 0)
                run(db(), "UPDATE repuestosa SET precio = 0, pretotal = 0 WHERE codalb = :t",
                    {{"t", t}});
            const qint64 r = TicketRefund::refund(db(), t, today).code;
            ASSERT_EQ(stock(), 10);
            SalesDocument::remove(db(), c.refundFirst ? r : t);
            EXPECT_EQ(stock(), c.afterFirst);
            SalesDocument::remove(db(), c.refundFirst ? t : r);
            EXPECT_EQ(stock(), c.afterSecond);
        }
    // Once its refund is deleted, a ticket can be refunded again: stock back once more.
    run(db(), "UPDATE producto SET actual = 10 WHERE cod_producto = 7");
    const qint64 t = ticket();
    // Sale 10 → 8, refund → 10, deleting the refund → 8. The second refund below brings it to 10
    // again.
    SalesDocument::remove(db(), TicketRefund::refund(db(), t, today).code);
    ASSERT_EQ(stock(), 8);
    TicketRefund::refund(db(), t, today);
    EXPECT_EQ(stock(), 10);
}

TEST_F(TicketRefundTest, ALabourOnlyTicketMovesNoStock) {
    const qint64 t = ticket(true, false);
    EXPECT_EQ(TicketRefund::refund(db(), t, today).moved, 0);
    EXPECT_EQ(stock(), 10);
    // The one negative row is the refund's; the ticket's own labour line keeps its positive price.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM manoobraa WHERE precio < 0").toInt(), 1);
}

TEST_F(TicketRefundTest, CollectionChangeAndTheGuardedUpdate) {
    // The change is tendered less total, 120,50 - 100,00 = 20,50. An exact payment gives 0, while
    // one cent too little gives no value at all, so the two must not be treated alike.
    const struct {
        qint64 total, tendered;
        std::optional<qint64> change;
    } changes[] = {{10000, 10000, 0}, {10000, 12050, 2050}, {10000, 9999, std::nullopt}};
    for (const auto& c : changes) {
        const auto got = TicketCollection::change(euros(c.total), euros(c.tendered));
        // Stops the test on a mismatch, so both optionals are known to hold a value when they are
        // read below.
        ASSERT_EQ(got.has_value(), c.change.has_value()) << c.tendered;
        if (got) {
            EXPECT_EQ(got->toStored(2), *c.change);
        }
    }

    const qint64 t = ticket(false);
    // Too little, or a total other than the ticket's (changed elsewhere): nothing written.
    EXPECT_THROW(TicketCollection::collect(db(), t, euros(10000), euros(5000), today), StoreError);
    // The 90,00 tendered covers the 90,00 claimed, so only the difference from the stored 100,00
    // can cause this refusal.
    EXPECT_THROW(TicketCollection::collect(db(), t, euros(9000), euros(9000), today), StoreError);
    EXPECT_EQ(scalar(db(), "SELECT estado FROM albaran WHERE cod_alb = :c", {{"c", t}}),
              "PENDIENTE");

    TicketCollection::collect(db(), t, euros(10000), euros(12000), today);
    const Row h = first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", t}});
    EXPECT_EQ(h.value("estado").toString(), "COBRADO");
    // pagado is the ticket's total, not the money handed over: 120,00 tendered less 20,00 change
    // leaves 100,00.
    EXPECT_EQ(h.value("pagado").toLongLong(), 10000);
    EXPECT_EQ(h.value("entregado").toLongLong(), 12000);
    EXPECT_EQ(h.value("devuelto").toLongLong(), 2000);
    EXPECT_EQ(h.value("fechfact").toString(), "2026-03-09");

    // A second workstation collecting the same ticket afterwards is refused.
    auto other = second();
    try {
        TicketCollection::collect(other->db(), t, euros(10000), euros(10000), today);
        ADD_FAILURE() << "collected twice";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(TicketCollection::notPendingText));
    }
    // The refused attempt tendered 10000, so 12000 still standing shows the first collection was
    // not overwritten.
    EXPECT_EQ(scalar(db(), "SELECT entregado FROM albaran WHERE cod_alb = :c", {{"c", t}}), 12000);

    // A total of 0 is collected with nothing tendered and no change.
    const qint64 free = ticket(false);
    run(db(), "UPDATE albaran SET total = 0 WHERE cod_alb = :c", {{"c", free}});
    // 5,00 is offered on purpose: with a total of 0 it is stored neither as tendered nor as
    // change.
    TicketCollection::collect(db(), free, euros(0), euros(500), today);
    const Row z = first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", free}});
    EXPECT_EQ(z.value("estado").toString(), "COBRADO");
    EXPECT_EQ(z.value("entregado").toLongLong(), 0);
    EXPECT_EQ(z.value("devuelto").toLongLong(), 0);
}
