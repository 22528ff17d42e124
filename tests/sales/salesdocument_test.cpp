/*
 * Tests the rules for storing tickets and delivery notes directly against the database, without a
 * form. A document is made fresh, may take a vehicle, which turns it into a note, receives part
 * and labour lines, and is then saved, loaded or removed; the tests read back the rows, the number
 * counters and the product stock. Failures are provoked with SQLite triggers or direct updates,
 * and a text snapshot of the tables shows that nothing was left half done. Amounts are whole cents
 * and discounts hundredths of a percent. One test also starts child processes that run a task
 * registered in this program.
 */
#include "core/globals.h"
#include "core/series.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"
#include "support/childprocess.h"
#include "support/fixture.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <functional>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// A fixed date, so the year lists and stored dates do not depend on the day the tests run.
const QDate today(2026, 3, 4);

// The value is the next number to give out: a counter at 40 gives 40 and then stands at 41. Row 11
// serves tickets and row 12 delivery notes.
qint64 counter(QSqlDatabase db, int code) {
    return scalar(db, "SELECT codigo FROM series WHERE cod_serie = :c", {{"c", code}}).toLongLong();
}

// Everything a save or a delete may touch, to compare before and after a failed command.
QString snapshot(QSqlDatabase db) {
    QString out;
    // Ordering by the first column gives the rows a fixed sequence, so two snapshots of the same
    // data are equal as plain strings. The counters and the stock are included because a failed
    // save must leave them alone as well.
    for (const char* t : {"albaran", "repuestosa", "manoobraa", "series", "producto"})
        for (const Row& r : rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
            QStringList f;
            for (auto it = r.begin(); it != r.end(); ++it)
                f << it.key() + "=" + it.value().toString();
            out += QString(t) + ":" + f.join(",") + "\n";
        }
    return out;
}

// A product of 0 makes a free line, tied to no stock. A discount of 1000 means 10 %, so 2 units at
// 1000 come to 1800. The cost is 500 a unit whatever the price.
Line part(qint64 product, qint64 precio, qint64 cantidad, qint64 descuento = 0) {
    Line l;
    l.fields = {{"fisico", "F1"},       {"venta", "FILTRO"},      {"precio", precio},
                {"cantidad", cantidad}, {"descuento", descuento}, {"cost", 500},
                {"codpro", product},    {"fecha", "2026-03-04"},  {"codveh", 1}};
    return l;
}

// The price is for one hour and the minutes count in proportion: 4000 with 1 h 30 min is worth
// 6000.
Line labour(qint64 precio, qint64 horas, qint64 minutos) {
    Line l;
    l.fields = {{"tipo", "GENERAL"},
                {"descripcio", "GENERAL"},
                {"precio", precio},
                {"horas", horas},
                {"minutos", minutos}};
    return l;
}

// A new ticket saved by another workstation: prints its key and number.
const bool ticketRegistered = velmor::test::registerChildTask("ticket", [](const QStringList& a) {
    auto s = Store::open(a.value(0), 20000);
    // The child works through the store it opened itself and shares nothing with the parent but
    // the data folder.
    Document d = SalesDocument::fresh(s->db(), s->libres(), 1, today);
    d.of(SalesDocument::labour) << labour(3000, 1, 0);
    const qint64 code = SalesDocument::save(s->db(), d);
    // The parent finds the key and the number with a regular expression over this output, so the
    // word and the order of the two values must match the pattern in the last test.
    printf("GUARDADO %lld %lld\n", code, d.header.value("tiket").toLongLong());
    return 0;
});

} // namespace

// Gives each test two owners with a vehicle each, one stock-managed product, number 3 with 10 in
// stock, and counters at 40 for tickets and 70 for notes. The expected numbers in the tests follow
// from these values.
class SalesDocumentTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5},
                   {"nombre", "GARCIA"},
                   {"dni", "1234Z"},
                   {"telefono", "600111222"},
                   {"serie", "C"},
                   {"fpago", "TRANSFERENCIA"},
                   {"descuento", 1000}});
        insertRow(db(), "cliente", {{"cod_cliente", 6}, {"nombre", "LOPEZ"}, {"serie", ""}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 10}, {"cod_cliente", 6}, {"matricula", "9999ZZZ"}});
        insertRow(db(), "producto", {{"cod_producto", 3}, {"actual", 10}, {"existn", 0}});
        Series::set(db(), Series::Kind::Ticket, {}, 40);
        Series::set(db(), Series::Kind::DeliveryNote, {}, 70);
    }
    Document ticket() { return SalesDocument::fresh(db(), libres(), 1, today); }
    // A note begins as a ticket; taking a real vehicle is what changes its kind. Vehicle 9 belongs
    // to client 5, whose defaults the note then carries.
    Document note(qint64 vehicle = 9) {
        Document d = ticket();
        SalesDocument::takeVehicle(d, SalesViews::vehicle(db(), vehicle));
        return d;
    }
    // Names no product, so it suits tests where product 3 is the only one. The test that adds
    // product 4 asks by key instead.
    qint64 actual() { return scalar(db(), "SELECT actual FROM producto").toLongLong(); }
    // Does not filter on deleted, so a test can still look at a document that has been marked as
    // deleted.
    Row stored(qint64 code) {
        return first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
    }
};

