#pragma once

#include "core/decimal.h"

namespace velmor {

// The decimals of an amount of money as a document shows, stores and prints it.
inline constexpr int moneyScale = 2;

// amount × percent / 100, rounded once to `scale` decimals (at six decimals exact for
// amounts and percentages of two decimals each).
Decimal percentOf(const Decimal& amount, const Decimal& percent, int scale = Decimal::maxScale);

} // namespace velmor
