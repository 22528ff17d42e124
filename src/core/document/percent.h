#pragma once

#include "core/decimal.h"

namespace velmor {

// amount × percent / 100, rounded once to six decimals (exact for amounts and percentages
// of two decimals each).
Decimal percentOf(const Decimal& amount, const Decimal& percent);

} // namespace velmor