// The number shown is the counter's present value, 40, and the counter still reads 40 afterwards.
// Only the ticket number is previewed; the note number of a ticket stays 0.
TEST_F(SalesDocumentTest, NewDocumentIsAPendingCounterTicketWithATicketNumberPreview) {
    const Document d = ticket();
    EXPECT_TRUE(SalesDocument::isTicket(d));
    EXPECT_TRUE(SalesDocument::isNew(d));
    EXPECT_TRUE(SalesDocument::pending(d));
    EXPECT_EQ(d.header.value("codcli").toLongLong(), 1);
    EXPECT_EQ(d.header.value("serie").toString(), "T");
    EXPECT_EQ(d.header.value("fpago").toString(), "CONTADO");
    EXPECT_EQ(d.header.value("tiket").toLongLong(), 40);
    EXPECT_EQ(d.header.value("albaran").toLongLong(), 0);
    EXPECT_EQ(d.header.value("fecha").toString(), "2026-03-04");
    EXPECT_EQ(d.header.value("iv").toLongLong(), 2100);
    EXPECT_EQ(d.header.value("codusu").toLongLong(), 1);
    EXPECT_EQ(counter(db(), 11), 40); // a preview reserves nothing
}

// Taking a vehicle replaces the client, series, payment method and discount together. The same
// document is used throughout, so a value left over from the previous owner would show up.
TEST_F(SalesDocumentTest, VehicleChoiceGivesTheKindAndCopiesTheOwnersDefaults) {
    Document d = ticket();
    ASSERT_EQ(SalesDocument::takeVehicle(d, SalesViews::vehicle(db(), 9)),
              SalesDocument::Choice::DeliveryNote);
    EXPECT_FALSE(SalesDocument::isTicket(d));
    EXPECT_EQ(d.header.value("codcli").toLongLong(), 5);
    EXPECT_EQ(d.header.value("serie").toString(), "C");
    EXPECT_EQ(d.header.value("fpago").toString(), "TRANSFERENCIA");
    EXPECT_EQ(d.header.value("de").toLongLong(), 1000);
    // an owner without a series gets "A"
    SalesDocument::takeVehicle(d, SalesViews::vehicleByPlate(db(), "9999ZZZ"));
    EXPECT_EQ(d.header.value("serie").toString(), "A");
    EXPECT_EQ(d.header.value("codcli").toLongLong(), 6);
    // no vehicle (an unknown plate, a cancelled picker) and the counter vehicle: counter sale
    for (const Row& v :
         {SalesViews::vehicleByPlate(db(), "NOEXISTE"), SalesViews::vehicle(db(), 1)}) {
        // Takes the real vehicle again in each round. Without it the second round would start as a
        // counter sale already, and its checks would pass even if nothing had been reset.
        SalesDocument::takeVehicle(d, SalesViews::vehicle(db(), 9));
        EXPECT_EQ(SalesDocument::takeVehicle(d, v), SalesDocument::Choice::CounterSale);
        EXPECT_TRUE(SalesDocument::isTicket(d));
        EXPECT_EQ(d.header.value("codcli").toLongLong(), 1);
        EXPECT_EQ(d.header.value("serie").toString(), "T");
        EXPECT_EQ(d.header.value("fpago").toString(), "CONTADO");
        EXPECT_EQ(d.header.value("de").toLongLong(), 0);
    }
}

// The cases share one database, so the counters add up: the ticket takes 40 and leaves 41 and 70,
// then the note takes 70 and leaves 41 and 71. The number of the other kind is stored as 0.
TEST_F(SalesDocumentTest, FirstSaveTakesTheNumberOfItsKindAndExactlyOneCounterMoves) {
    struct Case {
        const char* name;
        bool isTicket;
        qint64 tiket, albaran, ticketCounter, noteCounter;
    } cases[] = {{"ticket", true, 40, 0, 41, 70}, {"note", false, 0, 70, 41, 71}};
    // Tickets and notes draw their keys from one sequence, so the expected key goes on counting
    // from case to case.
    qint64 key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d = c.isTicket ? ticket() : note();
        const qint64 code = SalesDocument::save(db(), d);
        EXPECT_EQ(code, ++key);
        const Row h = stored(code);
        EXPECT_EQ(h.value("tiket").toLongLong(), c.tiket);
        EXPECT_EQ(h.value("albaran").toLongLong(), c.albaran);
        EXPECT_EQ(h.value("serie").toString(), c.isTicket ? "T" : "C");
        EXPECT_EQ(h.value("estado").toString(), "PENDIENTE");
        EXPECT_EQ(h.value("codfact").toLongLong(), 0);
        EXPECT_EQ(h.value("total").toLongLong(), 0); // a document without lines is saved
        EXPECT_EQ(counter(db(), 11), c.ticketCounter);
        EXPECT_EQ(counter(db(), 12), c.noteCounter);
        EXPECT_EQ(d.code("cod_alb"), code); // the document as stored
    }
    // A note's preview is no reservation: the number is the counter's at the save.
    Document late = note();
    // The screen still holds 70 while the counter has moved on to 75. The stored number must be
    // 75, since a number seen earlier may have been used by then.
    late.header["albaran"] = 70;
    Series::set(db(), Series::Kind::DeliveryNote, {}, 75);
    EXPECT_EQ(stored(SalesDocument::save(db(), late)).value("albaran").toLongLong(), 75);
    // Keys count deleted rows not yet purged.
    run(db(), "UPDATE albaran SET deleted = 1 WHERE cod_alb = 3");
    // Keys 1 to 3 are taken, the third by a row marked as deleted. Reusing it would give two rows
    // the same key, so the next document gets 4.
    Document next = ticket();
    EXPECT_EQ(SalesDocument::save(db(), next), 4);
}

