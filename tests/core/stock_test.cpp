#include "core/document/salesstockplan.h"
#include "core/document/stockledger.h"
#include "support/fixture.h"

#include <QSqlDatabase>
#include <QUuid>
#include <latch>
#include <thread>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

class StockTest : public DataFolderTest {
protected:
    void addProduct(qint64 code, qint64 actual, bool managed = true) {
        insertRow(db(), "producto",
                  {{"cod_producto", code}, {"actual", actual}, {"existn", managed ? 0 : 1}});
    }
    qint64 actual(qint64 code) {
        return scalar(db(), "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", code}})
            .toLongLong();
    }
    // A stored line of document `alb`; price in cents.
    qint64 addLine(qint64 alb, qint64 product, qint64 cantidad, qint64 precio = 1000,
                   bool nuevo = false, qint64 cantida = 0) {
        return insertRow(db(), "repuestosa",
                         {{"codalb", alb},
                          {"codpro", product},
                          {"cantidad", cantidad},
                          {"precio", precio},
                          {"nuevo", nuevo ? 1 : 0},
                          {"cantida", cantida}});
    }
    void setLine(qint64 line, const Row& values) {
        updateRow(db(), "repuestosa", "cod_rep", line, values);
    }
    // A save as the document command runs it: the lines as edited, then the plan, in one
    // transaction.
    int save(qint64 alb, const std::function<void()>& edit = {}) {
        WriteTxn t(db());
        if (edit) edit();
        const int moved = SalesStockPlan::ofSave(t, alb).apply(t);
        t.commit();
        return moved;
    }
    Row line(qint64 key) {
        return first(db(), "SELECT * FROM repuestosa WHERE cod_rep = :k", {{"k", key}});
    }
    bool live(qint64 key) { return line(key).value("deleted").toInt() == 0; }
};

} // namespace

TEST_F(StockTest, WorkedExampleOfATicket) {
    addProduct(5, 10);
    const qint64 l = addLine(1, 5, 2);
    struct Step {
        std::function<void()> edit;
        qint64 actual;
    } steps[] = {
        {{}, 8}, // new ticket, quantity 2
        {{}, 8}, // saved again unchanged
        {[&] {
             setLine(l, {{"cantidad", 5}});
         },
         5}, // 2 -> 5 takes 3 more
        {[&] {
             setLine(l, {{"cantidad", 1}});
         },
         9}, // 5 -> 1 gives back 4
        {[&] {
             setLine(l, {{"borrar", 0}});
         },
         10}, // struck: gives back 1
    };
    int n = 0;
    for (const auto& s : steps) {
        save(1, s.edit);
        EXPECT_EQ(actual(5), s.actual) << "step " << n++;
    }
    EXPECT_FALSE(live(l));
    // Once the struck line is gone, a further save moves nothing.
    save(1);
    EXPECT_EQ(actual(5), 10);
}

TEST_F(StockTest, WhatASaveMovesPerLine) {
    addProduct(1, 10);
    addProduct(2, 10, false); // not stock-managed
    addProduct(3, 10);
    markDeleted(db(), "producto", "cod_producto", 3); // deleted from the inventory since
    // A taken line (1) raised to 4 and struck in the same edit gives back the 1 it took.
    const qint64 raisedAndStruck = addLine(7, 1, 1, 1000, true, 1);
    // A line added and struck before any save moves nothing.
    const qint64 neverTaken = addLine(7, 1, 6);
    // Free line, a part without stock management, a part deleted since: nothing moves.
    const qint64 free = addLine(7, 0, 2);
    const qint64 unmanaged = addLine(7, 2, 3);
    const qint64 gone = addLine(7, 3, 4);
    // A quantity above the stock drives it below zero without a word.
    const qint64 big = addLine(7, 1, 15);
    save(7, [&] {
        setLine(raisedAndStruck, {{"cantidad", 4}, {"borrar", 0}});
        setLine(neverTaken, {{"borrar", 0}});
    });
    EXPECT_EQ(actual(1), 10 + 1 - 15);
    EXPECT_EQ(actual(2), 10);
    EXPECT_EQ(scalar(db(), "SELECT actual FROM producto WHERE cod_producto = 3").toInt(), 10);
    EXPECT_FALSE(live(raisedAndStruck));
    EXPECT_FALSE(live(neverTaken));
    // Every active line is marked taken with its quantity, moving or not.
    for (qint64 k : {free, unmanaged, gone, big}) {
        const Row r = line(k);
        EXPECT_EQ(r.value("nuevo").toInt(), 1) << k;
        EXPECT_EQ(r.value("cantida"), r.value("cantidad")) << k;
    }
}

TEST_F(StockTest, DirectionOfALineFollowsItsPrice) {
    // price < 0 is a return; any other price, 0 included, is a sale.
    EXPECT_EQ(StockLedger::direction(Decimal::fromStored(-1, 2)), StockLedger::Direction::Return);
    EXPECT_EQ(StockLedger::direction(Decimal()), StockLedger::Direction::Sale);
    EXPECT_EQ(StockLedger::direction(Decimal::fromStored(1, 2)), StockLedger::Direction::Sale);

    // The acceptance of an estimate: a part at 3 with two lines of 2 ends at -1; a 0-priced
    // line takes its quantity like any sale; a return line adds it.
    addProduct(1, 3);
    addProduct(2, 5);
    {
        WriteTxn t(db());
        EXPECT_TRUE(StockLedger::take(t, 1, Decimal::fromStored(1000, 2), 2));
        EXPECT_TRUE(StockLedger::take(t, 1, Decimal::fromStored(1000, 2), 2));
        EXPECT_TRUE(StockLedger::take(t, 2, Decimal(), 1));
        EXPECT_TRUE(StockLedger::take(t, 2, Decimal::fromStored(-500, 2), 4));
        EXPECT_FALSE(StockLedger::take(t, 0, Decimal::fromStored(1000, 2), 4));
        t.commit();
    }
    EXPECT_EQ(actual(1), -1);
    EXPECT_EQ(actual(2), 5 - 1 + 4);
}

