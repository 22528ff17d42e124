/*
 * Checks the numbered counters behind saved documents, and the locks that keep two workstations
 * from editing the same settings row. The tests run on the data folder the fixture provides, some
 * with a second store or threads acting as another workstation. A number is taken inside the write
 * transaction that stores its document, so both are kept or both undone. The two halves meet where
 * taking a number is refused while another workstation holds that counter's lock.
 */
#include "core/series.h"
#include "core/settingslock.h"
#include "support/fixture.h"

#include <QSet>
#include <thread>

using namespace velmor;
using velmor::test::DataFolderTest;
using Kind = Series::Kind;

class SeriesTest : public DataFolderTest {
protected:
    // A new ticket saved as the sales screen saves it: number and row in one transaction.
    qint64 saveNewTicket(QSqlDatabase d, bool failBeforeCommit = false) {
        // Leaving the function without reaching commit rolls this back, so a throw undoes the
        // counter step and the inserted row together.
        WriteTxn txn(d);
        const qint64 number = Series::take(d, Kind::Ticket);
        const qint64 code = nextCode(d, "albaran", "cod_alb");
        insertRow(d, "albaran", {{"cod_alb", code}, {"tiket", number}, {"serie", "T"}});
        if (failBeforeCommit) throw StoreError("fallo simulado");
        txn.commit();
        return code;
    }
    // Peeking reads the next number without moving the counter, so tests can call this between
    // steps freely.
    qint64 counter(Kind k, const QString& letter = {}) { return Series::peek(db(), k, letter); }
    void setCounter(Kind k, const QString& letter, qint64 v) {
        WriteTxn t(db());
        Series::set(db(), k, letter, v);
        t.commit();
    }
};

TEST_F(SeriesTest, TicketTakesTheCounterOnceAtItsFirstSave) {
    setCounter(Kind::Ticket, {}, 57);
    EXPECT_EQ(counter(Kind::Ticket), 57); // shown when the ticket starts; nothing reserved
    EXPECT_EQ(counter(Kind::Ticket), 57);

    const qint64 code = saveNewTicket(db());
    EXPECT_EQ(scalar(db(), "SELECT tiket FROM albaran WHERE cod_alb = :c", {{"c", code}}), 57);
    EXPECT_EQ(counter(Kind::Ticket), 58);

    // A later save of the same ticket writes its rows only.
    {
        WriteTxn t(db());
        updateRow(db(), "albaran", "cod_alb", code, {{"observ", "CAMBIADO"}});
        t.commit();
    }
    EXPECT_EQ(counter(Kind::Ticket), 58);

    // A document whose commit fails gives its number back with its rows.
    EXPECT_THROW(saveNewTicket(db(), true), StoreError);
    // The failed save had taken 58 and moved the counter on; the rollback puts it back to 58.
    EXPECT_EQ(counter(Kind::Ticket), 58);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM albaran WHERE tiket = 58"), 0);

    // Deleting the last ticket does not give its number back.
    {
        WriteTxn t(db());
        markDeleted(db(), "albaran", "cod_alb", code);
        t.commit();
    }
    EXPECT_EQ(counter(Kind::Ticket), 58);
}

TEST_F(SeriesTest, EachCounterMovesAlone) {
    setCounter(Kind::Invoice, "C", 120);
    // The fixed ordering lets the two snapshots be compared index by index below.
    const auto before = rows(db(), "SELECT cod_serie, serie, codigo FROM series ORDER BY 1, 2");
    {
        WriteTxn t(db());
        // A lower-case letter reaches the "C" counter. The call returns the value before the step,
        // 120, and leaves 121 stored.
        EXPECT_EQ(Series::take(db(), Kind::Invoice, "c"), 120); // the letter as typed
        t.commit();
    }
    const auto after = rows(db(), "SELECT cod_serie, serie, codigo FROM series ORDER BY 1, 2");
    // These must be ASSERTs: the loop indexes both lists by the same position, so a size mismatch
    // has to stop the test first.
    ASSERT_EQ(before.size(), 12);
    ASSERT_EQ(after.size(), 12);
    for (int i = 0; i < before.size(); ++i) {
        const bool isC = before[i].value("serie") == "C";
        EXPECT_EQ(after[i].value("codigo").toLongLong(),
                  before[i].value("codigo").toLongLong() + (isC ? 1 : 0))
            << before[i].value("cod_serie").toInt()
            << before[i].value("serie").toString().toStdString();
    }
    EXPECT_EQ(Series::letters(db()), Series::letters());
}