// Saves one document of each kind, then changes and saves both again. The counters are read after
// the first saves, so any later movement comes from a modification.
TEST_F(SalesDocumentTest, ModifiedDocumentKeepsKeyNumbersAndKindAndMovesNoCounter) {
    Document t = ticket();
    const qint64 tk = SalesDocument::save(db(), t);
    Document n = note();
    const qint64 nk = SalesDocument::save(db(), n);
    const qint64 c11 = counter(db(), 11), c12 = counter(db(), 12);

    t.header["observ"] = "CAMBIADO";
    // Puts a wrong number in the header on purpose; the stored 40 must survive, while the text in
    // observ is accepted.
    t.header["tiket"] = 999; // whatever the screen holds: the stored numbers stay
    EXPECT_EQ(SalesDocument::save(db(), t), tk);
    EXPECT_EQ(stored(tk).value("tiket").toLongLong(), 40);
    EXPECT_EQ(stored(tk).value("observ").toString(), "CAMBIADO");
    // a note may change to another real vehicle, keeping its number
    EXPECT_EQ(SalesDocument::takeVehicle(n, SalesViews::vehicle(db(), 10)),
              SalesDocument::Choice::DeliveryNote);
    SalesDocument::save(db(), n);
    EXPECT_EQ(stored(nk).value("codveh").toLongLong(), 10);
    EXPECT_EQ(stored(nk).value("albaran").toLongLong(), 70);
    EXPECT_EQ(counter(db(), 11), c11);
    EXPECT_EQ(counter(db(), 12), c12);

    // The kind is fixed: a saved ticket takes no vehicle, a saved note no counter sale ...
    EXPECT_EQ(SalesDocument::takeVehicle(t, SalesViews::vehicle(db(), 9)),
              SalesDocument::Choice::Refused);
    EXPECT_TRUE(SalesDocument::isTicket(t));
    // An empty row stands for no vehicle, which would make this a counter sale. The refusal must
    // also leave the document as it was, still on vehicle 10.
    EXPECT_EQ(SalesDocument::takeVehicle(n, Row{}), SalesDocument::Choice::Refused);
    EXPECT_EQ(n.header.value("codveh").toLongLong(), 10);
    // ... and the save refuses a header changed behind that rule, storing nothing.
    const QString was = snapshot(db());
    // Goes round takeVehicle by writing the counter vehicle straight into the header, so the save
    // has to check the kind by itself.
    n.header["codveh"] = 1;
    try {
        SalesDocument::save(db(), n);
        FAIL() << "a saved note became a ticket";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), SalesDocument::kindFixedText);
    }
    EXPECT_EQ(snapshot(db()), was);
}

