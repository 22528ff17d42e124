#pragma once

#include "core/decimal.h"
#include "core/store.h"

#include <QSet>
#include <QVector>

namespace velmor {

// What the part lines of one sales document (repuestosa of albaran.cod_alb) take out of
// stock or give back, worked out from the lines as the database holds them at that moment:
// their quantity, struck flag and price as just written by the command, and the stock flags
// nuevo / cantida / sentido of the last completed save. Never from a screen's copy: two
// workstations saving one document one after the other move the stock once. What a line
// holds taken is given back in the direction it was taken in (sentido), whatever its price
// says now, so that after any run of saves, price changes, strikes and deletions a part's
// stock is its first stock less what the live lines hold, each in its own direction.
//
// The document's save, in its one WriteTxn:
//     write the header and the lines (a line's nuevo and cantida are never written by it);
//     SalesStockPlan::ofSave(txn, codAlb).apply(txn);
//     ... the purge of struck labour lines, marks on other documents ...
//     txn.commit();
// The deletion and the refund: SalesStockPlan::ofReturn(txn, codAlb).apply(txn), then the
// deletion or the refund ticket's rows, in the same transaction.
class SalesStockPlan {
public:
    enum class Kind { Save, Return };
    struct Step {
        qint64 line = 0;     // cod_rep
        qint64 product = 0;  // codpro, 0 = none
        qint64 delta = 0;    // change of actual (0 for a line that moves nothing)
        bool struck = false; // the line is struck: removed after giving back
        qint64 cantidad = 0; // what the line holds taken after the save
        // The direction it holds cantidad taken in after the save (StockLedger::Direction).
        int sentido = 1;
        bool held = false; // it already holds cantidad taken so: its marks stay as they are
    };

    // The plan of a save: an active line gives back what it took at the last save (nothing
    // when nuevo is false), in the direction it took it, and takes cantidad in the direction
    // of its price now (only the difference moves when both are the same); a struck line
    // gives back what it took; an active line that already holds its quantity taken in its
    // price's direction is not in it. Call it inside the save's WriteTxn.
    static SalesStockPlan ofSave(WriteTxn& txn, qint64 codAlb);
    // The plan of a deletion or a refund of the whole document: every taken line gives back
    // its cantida in the direction it took it.
    static SalesStockPlan ofReturn(WriteTxn& txn, qint64 codAlb);

    Kind kind() const { return kind_; }
    const QVector<Step>& steps() const { return steps_; }
    // Whether some step changes the stock of a stock-managed part.
    bool movesStock() const;

    // Carries the plan out: the relative stock updates; for a save also every active line
    // marked taken (nuevo 1, cantida = cantidad, its sentido) and every struck line deleted.
    // Returns the number of lines whose stock moved.
    int apply(WriteTxn& txn) const;
    // The lines whose rows apply() changes (marked taken or deleted).
    QSet<qint64> written() const;

private:
    static SalesStockPlan read(WriteTxn& txn, qint64 codAlb, Kind kind);
    Kind kind_ = Kind::Save;
    QVector<Step> steps_;
};

} // namespace velmor
