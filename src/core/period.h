#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// The periods of the profit and expense screens: today, the month, the quarter or the year
// that holds a given day, with their bounds (both days included) and the Spanish month names
// the screens, charts and prints show.
class Period {
public:
    // The stored values: 0 while no period has been chosen yet.
    enum Kind { None = 0, Day = 1, Month = 2, Quarter = 3, Year = 4 };

    Period() = default;
    Period(Kind kind, const QDate& day);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == None; }
    // First and last day of the period (empty dates for None).
    QDate from() const;
    QDate to() const;
    // The months of a quarter or a year, in calendar order, each as a period of its own
    // (empty for a day or a month).
    QList<Period> months() const;

    // "ENERO" .. "DICIEMBRE" for 1 .. 12.
    static QString monthName(int month);
    static QStringList monthNames();

private:
    Kind kind_ = None;
    QDate day_;
};

} // namespace velmor