TEST_F(SeriesTest, HandSetValueIsTheNextNumberAndBadCountersAreRefused) {
    setCounter(Kind::Ticket, {}, 1);
    {
        WriteTxn t(db());
        EXPECT_EQ(Series::take(db(), Kind::Ticket), 1);
        t.commit();
    }
    // A hand-set value stops at 999999, although taking that last number does leave 1000000
    // stored, as the end of this test shows.
    EXPECT_THROW(Series::set(db(), Kind::Ticket, {}, 1000000), StoreError);
    EXPECT_THROW(Series::peek(db(), Kind::Invoice, "T"), StoreError); // "T" has no counter
    {
        WriteTxn t(db());
        EXPECT_THROW(Series::take(db(), Kind::Invoice, "Z"), StoreError);
    }

    // The last six-digit number is issued once; after it the counter refuses.
    setCounter(Kind::DeliveryNote, {}, 999999);
    {
        WriteTxn t(db());
        EXPECT_EQ(Series::take(db(), Kind::DeliveryNote), 999999);
        t.commit();
    }
    {
        WriteTxn t(db());
        EXPECT_THROW(Series::take(db(), Kind::DeliveryNote), StoreError);
    }
    // Peek still reports the exhausted value without throwing; only take refuses it.
    EXPECT_EQ(counter(Kind::DeliveryNote), 1000000);
}

TEST_F(SeriesTest, TwoWorkstationsTakingTicketsAtOnceNeverShareANumber) {
    setCounter(Kind::Ticket, {}, 500);
    constexpr int perWorker = 40;
    QVector<qint64> taken[2];
    auto worker = [this, &taken](int w) {
        // Each thread opens its own store because a Qt SQL connection may only be used in the
        // thread that created it.
        auto s = Store::open(dir.path(), 20000);
        for (int i = 0; i < perWorker; ++i) {
            // Reading the counter, moving it and inserting the row share one write transaction;
            // otherwise both workers could read 500 before either stored 501.
            WriteTxn t(s->db());
            const qint64 n = Series::take(s->db(), Kind::Ticket);
            const qint64 code = nextCode(s->db(), "albaran", "cod_alb");
            insertRow(s->db(), "albaran", {{"cod_alb", code}, {"tiket", n}, {"serie", "T"}});
            t.commit();
            // Each worker appends only to its own list, and the lists are read after both joins,
            // so no mutex is needed.
            taken[w].append(n);
        }
    };
    std::thread a(worker, 0), b(worker, 1);
    a.join();
    b.join();
    QSet<qint64> all;
    for (const auto& list : taken)
        for (qint64 n : list)
            all.insert(n);
    // A number issued twice would collapse in the set and leave fewer than 80.
    EXPECT_EQ(all.size(), 2 * perWorker);
    EXPECT_EQ(scalar(db(), "SELECT count(DISTINCT tiket) FROM albaran WHERE serie = 'T'"),
              2 * perWorker);
    EXPECT_EQ(counter(Kind::Ticket), 500 + 2 * perWorker);
    // With 80 distinct values, a minimum of 500 and a maximum of 579 also prove there are no gaps.
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), 500);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 500 + 2 * perWorker - 1);
}

class SettingsLockTest : public DataFolderTest {
protected:
    // Backdates the lock's UTC start time so that expiry can be tested without waiting.
    void ageLock(const QString& resource, int seconds) {
        run(db(), "UPDATE bloqueo SET desde = :d WHERE recurso = :r",
            {{"r", resource},
             {"d", QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate)}});
    }
};

