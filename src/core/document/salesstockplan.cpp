#include "core/document/salesstockplan.h"

#include "core/document/documentviews.h"
#include "core/document/stockledger.h"

namespace velmor {

SalesStockPlan SalesStockPlan::ofSave(WriteTxn& txn, qint64 codAlb) {
    return read(txn, codAlb, Kind::Save);
}

SalesStockPlan SalesStockPlan::ofReturn(WriteTxn& txn, qint64 codAlb) {
    return read(txn, codAlb, Kind::Return);
}

SalesStockPlan SalesStockPlan::read(WriteTxn& txn, qint64 codAlb, Kind kind) {
    SalesStockPlan plan;
    plan.kind_ = kind;
    // The lines of a refund ticket go back to stock whatever their price (a line priced 0
    // included): their direction is the refund's, not their price's sign.
    const bool refund = DocumentViews::refundedBy(txn.db(), codAlb) != 0;
    // A save leaves alone an active line that already holds its quantity taken in the
    // direction of its price: it neither moves stock nor changes its marks, so it is not read.
    const Grid lines = kind == Kind::Save
                           ? DocumentViews::stockLinesToSave(txn.db(), codAlb, refund)
                           : DocumentViews::stockLines(txn.db(), codAlb);
    using Direction = StockLedger::Direction;
    enum { line, product, price, quantity, keep, taken, held, way, managed };
    for (const QVector<QVariant>& r : lines.rows) {
        Step s;
        s.line = r[line].toLongLong();
        s.product = r[product].toLongLong();
        s.struck = r[keep].toInt() == 0;
        const Direction now =
            refund ? Direction::Return
                   : StockLedger::direction(Decimal::fromStored(r[price].toLongLong(), 2));
        const bool isTaken = r[taken].toInt() != 0;
        const qint64 holds = isTaken ? r[held].toLongLong() : 0;
        // A line taken before its direction was kept with it took in its price's direction.
        const Direction took = StockLedger::kept(r[way].toInt(), now);
        const qint64 target = kind == Kind::Return || s.struck ? 0 : r[quantity].toLongLong();
        s.cantidad = target;
        s.sentido = static_cast<int>(now);
        s.held = isTaken && holds == target && r[way].toInt() == s.sentido;
        // What the line holds given back as it was taken, and the target taken as its price
        // says now: only the difference moves.
        if (r[managed].toInt() != 0)
            s.delta = StockLedger::takeDelta(now, target) - StockLedger::takeDelta(took, holds);
        plan.steps_.append(s);
    }
    return plan;
}

bool SalesStockPlan::movesStock() const {
    for (const Step& s : steps_)
        if (s.delta != 0) return true;
    return false;
}

int SalesStockPlan::apply(WriteTxn& txn) const {
    int moved = 0;
    for (const Step& s : steps_) {
        if (StockLedger::move(txn, s.product, s.delta)) ++moved;
        if (kind_ != Kind::Save) continue;
        if (s.struck)
            DocumentViews::dropStockLine(txn.db(), s.line);
        else if (!s.held)
            DocumentViews::markStockLine(txn.db(), s.line, s.cantidad, s.sentido);
    }
    return moved;
}

QSet<qint64> SalesStockPlan::written() const {
    QSet<qint64> out;
    if (kind_ != Kind::Save) return out;
    for (const Step& s : steps_)
        if (s.struck || !s.held) out.insert(s.line);
    return out;
}

} // namespace velmor