// Follows one document from its first save until its part line is struck, checking the totals, the
// stock and the document in memory after the saves.
TEST_F(SalesDocumentTest, SaveRecomputesTotalsMovesStockByDifferenceAndPurgesStruckLines) {
    Document d = ticket();
    d.header["subtotal"] = 99999; // whatever the screen showed: the save recomputes
    // This line is struck before it was ever saved. Its 7000 must not reach the totals, and it
    // must be gone from the document afterwards.
    Line struck = part(0, 7000, 1);
    struck.active = false;
    d.of(SalesDocument::parts) << part(3, 1000, 2, 1000) << struck;
    d.of(SalesDocument::labour) << labour(4000, 1, 30);
    const qint64 code = SalesDocument::save(db(), d);
    Row h = stored(code);
    // Parts are 2 x 1000 and labour is 6000, 8000 together. The 10 % discount on the part is 200,
    // which leaves 7800; 21 % tax on that is 1638, so the total is 9438. The cost of 1000 is 2
    // units at 500.
    EXPECT_EQ(h.value("subtotal").toLongLong(), 8000);
    EXPECT_EQ(h.value("descn").toLongLong(), 200);
    EXPECT_EQ(h.value("base").toLongLong(), 7800);
    EXPECT_EQ(h.value("iva").toLongLong(), 1638);
    EXPECT_EQ(h.value("total").toLongLong(), 9438);
    EXPECT_EQ(h.value("coste").toLongLong(), 1000);
    EXPECT_EQ(h.value("de").toLongLong(), 250);
    EXPECT_EQ(actual(), 8);
    ASSERT_EQ(d.of(SalesDocument::parts).size(), 1); // the struck line is gone
    const Line& l = d.of(SalesDocument::parts)[0];
    EXPECT_EQ(l.value("pretotal").toLongLong(), 1800);
    // These two fields are the stock mark: nuevo tells that the line has been taken from stock and
    // cantida how many units it took. The next save compares the quantity with this mark to find
    // the difference to move.
    EXPECT_EQ(l.value("nuevo").toInt(), 1);
    EXPECT_EQ(l.value("cantida").toLongLong(), 2);

    // Saved again unchanged: nothing moves; 2 -> 5 takes 3; struck gives the 5 back.
    SalesDocument::save(db(), d);
    EXPECT_EQ(actual(), 8);
    // The mark says 2 and the line now says 5, so the save takes 3 and the stock goes from 8 to 5.
    d.of(SalesDocument::parts)[0].fields["cantidad"] = 5;
    SalesDocument::save(db(), d);
    EXPECT_EQ(actual(), 5);
    d.of(SalesDocument::parts)[0].active = false;
    SalesDocument::save(db(), d);
    EXPECT_EQ(actual(), 10);
    EXPECT_TRUE(d.of(SalesDocument::parts).isEmpty());
    // Only the labour is left: 6000 plus 21 % tax, 1260, makes 7260.
    EXPECT_EQ(stored(code).value("total").toLongLong(), 7260);
}

// What the stock of a part must be whatever was done before: its first stock less the
// quantities of the live lines of the stored documents, a line priced below zero counting as
// a return (it holds its quantity into stock).
qint64 heldOut(QSqlDatabase db, qint64 product) {
    // A line counts only while both it and its document are live. Two units sold at 1250 and five
    // returned at -1000 give 2 - 5 = -3, so a first stock of 10 should stand at 13. Without lines
    // the sum is null, which coalesce turns into 0; a price of 0 counts as a sale.
    return scalar(db,
                  "SELECT coalesce(sum(CASE WHEN l.precio < 0 THEN -l.cantidad ELSE l.cantidad "
                  "END), 0) FROM repuestosa l JOIN albaran a ON a.cod_alb = l.codalb "
                  "WHERE l.codpro = :p AND l.deleted = 0 AND a.deleted = 0",
                  {{"p", product}})
        .toLongLong();
}

