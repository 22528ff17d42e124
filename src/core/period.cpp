/*
 * Works out a period's bounds from its kind and one day inside it; months() splits the longer
 * kinds by walking between those bounds.
 */
#include "core/period.h"

namespace velmor {

// An invalid day turns any kind into None, so the bounds are never computed from an invalid date.
Period::Period(Kind kind, const QDate& day) : kind_(day.isValid() ? kind : None), day_(day) {}

QDate Period::from() const {
    switch (kind_) {
    case Day: return day_;
    case Month: return QDate(day_.year(), day_.month(), 1);
    // Integer division finds the quarter: May gives (5 - 1) / 3 * 3 + 1 = 4, so 1 April.
    case Quarter: return QDate(day_.year(), (day_.month() - 1) / 3 * 3 + 1, 1);
    case Year: return QDate(day_.year(), 1, 1);
    case None: break;
    }
    return {};
}

QDate Period::to() const {
    switch (kind_) {
    case Day: return day_;
    // The calendar's own month lengths: February has 29 days in the years divisible by 4
    // and not by 100, or divisible by 400.
    case Month: return QDate(day_.year(), day_.month(), day_.daysInMonth());
    // From 1 April, three months on is 1 July, and one day back is 30 June.
    case Quarter: return from().addMonths(3).addDays(-1);
    case Year: return QDate(day_.year(), 12, 31);
    case None: break;
    }
    return {};
}

QList<Period> Period::months() const {
    QList<Period> out;
    if (kind_ != Quarter && kind_ != Year) return out;
    // from() is the first of a month here, so adding months never has to shorten the day.
    for (QDate d = from(); d <= to(); d = d.addMonths(1))
        out.append(Period(Month, d));
    return out;
}

QStringList Period::monthNames() {
    return {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
            "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
}

// A month outside 1 to 12 gives an empty string, since value() accepts an index out of range.
QString Period::monthName(int month) { return monthNames().value(month - 1); }

} // namespace velmor
