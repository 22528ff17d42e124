/*
 * Works out a percentage of an amount as one scaled division.
 */
#include "core/document/percent.h"

namespace velmor {

Decimal percentOf(const Decimal& amount, const Decimal& percent, int scale) {
    // A percent of scale 2 makes den 10000, so 21.00 is 2100 units over 10000.
    qint64 den = 100;
    for (int i = 0; i < percent.scale(); ++i)
        den *= 10;
    return amount.mulDiv(percent.units(), den, scale);
}

} // namespace velmor
