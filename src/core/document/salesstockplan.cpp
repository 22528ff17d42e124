#include "core/document/salesstockplan.h"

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
    const Rows lines =
        rows(txn.db(),
             "SELECT l.cod_rep, l.codpro, l.precio, l.cantidad, l.borrar, l.nuevo, l.cantida, "
             "(p.cod_producto IS NOT NULL) AS managed "
             "FROM repuestosa l LEFT JOIN producto p ON p.cod_producto = l.codpro "
             "AND l.codpro <> 0 AND p.existn = 0 AND p.deleted = 0 "
             "WHERE l.codalb = :a AND l.deleted = 0 ORDER BY l.cod_rep",
             {{"a", codAlb}});
    // The lines of a refund ticket go back to stock whatever their price (a line priced 0
    // included): their direction is the refund's, not their price's sign.
    const bool refund =
        scalar(txn.db(), "SELECT coddevuelto FROM albaran WHERE cod_alb = :a", {{"a", codAlb}})
            .toLongLong() != 0;
    for (const Row& r : lines) {
        Step s;
        s.line = r.value("cod_rep").toLongLong();
        s.product = r.value("codpro").toLongLong();
        s.struck = r.value("borrar").toInt() == 0;
        const bool taken = r.value("nuevo").toInt() != 0;
        const qint64 held = taken ? r.value("cantida").toLongLong() : 0;
        const qint64 target =
            kind == Kind::Return || s.struck ? 0 : r.value("cantidad").toLongLong();
        s.cantidad = target;
        s.held = taken && held == target;
        const Decimal precio = Decimal::fromStored(r.value("precio").toLongLong(), 2);
        // The change from what the line holds taken to what it must hold, in its direction.
        if (r.value("managed").toInt() != 0)
            s.delta = refund ? target - held : StockLedger::takeDelta(precio, target - held);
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
            run(txn.db(), "UPDATE repuestosa SET deleted = 1 WHERE cod_rep = :k", {{"k", s.line}});
        else if (!s.held)
            run(txn.db(), "UPDATE repuestosa SET nuevo = 1, cantida = :c WHERE cod_rep = :k",
                {{"c", s.cantidad}, {"k", s.line}});
    }
    return moved;
}

} // namespace velmor
