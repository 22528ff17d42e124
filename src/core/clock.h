#pragma once

#include <QDate>

namespace velmor {

// "Today" for the whole program: the system's date, or the day that tests set, so that a
// run that crosses midnight sees one day throughout.
class Clock {
public:
    static QDate today();
    // Fixes the day; an invalid date gives the system's date back.
    static void setToday(const QDate& day);
};

} // namespace velmor
