#pragma once

#include "core/decimal.h"
#include "core/store.h"

namespace velmor {

// Every change of a part's stock (producto.actual). A change is a relative update
// (actual = actual + delta) inside the caller's write transaction, never a read followed by
// a write of the row, so two workstations moving one product at once both count. Lines
// without a product (code 0), parts that are not stock-managed (existn) and parts deleted
// from the inventory never move.
//
// Direction of a part line: a line priced below zero is a return (refund tickets), any other
// line a sale. Taking a sale's quantity lowers the stock; taking a return's raises it; giving
// back does the opposite. Purchases have no direction: a received order moves
// +quantity, the deletion of a received order -quantity.
class StockLedger {
public:
    enum class Direction { Sale, Return };
    static Direction direction(const Decimal& precio);
    // The change of actual when a line of that price takes `quantity`.
    static qint64 takeDelta(const Decimal& precio, qint64 quantity);

    // actual += delta for a stock-managed, live product; returns whether a row moved.
    static bool move(WriteTxn& txn, qint64 product, qint64 delta);
    // The line takes its quantity (estimate acceptance).
    static bool take(WriteTxn& txn, qint64 product, const Decimal& precio, qint64 quantity);
    // The line gives back what it had taken.
    static bool giveBack(WriteTxn& txn, qint64 product, const Decimal& precio, qint64 quantity);
};

} // namespace velmor
