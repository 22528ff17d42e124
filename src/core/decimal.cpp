/*
 * Fixed-point decimal arithmetic: a value is a 64-bit count of units at a scale of 0 to 6
 * decimals, so 12,50 is 1250 at scale 2. The operations bring operands to a common scale or form
 * the exact result in 128 bits, round at most once, and return through narrow(), which throws when
 * 64 bits are not enough. Halves round away from zero.
 */
#include "core/decimal.h"

#include <limits>

namespace velmor {

namespace {

using i128 = __int128;

constexpr qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

void checkScale(int scale) {
    if (scale < 0 || scale > Decimal::maxScale)
        throw std::invalid_argument("Decimal: escala fuera de 0..6");
}

qint64 narrow(i128 v) {
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw DecimalOverflow();
    return static_cast<qint64>(v);
}

// a × b, or DecimalOverflow when even 128 bits do not hold it.
i128 mul128(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r)) throw DecimalOverflow();
    return r;
}

// The value's units brought to a larger or equal scale, in 128 bits.
i128 widened(qint64 units, int from, int to) { return i128(units) * pow10(to - from); }

} // namespace

// Rounds on magnitudes, so halves behave alike for both signs: 25 / 10 gives 3 and -25 / 10 gives
// -3. The denominator is made positive first, moving its sign to the numerator.
qint64 Decimal::roundDiv(i128 numerator, i128 denominator) {
    if (denominator == 0) throw std::domain_error("Decimal: división por cero");
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const i128 magnitude = negative ? -numerator : numerator;
    i128 q = magnitude / denominator;
    const i128 r = magnitude % denominator;
    if (2 * r >= denominator) ++q;
    return narrow(negative ? -q : q);
}

Decimal Decimal::fromStored(qint64 stored, int scale) {
    checkScale(scale);
    return Decimal(stored, scale);
}

// Reads the Spanish form: "1.234,5" becomes 12345 at scale 1. The scale is the number of decimals
// typed, so "2,50" keeps scale 2. Bad text gives no value rather than an exception.
std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Whole part: digits, optionally grouped by '.' in threes after a first group of 1..3.
    i128 whole = 0;
    int digits = 0;      // digits in the whole part
    int groupDigits = 0; // digits since the last separator
    bool grouped = false;
    for (; i < text.size() && text[i] != u','; ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            // Checks the group that this point closes; the last group has no point after it and is
            // tested after the loop. "1234.567" fails here, "1.23" there.
            if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else if (c.isDigit() && c.unicode() < 128) {
            whole = whole * 10 + (c.unicode() - u'0');
            // One above the largest qint64 is let through because the smallest has that magnitude;
            // the final range check settles it by sign. Stopping here also keeps long input from
            // overflowing 128 bits.
            if (whole > i128(std::numeric_limits<qint64>::max()) + 1) return std::nullopt;
            ++digits;
            ++groupDigits;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && groupDigits != 3) return std::nullopt;
    // Decimals.
    i128 fraction = 0;
    int scale = 0;
    if (i < text.size()) { // at ','
        ++i;
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!c.isDigit() || c.unicode() >= 128 || scale == maxScale) return std::nullopt;
            fraction = fraction * 10 + (c.unicode() - u'0');
            ++scale;
        }
    } else if (digits == 0) {
        return std::nullopt;
    }
    i128 units = whole * pow10(scale) + fraction;
    if (negative) units = -units;
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Decimal(static_cast<qint64>(units), scale);
}

qint64 Decimal::toStored(int scale) const { return rounded(scale).units_; }

Decimal Decimal::abs() const { return units_ < 0 ? -*this : *this; }

// A larger scale only appends zeros and is exact, or throws when 64 bits cannot hold it; a smaller
// one rounds: 2,345 to two decimals is 2345 / 10, so 235, or 2,35.
Decimal Decimal::rounded(int scale) const {
    checkScale(scale);
    if (scale >= scale_) return Decimal(narrow(widened(units_, scale_, scale)), scale);
    return Decimal(roundDiv(units_, pow10(scale_ - scale)), scale);
}

