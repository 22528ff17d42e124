#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <optional>
#include <stdexcept>

namespace velmor {

// A value or an intermediate result left the range of a 64-bit integer at its scale.
class DecimalOverflow : public std::overflow_error {
public:
    DecimalOverflow() : std::overflow_error("Decimal: valor fuera de rango") {}
};

// A fixed-point decimal: a 64-bit integer together with its scale (the number of decimals,
// 0 to 6), so 12,50 is held as 1250 at scale 2. Amounts, prices, percentages and quantities
// travel in this form from the table to the printed total; there is no floating point here.
//
// Sums and differences are exact (the result takes the larger scale). Products and quotients
// are rounded to a target scale by roundDiv(), the one rounding rule of the program: half
// away from zero (2,345 -> 2,35 and -2,345 -> -2,35). Results that do not fit throw
// DecimalOverflow. Equality and ordering compare values: 1,5 == 1,50.
class Decimal {
public:
    static constexpr int maxScale = 6;

    constexpr Decimal() = default; // 0 at scale 0
    // A whole number (scale 0).
    constexpr explicit Decimal(qint64 whole) : units_(whole) {}

    // The value of a table column: the stored integer and the column's scale (0..6; outside
    // that range std::invalid_argument is thrown).
    static Decimal fromStored(qint64 stored, int scale);

    // Reads the Spanish form: optional sign, digits with optional "." thousands separators in
    // groups of three, and optionally "," followed by up to six decimals: "1.234,56", "12,5",
    // "-3", ",5". The result keeps the decimals written ("12,50" has scale 2). Surrounding
    // blanks are ignored. Anything else (empty text, "1,2,3", "12.34", "1.2345", letters, too
    // many decimals, out of range) gives nullopt.
    static std::optional<Decimal> parse(QStringView text);

    int scale() const { return scale_; }
    // The integer at the value's own scale.
    qint64 units() const { return units_; }
    // The integer for a column of the given scale, rounded (half away from zero) when the
    // value has more decimals than the column.
    qint64 toStored(int scale) const;

    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    Decimal abs() const;

    // The value at another scale: exact when widening, rounded when narrowing.
    Decimal rounded(int scale) const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    // this × other, rounded once to the given scale.
    Decimal mul(const Decimal& other, int scale) const;
    // this × factor, rounded once to the given scale (exact when scale >= this->scale()).
    Decimal mul(qint64 factor, int scale) const;
    // this × numerator / denominator, rounded once to the given scale. For labour:
    // price.mulDiv(hours * 60 + minutes, 60, 2). Division by zero throws std::domain_error.
    Decimal mulDiv(qint64 numerator, qint64 denominator, int scale) const;
    // this / divisor, rounded once to the given scale. Division by zero throws
    // std::domain_error.
    Decimal div(const Decimal& divisor, int scale) const;

    bool operator==(const Decimal& other) const;
    std::strong_ordering operator<=>(const Decimal& other) const;

    // The Spanish form with all the value's decimals and "." thousands separators:
    // "1.234,56", "-0,50", "3".
    QString toString() const;
    // The same, rounded to the given number of decimals (0..6); without separators when
    // thousands is false ("1234,56", the form of an edit box).
    QString toString(int decimals, bool thousands = true) const;

    // Rounds numerator / denominator to the nearest integer, halves away from zero.
    // Every rounding of the program goes through here. Throws DecimalOverflow when the
    // quotient does not fit and std::domain_error when denominator is 0.
    static qint64 roundDiv(__int128 numerator, __int128 denominator);

private:
    Decimal(qint64 units, int scale) : units_(units), scale_(scale) {}
    qint64 units_ = 0;
    int scale_ = 0;
};

} // namespace velmor

Q_DECLARE_METATYPE(velmor::Decimal)
