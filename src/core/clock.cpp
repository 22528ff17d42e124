/*
 * Answers with one program-wide fixed day while that day is valid, else the system date.
 */
#include "core/clock.h"

namespace velmor {

namespace {
QDate& fixedDay() {
    static QDate day;
    return day;
}
} // namespace

QDate Clock::today() { return fixedDay().isValid() ? fixedDay() : QDate::currentDate(); }

void Clock::setToday(const QDate& day) { fixedDay() = day; }

} // namespace velmor
