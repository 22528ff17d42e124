/*
 * Checks exact decimal amounts, seen as a 64-bit count of units plus a scale, and the Spanish
 * forms of amounts and dates. Many cases build their operands with dec from text such as 12,5 and
 * compare the printed result, so parsing and printing are exercised along with the arithmetic.
 * Results are rounded to the scale the caller asks for, with halves going away from zero, and a
 * result that does not fit throws instead of wrapping.
 */
#include "core/decimal.h"
#include "core/format.h"

#include <gtest/gtest.h>
#include <limits>

namespace velmor {
namespace {

// Text that does not parse marks the test as failed but still yields zero, so the remaining checks
// run.
Decimal dec(const char* text) {
    const auto d = Decimal::parse(QString::fromUtf8(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

constexpr qint64 maxI = std::numeric_limits<qint64>::max();
constexpr qint64 minI = std::numeric_limits<qint64>::min();

TEST(Decimal, ParsesTheSpanishForm) {
    struct Case {
        const char* text;
        qint64 units;
        int scale;
    } cases[] = {
        {"1.234,56", 123456, 2},
        {"12,5", 125, 1},
        {"-3", -3, 0},
        {" 0,05 ", 5, 2},
        {",5", 5, 1},
        {"+7", 7, 0},
        {"12,50", 1250, 2},
        {"-1.000.000", -1000000, 0},
        {"1234567,891234", 1234567891234, 6},
        {"9.223.372.036.854.775.807", maxI, 0},
        {"-9223372036854775808", minI, 0},
    };
    for (const auto& c : cases) {
        const auto d = Decimal::parse(QString::fromUtf8(c.text));
        // Must be an ASSERT: the next lines dereference d, which is empty when parsing fails.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->units(), c.units) << c.text;
        EXPECT_EQ(d->scale(), c.scale) << c.text;
    }
}

// A dot only separates groups of three digits, so 12.34 and 1.2345 are refused rather than read as
// decimals. A comma needs digits after it but not before. Seven decimals are one too many, and
// 9223372036854775808 is one above the largest qint64.
TEST(Decimal, RefusesWhatIsNotANumber) {
    for (const char* text : {"",       "  ",    "-",      ",",         "abc",
                             "1,2,3",  "12.34", "1.2345", "1.",        ".5",
                             "1..000", "5,",    "--3",    "1,2345678", "9223372036854775808",
                             "1 000",  "1e3",   "12,5€",  "١٢",        "0x10"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(text)).has_value()) << text;
}

TEST(Decimal, LabourTotalsRoundOnceHalfAwayFromZero) {
    struct Case {
        const char* pricePerHour;
        int hours, minutes;
        const char* total;
    } cases[] = {
        {"30", 2, 15, "67,50"},    // 2 h 15 min at 30 €/h
        {"40", 1, 30, "60,00"},    // 1 h 30 min at 40 €/h
        {"25", 0, 10, "4,17"},     // 4,1666…
        {"-25", 0, 10, "-4,17"},   // a credit line
        {"33,33", 0, 45, "25,00"}, // 24,9975 -> 25,00
        {"0,02", 0, 45, "0,02"},   // 0,015 -> 0,02: the half goes up
        {"-0,02", 0, 45, "-0,02"}, // and away from zero below it
        {"12,5", 0, 0, "0,00"},
    };
    // The time goes in as whole minutes, so the only rounding is at the final division: 2 h 15 min
    // is 135, and 30 × 135 / 60 = 67,50. Turning 10 minutes into rounded hours first (0,17) would
    // give 4,25 at 25 €/h, not 4,17.
    for (const auto& c : cases)
        EXPECT_EQ(dec(c.pricePerHour).mulDiv(c.hours * 60 + c.minutes, 60, 2).toString(), c.total)
            << c.pricePerHour << " " << c.hours << ":" << c.minutes;
}

TEST(Decimal, ArithmeticAlignsScalesAndRoundsToTheTarget) {
    EXPECT_EQ((dec("1,5") + dec("2,25")).toString(), "3,75");
    EXPECT_EQ((dec("1") - dec("0,001")).toString(), "0,999");
    EXPECT_EQ((dec("-1,5") - dec("2,25")).toString(), "-3,75");
    EXPECT_EQ(dec("2,345").rounded(2).toString(), "2,35");
    EXPECT_EQ(dec("-2,345").rounded(2).toString(), "-2,35");
    EXPECT_EQ(dec("2,344").rounded(2).toString(), "2,34");
    EXPECT_EQ(dec("7").rounded(2).toString(), "7,00");
    EXPECT_EQ(dec("19,99").mul(dec("3,000"), 2).toString(), "59,97");
    EXPECT_EQ(dec("1,99").mul(dec("0,333"), 2).toString(), "0,66"); // 0,66267
    EXPECT_EQ(dec("12,34").mul(dec("21,00"), 4).toString(), "259,1400");
    // Four decimals are kept in the product so that the percentage rounds once, at the end:
    // 259,1400 / 100 = 2,5914, which gives 2,59.
    EXPECT_EQ(dec("12,34").mul(dec("21,00"), 4).div(Decimal(100), 2).toString(), "2,59");
    EXPECT_EQ(dec("-0,005").mul(3, 2).toString(), "-0,02"); // -0,015
    EXPECT_EQ(dec("10").div(Decimal(3), 2).toString(), "3,33");
    EXPECT_EQ(dec("-2").div(Decimal(3), 2).toString(), "-0,67");
    EXPECT_EQ(dec("1").div(dec("0,25"), 0).toString(), "4");
    EXPECT_THROW(dec("1").div(Decimal(0), 2), std::domain_error);
    EXPECT_THROW(dec("1").mulDiv(1, 0, 2), std::domain_error);
}

TEST(Decimal, OverflowIsAnErrorNeverAWrappedValue) {
    const Decimal max = Decimal::fromStored(maxI, 0);
    EXPECT_THROW(max + Decimal(1), DecimalOverflow);
    EXPECT_THROW(Decimal::fromStored(minI, 0) - Decimal(1), DecimalOverflow);
    // The negative range reaches one further than the positive, so the smallest value has no
    // opposite.
    EXPECT_THROW(-Decimal::fromStored(minI, 0), DecimalOverflow);
    EXPECT_THROW(max.mul(2, 0), DecimalOverflow);
    // Rounding to a larger scale adds zeros, as 7 becomes 7,00, so one more decimal needs ten
    // times the units.
    EXPECT_THROW(max.rounded(1), DecimalOverflow);
    EXPECT_THROW(max.mulDiv(maxI, 1, 6), DecimalOverflow);
    // A large intermediate that comes back into range is fine.
    EXPECT_EQ(max.mulDiv(maxI, maxI, 0), max);
    // The scale runs from 0 to 6, and both neighbours of that range are refused.
    EXPECT_THROW(Decimal::fromStored(1, 7), std::invalid_argument);
    EXPECT_THROW(Decimal::fromStored(1, -1), std::invalid_argument);
}

TEST(Decimal, ComparesValuesNotRepresentations) {
    // 15 units at scale 1 equal 150 at scale 2, so equality cannot compare the units alone.
    EXPECT_EQ(dec("1,5"), dec("1,50"));
    EXPECT_LT(dec("1,5"), dec("1,51"));
    EXPECT_LT(dec("-1"), Decimal());
    // The dot groups thousands here: the right side is minus one thousand.
    EXPECT_GT(dec("0,001"), dec("-1.000"));
    EXPECT_EQ(Decimal(), dec("0,00"));
    EXPECT_TRUE(dec("-0,00").isZero());
}

TEST(Decimal, StoredIntegersAndText) {
    EXPECT_EQ(dec("12,5").toStored(2), 1250);
    // Storing at a smaller scale rounds like the arithmetic does: 1234,5 hundredths become 1235,
    // and -2,5 becomes -3.
    EXPECT_EQ(dec("12,345").toStored(2), 1235);
    EXPECT_EQ(dec("-2,5").toStored(0), -3);
    EXPECT_EQ(Decimal::fromStored(1250, 2), dec("12,5"));
    EXPECT_EQ(Decimal::fromStored(5, 2).toString(), "0,05");
    EXPECT_EQ(Decimal::fromStored(-50, 2).toString(), "-0,50");
    EXPECT_EQ(dec("1234567,8").toString(), "1.234.567,8");
    EXPECT_EQ(dec("999").toString(), "999");
    EXPECT_EQ(dec("1234,5").toString(2, false), "1234,50");
    // A negative value that rounds to zero prints without its sign.
    EXPECT_EQ(dec("-0,004").toString(2), "0,00");
    EXPECT_EQ(Decimal::fromStored(minI, 0).toString(), "-9.223.372.036.854.775.808");
    EXPECT_EQ(Decimal::fromStored(minI, 6).toString(), "-9.223.372.036.854,775808");
    // The text goes back to the same value.
    for (const char* t : {"1.234,56", "-0,000001", "9.223.372.036.854,775807"})
        EXPECT_EQ(dec(t).toString(), t);
}

TEST(Format, AmountsAndNumbers) {
    EXPECT_EQ(fmt::money(dec("1234,56")), "1.234,56 €");
    EXPECT_EQ(fmt::money(dec("-0,5")), "-0,50 €");
    EXPECT_EQ(fmt::money(dec("12,345")), "12,35 €");
    EXPECT_EQ(fmt::money(Decimal()), "0,00 €");
    EXPECT_EQ(fmt::number(dec("1234,56"), 1), "1.234,6");
    EXPECT_EQ(fmt::number(dec("3"), 3), "3,000");
}

TEST(Format, Dates) {
    EXPECT_EQ(fmt::date(QDate(2025, 3, 7)), "07/03/2025");
    EXPECT_EQ(fmt::date(QDate()), "");
    bool ok = false;
    EXPECT_EQ(fmt::dateFromText("31/12/2024", &ok), QDate(2024, 12, 31));
    EXPECT_TRUE(ok);
    EXPECT_EQ(fmt::dateFromText(" 1/2/2025 ", &ok), QDate(2025, 2, 1));
    EXPECT_TRUE(ok);
    // Blank text is a valid answer meaning no date, so ok is what tells it apart from text that
    // could not be read.
    EXPECT_EQ(fmt::dateFromText("  ", &ok), QDate());
    EXPECT_TRUE(ok);
    // Day and month may have one digit, as in 1/2/2025 above, but the year needs four, and the day
    // must exist in its month.
    for (const char* bad : {"31/02/2024", "2024-12-31", "12/2024", "aa/bb/cccc", "1/1/24"}) {
        EXPECT_FALSE(fmt::dateFromText(bad, &ok).isValid()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
    EXPECT_EQ(fmt::isoDate(QDate(2025, 3, 7)), "2025-03-07");
    EXPECT_EQ(fmt::isoDate(QDate()), "");
    EXPECT_EQ(fmt::dateFromIso("2025-03-07"), QDate(2025, 3, 7));
    // The ISO form is stricter than the typed one: 2025-3-7 fails for lack of leading zeros.
    for (const char* bad : {"", "2025-02-30", "07/03/2025", "2025-3-7"})
        EXPECT_TRUE(fmt::dateFromIso(bad).isNull()) << bad;
}

} // namespace
} // namespace velmor