TEST_F(SettingsLockTest, AnotherWorkstationIsToldWhoHoldsTheRowUntilItIsReleasedOrExpires) {
    SettingsLock mine(db(), "series:11", "los números de los tickets");
    ASSERT_TRUE(mine.acquire());
    EXPECT_TRUE(mine.acquire()); // renewing is no conflict

    auto other = second();
    SettingsLock theirs(other->db(), "series:11", "los números de los tickets", "PUESTO2\\ana",
                        "ANA");
    // The refused acquire is what fills in holder(), from which the checks below read the current
    // owner.
    EXPECT_FALSE(theirs.acquire());
    EXPECT_EQ(theirs.holder().workstation, "PUESTO1\\taller");
    EXPECT_TRUE(theirs.busyText().startsWith(
        "Los números de los tickets están en uso en el puesto PUESTO1\\taller"))
        << theirs.busyText().toStdString();

    // Another row is free.
    SettingsLock albaranes(other->db(), "series:12", "los números de los albaranes",
                           "PUESTO2\\ana");
    EXPECT_TRUE(albaranes.acquire());

    mine.release();
    EXPECT_TRUE(theirs.acquire());
    EXPECT_FALSE(mine.acquire());

    // A lock left by a workstation that stopped expires and is taken over; the former holder
    // then cannot save with it.
    ageLock("series:11", SettingsLock::expirySeconds + 5);
    EXPECT_TRUE(mine.acquire());
    {
        // The braces matter: this transaction must end before the next one opens on the other
        // connection, since SQLite allows a single writer at a time.
        WriteTxn t(other->db());
        // The row now belongs to `mine`, so the former holder's confirm fails even though its own
        // object never released anything.
        EXPECT_FALSE(theirs.confirm());
    }
    {
        WriteTxn t(db());
        EXPECT_TRUE(mine.confirm());
        t.commit();
    }
}

TEST_F(SettingsLockTest, DocumentsRefuseACounterThatIsBeingSetByHand) {
    auto other = second();
    // Uses the resource name Series itself supplies, so this lock is the one take looks for.
    SettingsLock byHand(other->db(), Series::lockResource(Kind::Ticket),
                        Series::lockSubject(Kind::Ticket), "PUESTO2\\ana", "ANA");
    ASSERT_TRUE(byHand.acquire());
    const qint64 before = Series::peek(db(), Kind::Ticket);
    try {
        WriteTxn t(db());
        Series::take(db(), Kind::Ticket);
        FAIL() << "the counter was taken while locked";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("PUESTO2\\ana (ANA)")) << e.message().toStdString();
    }
    // The exception unwound the transaction, so the refused take left the counter unmoved.
    EXPECT_EQ(Series::peek(db(), Kind::Ticket), before);
    // Another counter is not concerned.
    {
        WriteTxn t(db());
        EXPECT_NO_THROW(Series::take(db(), Kind::DeliveryNote));
    }
    // An expired lock no longer holds the documents back.
    ageLock(Series::lockResource(Kind::Ticket), SettingsLock::expirySeconds + 5);
    WriteTxn t(db());
    // Getting `before` itself shows that the earlier refusal used up no number.
    EXPECT_EQ(Series::take(db(), Kind::Ticket), before);
}

TEST_F(SettingsLockTest, ALockLeftByThisSameWorkstationIsTakenOver) {
    {
        // A run that ended without releasing its lock (its process was killed).
        auto before = second();
        SettingsLock left(before->db(), "impresoras", "los datos de las impresoras");
        ASSERT_TRUE(left.acquire());
        // Overwrites the value `left` wrote, so the row no longer matches it and remains when
        // `left` goes out of scope.
        run(before->db(), "UPDATE bloqueo SET testigo = 'perdido'");
    }
    SettingsLock again(db(), "impresoras", "los datos de las impresoras");
    // The lock has not been aged, so it is the matching workstation, not expiry, that lets this
    // succeed; a different workstation is refused below.
    EXPECT_TRUE(again.acquire());
    SettingsLock other(db(), "impresoras", "los datos de las impresoras", "PUESTO2\\ana");
    EXPECT_FALSE(other.acquire());
}