// A save has to undo the earlier movement in its old direction and then apply the new one. Two
// sold leave 8; turned into a return, the 2 come back and 2 more enter, giving 12; deleting that
// return takes 2 out again and ends at 10.
TEST_F(SalesDocumentTest, ALineGivesBackWhatItTookInTheDirectionItTookIt) {
    // One line of part 3 (stock 10) on a ticket, saved again after each change, then the
    // ticket deleted; the stock after each step.
    struct Step {
        qint64 precio;   // cents
        qint64 cantidad; // 0: the ticket is deleted
        bool active;
        qint64 actual;
    };
    constexpr qint64 sale = 1250, giveBack = -1000;
    // In "a return struck gives back as a return" the line is edited to a sale of 3 and struck at
    // once. What counts is the stored return of 2, so 12 goes back to 10; using the edited values
    // would give another figure.
    const struct Case {
        const char* name;
        QVector<Step> steps;
    } cases[] = {
        {"a sale turned into a return, then deleted",
         {{sale, 2, true, 8}, {giveBack, 2, true, 12}, {giveBack, 0, true, 10}}},
        {"a return turned into a sale, then deleted",
         {{giveBack, 2, true, 12}, {sale, 2, true, 8}, {sale, 0, true, 10}}},
        {"sign and quantity changed at once",
         {{sale, 2, true, 8},
          {giveBack, 5, true, 15},
          {giveBack, 1, true, 11},
          {sale, 3, true, 7},
          {sale, 0, true, 10}}},
        {"struck in the edit that changes its sign",
         {{sale, 2, true, 8}, {giveBack, 4, false, 10}, {giveBack, 0, true, 10}}},
        {"a return struck gives back as a return",
         {{sale, 2, true, 8}, {giveBack, 2, true, 12}, {sale, 3, false, 10}}},
        {"a price of 0 sells", {{giveBack, 2, true, 12}, {0, 2, true, 8}, {0, 0, true, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from 10 again, whatever the one before it left behind.
        run(db(), "UPDATE producto SET actual = 10");
        Document d = ticket();
        // Takes its values from the first step, which the loop then sets once more before the
        // first save.
        d.of(SalesDocument::parts) << part(3, c.steps[0].precio, c.steps[0].cantidad);
        qint64 code = 0;
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(n++);
            if (s.cantidad == 0) {
                // Removes by the key that the last save returned, so a deletion step must come
                // after a saving one.
                SalesDocument::remove(db(), code);
            } else {
                Line& l = d.of(SalesDocument::parts)[0];
                l.fields["precio"] = s.precio;
                l.fields["cantidad"] = s.cantidad;
                // Struck and struck back in the screen before the save: active as it ends.
                l.active = false;
                l.active = s.active;
                code = SalesDocument::save(db(), d);
            }
            EXPECT_EQ(actual(), s.actual);
            // A struck line is gone from the document after the save, so a further step would find
            // no line at index 0. The case ends here.
            if (d.of(SalesDocument::parts).isEmpty()) break; // struck: purged
        }
    }
}

// Runs 120 random commands for each seed and compares the stock with heldOut after each one. This
// reaches mixtures of sales, returns, strikes and deletions that the fixed cases do not list.
TEST_F(SalesDocumentTest, AfterAnyRunOfCommandsTheStockIsWhatTheLiveLinesHold) {
    insertRow(db(), "producto", {{"cod_producto", 4}, {"actual", 50}, {"existn", 0}});
    // Fixed seeds repeat the same commands on every run, so a failure can be reproduced from the
    // seed and the command number. Stock and documents carry over from one seed to the next; the
    // check still holds because heldOut sums the live lines of all documents.
    for (const quint32 seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QRandomGenerator rnd(seed);
        // The prices lie on both sides of zero and right beside it, where a line changes between
        // sale and return.
        const qint64 prices[] = {-1500, -1, 0, 1, 1250};
        // Gives 0 to n - 1. A random part is therefore product 3 or 4 with a quantity from 1 to 5,
        // never 0.
        auto pick = [&](int n) { return int(rnd.bounded(n)); };
        auto randomPart = [&] { return part(3 + pick(2), prices[pick(5)], 1 + pick(5)); };
        QVector<qint64> codes;
        for (int i = 0; i < 120; ++i) {
            // With no document stored the only possible command is a new one. Otherwise one value
            // in six creates, one deletes and the remaining four change a document.
            const int what = codes.isEmpty() ? 0 : pick(6);
            if (what == 0) { // a new document
                Document d = pick(2) ? ticket() : note();
                for (int k = 1 + pick(3); k > 0; --k)
                    d.of(SalesDocument::parts) << randomPart();
                codes << SalesDocument::save(db(), d);
            } else if (what == 1) { // a document deleted
                // Takes the key out of the list as well, so a later command cannot pick a document
                // that no longer exists.
                SalesDocument::remove(db(), codes.takeAt(pick(codes.size())));
            } else { // a stored document changed: prices, quantities, strikes, a new line
                // Loads the document afresh, so the save has only the stored stock marks to work
                // from and nothing remembered from an earlier command.
                Document d = SalesDocument::load(db(), codes[pick(codes.size())]);
                for (Line& l : d.of(SalesDocument::parts)) {
                    switch (pick(5)) {
                    case 0: l.fields["precio"] = prices[pick(5)]; break;
                    case 1: l.fields["cantidad"] = 1 + pick(5); break;
                    case 2: l.active = !l.active; break;
                    // Turns a sale into a return or back with the quantity unchanged; a price of 0
                    // stays 0.
                    case 3: l.fields["precio"] = -l.value("precio").toLongLong(); break;
                    default: break;
                    }
                }
                if (pick(3) == 0) d.of(SalesDocument::parts) << randomPart();
                SalesDocument::save(db(), d);
            }
            for (qint64 p : {3, 4}) {
                const qint64 first = p == 3 ? 10 : 50;
                // Stops at the first command after which the figures differ, since every later
                // comparison would be off as well. The message names the part and the command.
                ASSERT_EQ(
                    scalar(db(), "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", p}})
                        .toLongLong(),
                    first - heldOut(db(), p))
                    << "part " << p << " after command " << i;
            }
        }
    }
}

