/*
 * Makes up random invoice-like lines and recomputes their figures independently, to compare them
 * with what the program stored and printed. expectLinesAddUp checks each line and then the header
 * against the lines, expectAddsUp checks the header's own figures against each other, and
 * expectPrinted looks for the figures in a report's text. Amounts are whole cents and percentages
 * are hundredths of a percent, so sums are exact and rounding happens only in nearest.
 */
#include "support/figurescheck.h"

#include "core/decimal.h"
#include "core/format.h"

#include <gtest/gtest.h>

namespace velmor::test {

namespace {

// numerator / denominator to the nearest whole number, halves away from zero: the check's own
// arithmetic, apart from the program's.
qint64 nearest(qint64 numerator, qint64 denominator) {
    // Division truncates towards zero and the remainder takes the numerator's sign, so its size is
    // compared and the step goes away from zero: -25 / 10 gives q = -2, r = -5, and then -3. The
    // denominator must be positive.
    const qint64 q = numerator / denominator, r = numerator % denominator;
    if (2 * (r < 0 ? -r : r) >= denominator) return q + (numerator < 0 ? -1 : 1);
    return q;
}

qint64 cents(const Row& r, const QString& column) { return r.value(column).toLongLong(); }

} // namespace

qint64 FigureDice::vat() {
    static const qint64 rates[] = {2100, 2100, 2100, 1000, 400, 1600, 0, 750};
    return rates[below(std::size(rates))];
}

Row FigureDice::part(bool refunds) {
    // Zero is repeated to come up more often. The list also holds the extremes, 10000 (the whole
    // amount) and 1 (a hundredth of a percent), and 333, which seldom divides evenly.
    static const qint64 discounts[] = {0, 0, 0, 500, 1000, 1500, 333, 1250, 750, 10000, 1};
    qint64 precio = 1 + below(chance(20) ? 500 : 60000);
    if (refunds && chance(25)) precio = -precio;
    return {{"precio", precio},
            {"cost", precio * 6 / 10},
            {"cantidad", chance(60) ? 1 : 1 + below(12)},
            {"descuento", chance(10) ? below(10001) : discounts[below(std::size(discounts))]}};
}

Row FigureDice::labour(bool refunds) {
    // Half the prices run from 3333 in steps of 100, which often leave a fraction when charged by
    // the minute. Hours and minutes can both be 0, giving a line worth nothing.
    qint64 precio = chance(50) ? 3333 + 100 * below(20) : 1 + below(12000);
    if (refunds && chance(25)) precio = -precio;
    return {{"precio", precio}, {"horas", chance(40) ? 0 : below(5)}, {"minutos", below(60)}};
}

void expectAddsUp(const Row& h, const QString& discount) {
    const qint64 base = cents(h, "base");
    EXPECT_EQ(base, cents(h, "subtotal") - cents(h, discount)) << "base = subtotal - discount";
    // A base of 10050 at 2100 is 2110.5 cents, so 2111 is expected.
    EXPECT_EQ(cents(h, "iva"), nearest(base * cents(h, "iv"), 10000)) << "VAT of the base";
    EXPECT_EQ(cents(h, "total"), base + cents(h, "iva")) << "total = base + VAT";
}

void expectLinesAddUp(const Row& h, const QString& discount, const Rows& parts,
                      const Rows& labour) {
    qint64 amounts = 0, discounts = 0, totals = 0;
    for (const Row& p : parts) {
        const qint64 amount = cents(p, "precio") * cents(p, "cantidad");
        // The discount is rounded on the whole line, not per unit: 3 at 1999 make 5997, 333 of
        // that is 199.7, so 200 comes off and pretotal is 5797.
        const qint64 off = nearest(amount * cents(p, "descuento"), 10000);
        EXPECT_EQ(cents(p, "pretotal"), amount - off) << "part line " << cents(p, "precio");
        amounts += amount;
        discounts += off;
        totals += cents(p, "pretotal");
    }
    for (const Row& m : labour) {
        const qint64 minutes = cents(m, "horas") * 60 + cents(m, "minutos");
        // The price is per hour: 3333 for 1 h 10 min is 3333 * 70 / 60 = 3888.5, rounded to 3889.
        const qint64 total = nearest(cents(m, "precio") * minutes, 60);
        EXPECT_EQ(cents(m, "total"), total) << "labour line " << cents(m, "precio");
        // Labour has no discount, so the same figure counts towards both subtotal and base.
        amounts += total;
        totals += cents(m, "total");
    }
    // The header must equal the sum of lines already rounded; rounding once over the sum could
    // differ by some cents.
    EXPECT_EQ(cents(h, "subtotal"), amounts) << "subtotal = the lines' amounts";
    EXPECT_EQ(cents(h, discount), discounts) << "discount = the lines' discounts";
    EXPECT_EQ(cents(h, "base"), totals) << "base = the lines' totals";
}

Rows liveLines(QSqlDatabase db, const QString& table, const QString& link, qint64 code) {
    // Table and column names can't be bound as parameters, so they go into the text; the code is
    // bound. Ordering by rowid keeps the lines in a fixed order.
    return rows(db,
                QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0 AND borrar = 1 "
                               "ORDER BY rowid")
                    .arg(table, link),
                {{"c", code}});
}

void expectPrinted(const QString& body, const Row& header, const QStringList& figures,
                   const QList<qint64>& lineTotals) {
    for (const QString& f : figures) {
        const QString shown = fmt::storedMoney(header.value(f));
        // The brackets make the figure fill a whole element's text, so it can't match inside a
        // longer number.
        EXPECT_TRUE(body.contains('>' + shown + '<'))
            << "printed " << f.toStdString() << " " << shown.toStdString();
    }
    for (qint64 t : lineTotals) {
        // As an amount, or as money (the ticket's lines).
        const QString shown = Decimal::fromStored(t, 2).toString();
        EXPECT_TRUE(body.contains('>' + shown + '<') ||
                    body.contains('>' + fmt::money(Decimal::fromStored(t, 2)) + '<'))
            << "printed line total " << shown.toStdString();
    }
}

} // namespace velmor::test
