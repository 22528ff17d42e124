/*
 * Turns the sign of a line's price and its quantity into a signed change of stock, applied as one
 * relative update. take() chains direction(), takeDelta() and move().
 */
#include "core/document/stockledger.h"

#include "core/document/documentviews.h"

namespace velmor {

StockLedger::Direction StockLedger::direction(const Decimal& precio) {
    return precio.isNegative() ? Direction::Return : Direction::Sale;
}

StockLedger::Direction StockLedger::kept(int sentido, Direction unknown) {
    if (sentido == 0) return unknown;
    return sentido < 0 ? Direction::Return : Direction::Sale;
}

qint64 StockLedger::takeDelta(Direction d, qint64 quantity) {
    // Sale is 1 and Return is -1, so 3 units sold give -3 and 3 returned give +3.
    return -static_cast<int>(d) * quantity;
}

bool StockLedger::move(WriteTxn& txn, qint64 product, qint64 delta) {
    if (product == 0 || delta == 0) return false;
    return DocumentViews::moveStock(txn.db(), product, delta) > 0;
}

bool StockLedger::take(WriteTxn& txn, qint64 product, const Decimal& precio, qint64 quantity) {
    return move(txn, product, takeDelta(direction(precio), quantity));
}

} // namespace velmor