// Negated in 128 bits because the smallest qint64 has no positive counterpart; narrow() then
// throws.
Decimal Decimal::operator-() const { return Decimal(narrow(-i128(units_)), scale_); }

Decimal Decimal::operator+(const Decimal& other) const {
    const int s = std::max(scale_, other.scale_);
    return Decimal(narrow(widened(units_, scale_, s) + widened(other.units_, other.scale_, s)), s);
}

Decimal Decimal::operator-(const Decimal& other) const {
    const int s = std::max(scale_, other.scale_);
    return Decimal(narrow(widened(units_, scale_, s) - widened(other.units_, other.scale_, s)), s);
}

Decimal Decimal::mul(const Decimal& other, int scale) const {
    checkScale(scale);
    // The exact product has scale_ + other.scale_ decimals (at most 12).
    const int exact = scale_ + other.scale_;
    // The product stays exact until one rounding: 19,99 × 0,21 at scale 2 is 1999 × 21 = 41979 at
    // scale 4, then 41979 / 100 gives 420, or 4,20.
    const i128 product = i128(units_) * other.units_;
    if (scale >= exact)
        return Decimal(narrow(mul128(narrow(product), pow10(scale - exact))), scale);
    return Decimal(roundDiv(product, pow10(exact - scale)), scale);
}

Decimal Decimal::mul(qint64 factor, int scale) const { return mul(Decimal(factor), scale); }

// Multiplies before it divides, so a fraction is rounded once: 100,00 × 1 / 3 at scale 2 is 10000
// / 3 = 3333, or 33,33. A zero denominator throws in roundDiv().
Decimal Decimal::mulDiv(qint64 numerator, qint64 denominator, int scale) const {
    checkScale(scale);
    // units × numerator × 10^(scale - scale_) / denominator, with the power on whichever side
    // keeps it whole.
    i128 num = i128(units_) * numerator;
    i128 den = denominator;
    if (scale >= scale_)
        num = mul128(num, pow10(scale - scale_));
    else
        den *= pow10(scale_ - scale);
    return Decimal(roundDiv(num, den), scale);
}

Decimal Decimal::div(const Decimal& divisor, int scale) const {
    checkScale(scale);
    // (units_ / 10^scale_) / (d / 10^ds) at 10^scale = units_ * 10^(scale + ds - scale_) / d
    const int shift = scale + divisor.scale_ - scale_;
    i128 num = units_;
    i128 den = divisor.units_;
    if (shift >= 0)
        num *= pow10(shift); // shift <= 12: fits, units_ < 2^63 and 10^12 < 2^40
    else
        den *= pow10(-shift);
    return Decimal(roundDiv(num, den), scale);
}

// Compares values, not representations: 1,5 equals 1,50. The widened units stay in 128 bits, so
// comparing cannot overflow.
bool Decimal::operator==(const Decimal& other) const {
    const int s = std::max(scale_, other.scale_);
    return widened(units_, scale_, s) == widened(other.units_, other.scale_, s);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    const int s = std::max(scale_, other.scale_);
    const i128 a = widened(units_, scale_, s);
    const i128 b = widened(other.units_, other.scale_, s);
    return a < b ? std::strong_ordering::less
                 : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QString Decimal::toString() const { return toString(scale_, true); }

QString Decimal::toString(int decimals, bool thousands) const {
    // Rounding comes before the sign is read, so -0,004 at two decimals prints 0,00 without a
    // minus.
    const Decimal v = rounded(decimals);
    // The magnitude in 128 bits, so that the smallest qint64 has a magnitude too.
    i128 magnitude = v.units_ < 0 ? -i128(v.units_) : i128(v.units_);
    const qint64 p = pow10(decimals);
    const auto whole = static_cast<quint64>(magnitude / p);
    const auto fraction = static_cast<quint64>(magnitude % p);

    QString digits = QString::number(whole);
    if (thousands) {
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, u'.');
    }
    QString out;
    if (v.units_ < 0) out += u'-';
    out += digits;
    // The zeros on the left matter: a fraction of 5 at two decimals must print as 05.
    if (decimals > 0) out += u',' + QString::number(fraction).rightJustified(decimals, u'0');
    return out;
}

} // namespace velmor