// Guards against rewriting a whole document at each save. Of its 20 part lines only the one at
// index 7 belongs to a stock-managed product, so a change there should touch very few rows.
TEST_F(SalesDocumentTest, ASaveWritesOnlyTheLinesThatChanged) {
    Document d = note();
    for (int i = 0; i < 20; ++i)
        d.of(SalesDocument::parts) << part(i == 7 ? 3 : 0, 1000, 1);
    d.of(SalesDocument::labour) << labour(4000, 1, 0);
    SalesDocument::save(db(), d);
    // SQLite counts here the rows inserted, updated or deleted through this connection since it
    // was opened. The difference between two readings is what the save wrote, so both must come
    // from the connection that saves.
    auto changes = [&] { return scalar(db(), "SELECT total_changes()").toLongLong(); };
    qint64 before = changes();
    SalesDocument::save(db(), d);
    EXPECT_EQ(changes() - before, 0); // saved unchanged: nothing is written
    d.of(SalesDocument::parts)[7].fields["cantidad"] = 4;
    before = changes();
    SalesDocument::save(db(), d);
    // The header, the line, its stock mark and its product's stock.
    EXPECT_LE(changes() - before, 4);
    // The line went from 1 to 4 units, so 10 - 4 = 6 remain.
    EXPECT_EQ(actual(), 6);
    EXPECT_EQ(d.of(SalesDocument::parts)[7].value("cantida").toLongLong(), 4);
    // A line deleted at another workstation meanwhile is still refused, not written unseen.
    run(db(), "UPDATE repuestosa SET deleted = 1 WHERE cod_rep = :k",
        {{"k", d.of(SalesDocument::parts)[3].id}});
    // The edit makes this line one that has to be written, which is when its deletion elsewhere
    // must be noticed. The save fails and the stock stays at 6.
    d.of(SalesDocument::parts)[3].fields["cantidad"] = 2;
    EXPECT_THROW(SalesDocument::save(db(), d), StoreError);
    EXPECT_EQ(actual(), 6);
}

// Every field of a document with its type, to compare one with another.
QString dump(const Document& d) {
    // The type name is part of the text, so a number and a string with the same digits do not
    // compare as equal.
    auto fields = [](const Row& r) {
        QStringList f;
        for (auto it = r.begin(); it != r.end(); ++it)
            f << it.key() + "=" + it.value().typeName() + ":" + it.value().toString();
        return f.join(",");
    };
    QString out = fields(d.header) + "\n";
    for (const QString& kind : {SalesDocument::parts, SalesDocument::labour})
        for (const Line& l : d.of(kind))
            out += QStringLiteral("%1 %2 %3 %4\n")
                       .arg(kind)
                       .arg(l.id)
                       .arg(l.active)
                       .arg(fields(l.fields));
    return out;
}

// What a save leaves in the screen's document is the document as stored, whatever the save
// wrote: the changed, struck and new lines, the stock marks of lines it did not change, and
// what another workstation changed meanwhile.
TEST_F(SalesDocumentTest, TheSavedDocumentIsTheOneStored) {
    // Only the line at index 2 belongs to product 3; the prices run from 1000 to 1005, so a line
    // that changed places would be noticed.
    Document d = note();
    for (int i = 0; i < 6; ++i)
        d.of(SalesDocument::parts) << part(i == 2 ? 3 : 0, 1000 + i, 1);
    d.of(SalesDocument::labour) << labour(4000, 1, 0) << labour(2000, 0, 30);
    const qint64 code = SalesDocument::save(db(), d);
    // Applies a change, saves the document, then compares it field by field with a copy loaded
    // from the database. The steps work on the same document and build on each other.
    auto stepAndCompare = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        change();
        SalesDocument::save(db(), d);
        EXPECT_EQ(dump(d).toStdString(), dump(SalesDocument::load(db(), code)).toStdString());
    };
    stepAndCompare("unchanged", [] {});
    stepAndCompare("changed, struck and new lines", [&] {
        auto& parts = d.of(SalesDocument::parts);
        parts[2].fields["cantidad"] = 3;
        // The spaces around the text are deliberate: whatever form is stored, the document in
        // memory must hold the same one.
        parts[2].fields["venta"] = "  FILTRO DE AIRE  ";
        parts[4].active = false;
        parts << part(3, 900, 1);
        d.of(SalesDocument::labour)[1].fields["minutos"] = 45;
        d.header["observ"] = "REVISION";
    });
    stepAndCompare("lines changed through this connection: one never taken from stock", [&] {
        // Clears the stock mark of a line behind the document's back. The save must leave the same
        // mark in memory as in the table, although the user did not touch the line.
        run(db(), "UPDATE repuestosa SET nuevo = 0, cantida = 0 WHERE cod_rep = :k",
            {{"k", d.of(SalesDocument::parts)[1].id}});
        run(db(), "UPDATE repuestosa SET corta = 'OTRA' WHERE cod_rep = :k",
            {{"k", d.of(SalesDocument::parts)[3].id}});
    });
    stepAndCompare("another workstation's line and change", [&] {
        // Uses a second connection, so these changes come from outside while the document still
        // holds the older values.
        auto other = second();
        insertRow(other->db(), "repuestosa",
                  {{"codalb", code}, {"borrar", 1}, {"cantidad", 1}, {"precio", 100}});
        run(other->db(), "UPDATE repuestosa SET cantidad = 9 WHERE cod_rep = :k",
            {{"k", d.of(SalesDocument::parts)[0].id}});
        run(other->db(), "UPDATE manoobraa SET horas = 5 WHERE codalb = :c", {{"c", code}});
    });
    // Six lines, less one struck, plus one new, plus the one the other workstation added make
    // seven.
    EXPECT_EQ(d.of(SalesDocument::parts).size(), 7);
    EXPECT_EQ(d.of(SalesDocument::parts)[0].value("cantidad").toLongLong(), 1); // ours holds
    // Product 3 has 3 units on the changed line and 1 on the new one: 10 - 4 = 6.
    EXPECT_EQ(actual(), 6);
}

