#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The text forms of amounts and dates: the Spanish forms people read and type, and the ISO
// date form of the store.
namespace velmor::fmt {

// "1.234,56 €": rounded to two decimals, thousands separated, the euro sign after a blank.
QString money(const Decimal& amount);
// "1.234,5" for number(x, 1): rounded to the given decimals (0..6), thousands separated.
QString number(const Decimal& value, int decimals);

// dd/mm/yyyy; the empty (null or invalid) date gives "".
QString date(const QDate& d);
// Reads d/m/yyyy (one or two digits for day and month, four for the year). The empty or
// blank text is the empty date (ok = true); any other text that is not a real date gives
// the empty date with ok = false.
QDate dateFromText(const QString& text, bool* ok = nullptr);

// The store form yyyy-mm-dd; the empty date gives "".
QString isoDate(const QDate& d);
// Reads the store form; "" (or anything that is not a real yyyy-mm-dd date) is the empty date.
QDate dateFromIso(const QString& text);

// A stored column as lists and prints show it: an amount kept in cents ("1.234,56 €"), a date
// kept in the store form (dd/mm/yyyy; "" when there is none).
QString storedMoney(const QVariant& cents);
QString storedDate(const QVariant& iso);

} // namespace velmor::fmt
