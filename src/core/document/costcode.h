#pragma once

#include "core/decimal.h"

#include <QSqlDatabase>
#include <QString>

namespace velmor {

// The cost code of a shelf label: the total cost written with two decimals, each digit d of
// 1 to 9 replaced by the d-th letter of the cost-code word and 0 by its tenth; the decimal
// point stays. 12,50 with "ABCDEFGHIJ" is "AB.EJ".
class CostCode {
public:
    // The word delivered with the settings tables (contenedor.palabra).
    static QString word(QSqlDatabase libres);
    // The code of `cost` (rounded to two decimals). A letter missing from the word, or a
    // blank in it, gives nothing for that digit. Costs of 10000 and more keep all their
    // digits.
    static QString encode(const Decimal& cost, const QString& word);
};

} // namespace velmor