// The trigger makes the insertion of a labour line fail, so whatever else the same save writes,
// such as header, parts, number and stock, has to be undone with it. A new and an already stored
// document are both tried.
TEST_F(SalesDocumentTest, FailedSaveStoresNothingNoNumberNoStock) {
    // Saved before the trigger exists and without labour, so that the second round has a stored
    // document to change.
    Document saved = ticket();
    saved.of(SalesDocument::parts) << part(3, 1000, 1);
    SalesDocument::save(db(), saved);
    run(db(), "CREATE TRIGGER falla BEFORE INSERT ON manoobraa "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    for (bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        Document d = isNew ? note() : saved;
        d.of(SalesDocument::parts) << part(3, 1000, 4);
        d.of(SalesDocument::labour) << labour(1000, 1, 0);
        // Kept to show that the failed save also leaves the header in memory alone, with no key or
        // number filled in, so the user can try again.
        const Document before = d;
        const QString was = snapshot(db());
        try {
            SalesDocument::save(db(), d);
            FAIL() << "saved";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains("disco lleno")) << e.what();
        }
        EXPECT_EQ(snapshot(db()), was);
        EXPECT_EQ(d.header, before.header); // the screen's copy is as it was
    }
}

// Someone else may settle or delete a document while it is open here. Both cases are made with a
// direct update, and each time the save must throw and not write its older copy over the row.
TEST_F(SalesDocumentTest, ADocumentNoLongerPendingOrDeletedElsewhereIsNotOverwritten) {
    Document d = ticket();
    const qint64 code = SalesDocument::save(db(), d);
    d.header["observ"] = "CAMBIO";
    run(db(), "UPDATE albaran SET estado = 'COBRADO' WHERE cod_alb = :c", {{"c", code}});
    EXPECT_THROW(SalesDocument::save(db(), d), StoreError);
    run(db(), "UPDATE albaran SET estado = 'PENDIENTE', deleted = 1 WHERE cod_alb = :c",
        {{"c", code}});
    EXPECT_THROW(SalesDocument::save(db(), d), StoreError);
    // Read from the row marked as deleted: the edit to observ never arrived there.
    EXPECT_EQ(stored(code).value("observ").toString(), "");
}

// Covers a refused, a successful, a repeated and a failing deletion in turn. The stock goes from
// 10 to 7 at the save, returns to 10 once, and must not rise again.
TEST_F(SalesDocumentTest, RemoveGivesStockBackInTheSameCommandAndRefusesAnInvoicedNote) {
    Document n = note();
    n.of(SalesDocument::parts) << part(3, 1000, 3) << part(0, 500, 1);
    n.of(SalesDocument::labour) << labour(1000, 1, 0);
    const qint64 code = SalesDocument::save(db(), n);
    ASSERT_EQ(actual(), 7);

    // Sets an invoice number on the note, as invoicing would, and takes it out of the pending
    // state. The refusal must leave the tables exactly as they were.
    run(db(), "UPDATE albaran SET codfact = 12, estado = 'COBRADO' WHERE cod_alb = :c",
        {{"c", code}});
    const QString was = snapshot(db());
    try {
        SalesDocument::remove(db(), code);
        FAIL() << "an invoiced note was deleted";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), "El Albarán seleccionado está facturado y no se puede eliminar");
    }
    EXPECT_EQ(snapshot(db()), was);

    run(db(), "UPDATE albaran SET codfact = 0, estado = 'PENDIENTE' WHERE cod_alb = :c",
        {{"c", code}});
    // The result counts the lines that gave stock back: the free part and the labour line are
    // deleted too but are not counted.
    EXPECT_EQ(SalesDocument::remove(db(), code), 1); // one line of a stock-managed part
    EXPECT_EQ(actual(), 10);
    // Loading a deleted document yields an empty header and does not throw, so a caller has to
    // check for that.
    EXPECT_TRUE(SalesDocument::load(db(), code).header.isEmpty());
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM repuestosa WHERE deleted = 0").toInt(), 0);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM manoobraa WHERE deleted = 0").toInt(), 0);
    // Deleted already (another workstation): nothing more comes back.
    EXPECT_THROW(SalesDocument::remove(db(), code), StoreError);
    EXPECT_EQ(actual(), 10);

    // A failure inside the deletion gives no stock back.
    Document t = ticket();
    t.of(SalesDocument::parts) << part(3, 1000, 2);
    const qint64 tk = SalesDocument::save(db(), t);
    // Fails any update of the header, after which the snapshot must show the stock still reduced
    // by this ticket.
    run(db(), "CREATE TRIGGER falla BEFORE UPDATE ON albaran "
              "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    const QString before = snapshot(db());
    EXPECT_THROW(SalesDocument::remove(db(), tk), StoreError);
    EXPECT_EQ(snapshot(db()), before);
}