TEST_F(StockTest, DeletionAndRefundGiveBackWhatWasTaken) {
    addProduct(1, 10);
    addProduct(2, 10);
    // A collected ticket with two taken lines, and its refund ticket (negated prices, written
    // already taken).
    addLine(1, 1, 2, 1000, true, 2);
    addLine(1, 2, 3, 500, true, 3);
    addLine(1, 0, 1, 300, true, 1); // a free line moves nothing
    addLine(2, 1, 2, -1000, true, 2);
    addLine(2, 2, 3, -500, true, 3);

    // The refund gives the ticket's quantities back; writing the refund lines moves nothing.
    WriteTxn t(db());
    const auto refund = SalesStockPlan::ofReturn(t, 1);
    EXPECT_EQ(refund.apply(t), 2);
    EXPECT_EQ(SalesStockPlan::ofSave(t, 2).apply(t), 0);
    t.commit();
    EXPECT_EQ(actual(1), 12);
    EXPECT_EQ(actual(2), 13);
    // Deleting the refund ticket takes them out again.
    WriteTxn d(db());
    EXPECT_EQ(SalesStockPlan::ofReturn(d, 2).apply(d), 2);
    d.commit();
    EXPECT_EQ(actual(1), 10);
    EXPECT_EQ(actual(2), 10);
    // A document of free lines only gives nothing back.
    addLine(3, 0, 4);
    WriteTxn f(db());
    EXPECT_FALSE(SalesStockPlan::ofReturn(f, 3).movesStock());
}

TEST_F(StockTest, AcceptedNoteSavedUnchangedAndARolledBackSaveMoveNothing) {
    addProduct(1, 10);
    // Lines written by an acceptance arrive taken.
    const qint64 l = addLine(4, 1, 2, 1000, true, 2);
    {
        WriteTxn t(db());
        EXPECT_FALSE(SalesStockPlan::ofSave(t, 4).movesStock());
    }
    // A save that fails after its stock step leaves stock, flags and lines as they were.
    {
        WriteTxn t(db());
        setLine(l, {{"cantidad", 5}, {"borrar", 1}});
        SalesStockPlan::ofSave(t, 4).apply(t);
        EXPECT_EQ(actual(1), 7);
    } // rolled back
    EXPECT_EQ(actual(1), 10);
    EXPECT_EQ(line(l).value("cantida").toInt(), 2);
}

TEST_F(StockTest, TwoWorkstationsSavingOneDocumentMoveTheStockOnce) {
    addProduct(1, 10);
    const qint64 l = addLine(9, 1, 1);
    // Both workstations loaded the document with its new line (quantity 1) and raise it to 2;
    // both save at the same moment.
    const QString file = dir.filePath("BD/basedatos.db");
    std::latch start(2);
    std::atomic<int> failures{0};
    auto workstation = [&] {
        const QString name = "puesto-" + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", name);
            c.setDatabaseName(file);
            c.setConnectOptions("QSQLITE_BUSY_TIMEOUT=20000");
            if (!c.open()) {
                ++failures;
            } else {
                start.arrive_and_wait();
                try {
                    WriteTxn t(c);
                    updateRow(c, "repuestosa", "cod_rep", l, {{"cantidad", 2}});
                    SalesStockPlan::ofSave(t, 9).apply(t);
                    t.commit();
                } catch (const StoreError&) {
                    ++failures;
                }
                c.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(actual(1), 8);
    EXPECT_EQ(line(l).value("cantida").toInt(), 2);
}

TEST_F(StockTest, LinesTakenBeforeTheirDirectionWasKeptGiveBackTheWayTheyTookIt) {
    // A data folder written before the lines kept their direction: a sale and a return
    // taken, a refund ticket's line priced 0 taken into stock, a line not taken yet.
    addProduct(1, 10);
    insertRow(db(), "albaran", {{"cod_alb", 1}, {"codveh", 1}});
    insertRow(db(), "albaran", {{"cod_alb", 2}, {"codveh", 1}, {"coddevuelto", 9}});
    const qint64 sale = addLine(1, 1, 2, 1000, true, 2);
    const qint64 back = addLine(1, 1, 3, -1000, true, 3);
    const qint64 refund = addLine(2, 1, 1, 0, true, 1);
    const qint64 untaken = addLine(1, 1, 4);
    run(db(), "ALTER TABLE repuestosa DROP COLUMN sentido");
    run(db(), "PRAGMA user_version = 7");
    Store::setCurrent(nullptr);
    store.reset();
    store = Store::open(dir.path());
    Store::setCurrent(store.get());
    for (auto [key, sentido] : {std::pair{sale, 1}, {back, -1}, {refund, -1}, {untaken, 0}})
        EXPECT_EQ(line(key).value("sentido").toInt(), sentido) << key;

    // Both taken lines change sign and the document is saved: each gives back what it took
    // the way it took it and takes the other way; the untaken one takes its 4.
    save(1, [&] {
        setLine(sale, {{"precio", -1000}});
        setLine(back, {{"precio", 1000}});
    });
    EXPECT_EQ(actual(1), 10 + 2 + 2 - 3 - 3 - 4);
    WriteTxn t(db());
    SalesStockPlan::ofReturn(t, 1).apply(t);
    SalesStockPlan::ofReturn(t, 2).apply(t);
    t.commit();
    // As before any of them took: the sale's 2 back in, the return's 3 and the refund's 1 out.
    EXPECT_EQ(actual(1), 10 + 2 - 3 - 1);
}
