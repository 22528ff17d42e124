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
// line a sale. Taking a sale's quantity lowers the stock; taking a return's raises it. What a
// line took is given back in the direction it was taken in, which the line keeps with it
// (repuestosa.sentido), never in the one its price says now: a price may change sign
// between two saves. Purchases have no direction: a received order moves +quantity, the
// deletion of a received order -quantity.
class StockLedger {
public:
    // As kept in repuestosa.sentido: how many units leave the stock per unit taken.
    enum class Direction { Sale = 1, Return = -1 };
    static Direction direction(const Decimal& precio);
    // The direction kept with a line (sentido); `unknown` for 0, a line taken before the
    // direction was kept with it.
    static Direction kept(int sentido, Direction unknown);
    // The change of actual when a line of that direction takes `quantity` (give back with
    // -takeDelta).
    static qint64 takeDelta(Direction d, qint64 quantity);

    // actual += delta for a stock-managed, live product; returns whether a row moved.
    static bool move(WriteTxn& txn, qint64 product, qint64 delta);
    // A line of that price takes its quantity.
    static bool take(WriteTxn& txn, qint64 product, const Decimal& precio, qint64 quantity);
};

} // namespace velmor