// Stores three documents, note 70 and ticket 40 in 2026 and a second note dated 2025, and then
// searches by each key. The ticket is the second one saved, so its key is 2.
TEST_F(SalesDocumentTest, ListsOfTheWorkingYearBySearchKey) {
    Document n = note();
    SalesDocument::save(db(), n);
    Document t = ticket();
    SalesDocument::save(db(), t);
    Document old = note(10);
    // Moves the note into the previous year before it is saved; only the 2025 list may show it.
    old.header["fecha"] = "2025-12-31";
    SalesDocument::save(db(), old);
    using NK = SalesViews::NoteKey;
    using TK = SalesViews::TicketKey;
    // The searches run while this table is being built, so all three documents must be stored
    // before it. Text that is no number, or a date not typed in full, finds nothing and does not
    // fall back to the whole list.
    struct Case {
        const char* name;
        Rows found;
        int count;
    } cases[] = {
        {"empty text: the year's notes", SalesViews::notes(db(), 2026, NK::Nombre, ""), 1},
        {"name prefix", SalesViews::notes(db(), 2026, NK::Nombre, "GAR"), 1},
        {"name prefix, case-sensitive", SalesViews::notes(db(), 2026, NK::Nombre, "gar"), 0},
        {"phone", SalesViews::notes(db(), 2026, NK::Telefono, "600"), 1},
        {"plate", SalesViews::notes(db(), 2026, NK::Matricula, "1234"), 1},
        {"make", SalesViews::notes(db(), 2026, NK::Marca, "SEAT"), 1},
        {"model", SalesViews::notes(db(), 2026, NK::Modelo, "IBI"), 1},
        {"dni", SalesViews::notes(db(), 2026, NK::Dni, "1234Z"), 1},
        {"note number", SalesViews::notes(db(), 2026, NK::Numero, "70"), 1},
        {"not a number", SalesViews::notes(db(), 2026, NK::Numero, "X"), 0},
        {"date", SalesViews::notes(db(), 2026, NK::Fecha, "04/03/2026"), 1},
        {"incomplete date", SalesViews::notes(db(), 2026, NK::Fecha, "04/03/20"), 0},
        {"last year", SalesViews::notes(db(), 2025, NK::Nombre, ""), 1},
        {"ticket number", SalesViews::tickets(db(), 2026, TK::Numero, "40"), 1},
        {"a note number is no ticket", SalesViews::tickets(db(), 2026, TK::Numero, "70"), 0},
        {"ticket date", SalesViews::tickets(db(), 2026, TK::Fecha, "04/03/2026"), 1},
        {"ticket incomplete date", SalesViews::tickets(db(), 2026, TK::Fecha, "  /  /    "), 0},
        {"one ticket", SalesViews::one(db(), 2026, SalesViews::List::Tickets, 2), 1},
        {"a ticket is not in the notes", SalesViews::one(db(), 2026, SalesViews::List::Notes, 2),
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found.size(), c.count) << c.name;
    // The column numero carries the number of the kind listed, 70 for the note here and 40 for the
    // ticket below.
    const Row r = SalesViews::notes(db(), 2026, NK::Nombre, "G").value(0);
    EXPECT_EQ(r.value("numero").toLongLong(), 70);
    EXPECT_EQ(r.value("matricula").toString(), "1234ABC");
    EXPECT_EQ(SalesViews::one(db(), 2026, SalesViews::List::Tickets, 2)
                  .value(0)
                  .value("numero")
                  .toLongLong(),
              40);
}

// Two processes save a ticket at about the same time in one data folder. If both read the counter
// before either had raised it, they would get the same number.
TEST_F(SalesDocumentTest, TwoProcessesSavingNewTicketsAtOnceGetDifferentNumbers) {
    // Makes sure the child task was registered when the program started, before any process is
    // asked to run it.
    ASSERT_TRUE(ticketRegistered);
    const auto results = velmor::test::runChildren("ticket", {dir.path()}, 2);
    // Which child comes first is not known, so the results are gathered in sets. A repeated key or
    // number would collapse into one element and fail the comparison.
    QSet<QString> keys, numbers;
    for (const auto& r : results) {
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        const auto m = QRegularExpression("GUARDADO (\\d+) (\\d+)").match(r.output);
        ASSERT_TRUE(m.hasMatch()) << r.output.toStdString();
        keys << m.captured(1);
        numbers << m.captured(2);
    }
    EXPECT_EQ(keys, (QSet<QString>{"1", "2"}));
    EXPECT_EQ(numbers, (QSet<QString>{"40", "41"}));
    auto s = second();
    // Two tickets raise the counter from 40 to 42, and the counter of the notes stays at 70.
    EXPECT_EQ(counter(s->db(), 11), 42);
    EXPECT_EQ(counter(s->db(), 12), 70);
    // Each child saved one labour line, so both documents are stored complete with their lines.
    EXPECT_EQ(scalar(s->db(), "SELECT count(*) FROM manoobraa").toInt(), 2);
}
