#include "core/document/percent.h"

namespace velmor {

Decimal percentOf(const Decimal& amount, const Decimal& percent) {
    qint64 den = 100;
    for (int i = 0; i < percent.scale(); ++i)
        den *= 10;
    return amount.mulDiv(percent.units(), den, Decimal::maxScale);
}

} // namespace velmor
