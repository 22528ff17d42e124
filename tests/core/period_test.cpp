/*
 * Checks that a period built from a kind and a day inside it finds its first and last day, and
 * that a quarter or a year splits into its months. The tests only build period values and read
 * them back.
 */
#include "core/period.h"

#include <gtest/gtest.h>

using namespace velmor;

TEST(PeriodTest, BoundsOfEachPeriodHoldTheDay) {
    struct Case {
        const char* name;
        Period::Kind kind;
        // Both ends belong to the period. February shows the leap rule: 2000 divides by 400 and
        // has 29 days, while 2100 divides by 100 but not by 400 and has 28.
        QDate day, from, to;
    } cases[] = {
        {"day", Period::Day, {2026, 3, 4}, {2026, 3, 4}, {2026, 3, 4}},
        {"February of a leap year", Period::Month, {2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}},
        {"February of another year", Period::Month, {2026, 2, 10}, {2026, 2, 1}, {2026, 2, 28}},
        {"February of a century", Period::Month, {2100, 2, 10}, {2100, 2, 1}, {2100, 2, 28}},
        {"February of 2000", Period::Month, {2000, 2, 10}, {2000, 2, 1}, {2000, 2, 29}},
        {"April", Period::Month, {2026, 4, 10}, {2026, 4, 1}, {2026, 4, 30}},
        {"August", Period::Month, {2026, 8, 10}, {2026, 8, 1}, {2026, 8, 31}},
        {"December", Period::Month, {2026, 12, 31}, {2026, 12, 1}, {2026, 12, 31}},
        {"first quarter", Period::Quarter, {2024, 2, 29}, {2024, 1, 1}, {2024, 3, 31}},
        {"second quarter", Period::Quarter, {2026, 5, 15}, {2026, 4, 1}, {2026, 6, 30}},
        {"third quarter", Period::Quarter, {2026, 7, 1}, {2026, 7, 1}, {2026, 9, 30}},
        {"fourth quarter", Period::Quarter, {2026, 12, 31}, {2026, 10, 1}, {2026, 12, 31}},
        {"year", Period::Year, {2026, 5, 15}, {2026, 1, 1}, {2026, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Period p(c.kind, c.day);
        EXPECT_EQ(p.kind(), c.kind);
        EXPECT_EQ(p.from(), c.from);
        EXPECT_EQ(p.to(), c.to);
    }
    EXPECT_TRUE(Period().isNone());
    EXPECT_FALSE(Period().from().isValid());
    // An invalid day gives the same "none" as a default period, whatever the kind asked for.
    EXPECT_TRUE(Period(Period::Month, QDate()).isNone());
}

TEST(PeriodTest, MonthsOfAQuarterAndOfAYear) {
    const QList<Period> q = Period(Period::Quarter, {2026, 5, 15}).months();
    // A wrong size ends the test here, because q[2] is indexed below.
    ASSERT_EQ(q.size(), 3);
    QStringList names;
    for (const Period& m : q)
        names << Period::monthName(m.from().month());
    EXPECT_EQ(names, QStringList({"ABRIL", "MAYO", "JUNIO"}));
    EXPECT_EQ(q[2].to(), QDate(2026, 6, 30));

    const QList<Period> y = Period(Period::Year, {2024, 8, 1}).months();
    ASSERT_EQ(y.size(), 12);
    EXPECT_EQ(y[1].from(), QDate(2024, 2, 1));
    EXPECT_EQ(y[1].to(), QDate(2024, 2, 29));
    EXPECT_EQ(y[11].to(), QDate(2024, 12, 31));
    // Only a quarter and a year split into months; a month gives an empty list, not itself.
    EXPECT_TRUE(Period(Period::Month, {2024, 8, 1}).months().isEmpty());
    EXPECT_TRUE(Period(Period::Day, {2024, 8, 1}).months().isEmpty());
    EXPECT_EQ(Period::monthName(9), "SEPTIEMBRE");
}
