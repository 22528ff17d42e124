/*
 * Checks the money arithmetic of part lines, labour lines and whole documents against figures
 * worked out by hand. Two small builders turn texts and numbers into lines; the tests then read a
 * line's own amount, or hand lists of lines and a VAT rate to DocumentTotals. Amounts run one way:
 * rounded line figures give subtotal and discount, their difference is the base, and VAT on the
 * base gives the total. The Row forms hold the same figures as integers in hundredths. Texts use a
 * decimal comma.
 */
#include "core/document/documenttotals.h"

#include <gtest/gtest.h>

using namespace velmor;

namespace {

// The parse result is dereferenced at once, so each literal must be a number that Decimal::parse
// accepts.
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

// The coste argument is the cost of the whole line, not of one piece: in the sales test two pieces
// with coste 12 give a document cost of 12, not 24.
PartLine part(const char* precio, qint64 cantidad, const char* descuento = "0", bool active = true,
              const char* coste = "0") {
    PartLine l;
    l.precio = d(precio);
    l.cantidad = cantidad;
    l.descuento = d(descuento);
    l.coste = d(coste);
    l.active = active;
    return l;
}

LabourLine labour(const char* precio, qint64 horas, int minutos, bool active = true) {
    LabourLine l;
    l.precio = d(precio);
    l.horas = horas;
    l.minutos = minutos;
    // computedTotal() works from the rate, the hours and the minutes, so total is filled only
    // after those three are set.
    l.total = l.computedTotal();
    l.active = active;
    return l;
}

} // namespace

TEST(LineAmounts, PartAndLabourLines) {
    struct Case {
        const char* precio;
        qint64 cantidad;
        const char* descuento;
        // The discount is rounded, not the net: 37,05 at 10 % takes off 3,705, rounded to 3,71,
        // and leaves 33,34. Rounding the net of 33,345 instead would give 33,35.
        const char* pretotal;
    } parts[] = {
        {"10", 2, "10", "18"},                              // 10,00 × 2 at 10 %
        {"10", 2, "100", "0"},                              // a 100 % discount leaves nothing
        {"12,35", 3, "0", "37,05"}, {"-10", 2, "0", "-20"}, // refund line
        {"0,10", 1, "5", "0,09"}, // the discount of 0,005 is rounded once: 0,01
        {"-0,10", 1, "5", "-0,09"}, {"37,05", 1, "10", "33,34"},
    };
    for (const auto& c : parts)
        EXPECT_EQ(part(c.precio, c.cantidad, c.descuento).pretotal(), d(c.pretotal)) << c.precio;

    PartLine costed = part("10", 3);
    // lineCost() multiplies this unit cost by the quantity, 4,25 × 3 = 12,75; the coste field set
    // by the builder is a separate one.
    costed.cost = d("4,25");
    EXPECT_EQ(costed.lineCost(), d("12,75"));

    struct Labour {
        const char* precio;
        qint64 horas;
        int minutos;
        // Minutes are charged as a fraction of the hourly rate: 40 × 7 / 60 = 4,666…, rounded to
        // 4,67. Refused minutes count as 0, so 1 h with -5 minutes costs one full hour.
        const char* total;
    } jobs[] = {
        {"40", 1, 30, "60"},      {"40", 0, 45, "30"},        {"40", 2, 0, "80"},
        {"40", 1, 60, "40"}, // 60 minutes are refused: nothing carried into the hours
        {"40", 1, -5, "40"},      {"40", 0, 20, "13,33"},     {"40", 0, 7, "4,67"},
        {"33,33", 0, 10, "5,56"}, {"-33,33", 0, 10, "-5,56"}, // 5,555: half away from zero
    };
    for (const auto& j : jobs)
        EXPECT_EQ(labour(j.precio, j.horas, j.minutos).computedTotal(), d(j.total))
            << j.horas << ":" << j.minutos;

    // A refused value becomes 0, not the nearest valid one: 61 gives 0 and not 59.
    for (qint64 typed : {0, -1, 60, 61, 600})
        EXPECT_EQ(LabourLine::minutesRule(typed), 0) << typed;
    for (qint64 typed : {1, 30, 59})
        EXPECT_EQ(LabourLine::minutesRule(typed), typed);

    // Both ends of the range 0 to 100 are allowed; one hundredth above 100 is already refused.
    EXPECT_TRUE(PartLine::discountAllowed(d("100")));
    EXPECT_TRUE(PartLine::discountAllowed(d("0")));
    EXPECT_FALSE(PartLine::discountAllowed(d("100,01")));
    EXPECT_FALSE(PartLine::discountAllowed(d("-1")));
}

TEST(DocumentTotals, SalesForm) {
    // 10,00 × 2 at 10 %, VAT 21 %.
    auto t = DocumentTotals::sales({part("10", 2, "10", true, "12")}, {}, d("21"));
    EXPECT_EQ(t.subtotal, d("20"));
    EXPECT_EQ(t.discount, d("2"));
    EXPECT_EQ(t.base, d("18"));
    EXPECT_EQ(t.vat, d("3,78"));
    EXPECT_EQ(t.total, d("21,78"));
    EXPECT_EQ(t.effectiveDiscount, d("10"));
    EXPECT_EQ(t.cost, d("12"));
    const Row sales = t.salesFields();
    // Amounts are stored in cents and the percentage in hundredths of a percent: 21,78 becomes
    // 2178 and 10 % becomes 1000.
    EXPECT_EQ(sales.value("total").toLongLong(), 2178);
    EXPECT_EQ(sales.value("descn").toLongLong(), 200);
    EXPECT_EQ(sales.value("de").toLongLong(), 1000);
    EXPECT_EQ(sales.value("coste").toLongLong(), 1200);
    EXPECT_FALSE(sales.contains("repuesto"));

    // Labour joins the subtotal, and the effective discount is taken over parts and labour.
    t = DocumentTotals::sales({part("10", 2, "10")}, {labour("40", 1, 30)}, d("21"));
    EXPECT_EQ(t.parts, d("20"));
    EXPECT_EQ(t.labour, d("60"));
    EXPECT_EQ(t.subtotal, d("80"));
    EXPECT_EQ(t.base, d("78"));
    // A discount of 2 over a subtotal of 80 is 2,5 %, although the part line itself has 10 %.
    EXPECT_EQ(t.effectiveDiscount, d("2,5"));
    const Row estimate = t.estimateFields();
    EXPECT_EQ(estimate.value("repuesto").toLongLong(), 2000);
    EXPECT_EQ(estimate.value("mano").toLongLong(), 6000);
    EXPECT_EQ(estimate.value("descclie").toLongLong(), 200);
    EXPECT_EQ(estimate.value("descu").toLongLong(), 250);

    // A 100 % discount: the gross counts in the subtotal and again in the discount.
    t = DocumentTotals::sales({part("15", 2, "100")}, {}, d("21"));
    EXPECT_EQ(t.subtotal, d("30"));
    EXPECT_EQ(t.discount, d("30"));
    EXPECT_EQ(t.total, d("0"));
    EXPECT_EQ(t.effectiveDiscount, d("100"));
}

TEST(DocumentTotals, StruckLinesAndEmptyDocumentsCountForNothing) {
    const auto t = DocumentTotals::sales({part("10", 2, "10"), part("99", 5, "50", false, "40")},
                                         {labour("40", 1, 30), labour("80", 3, 0, false)}, d("21"));
    EXPECT_EQ(t.subtotal, d("80"));
    EXPECT_EQ(t.discount, d("2"));
    // The active part has no cost; the struck one carries 40, which would show here if struck
    // lines counted.
    EXPECT_EQ(t.cost, d("0"));

    // Nothing to divide by: the effective discount is 0.
    for (const auto& empty :
         {DocumentTotals::sales({}, {}, d("21")),
          DocumentTotals::sales({part("10", 1, "10", false)}, {labour("40", 1, 0, false)}, d("21")),
          DocumentTotals::sales({part("0", 3, "10")}, {}, d("21"))}) {
        // The three documents reach a zero subtotal in different ways: no lines, struck lines
        // only, and an active line priced 0, whose 10 % must not lead to a division by zero.
        EXPECT_EQ(empty.subtotal, d("0"));
        EXPECT_EQ(empty.total, d("0"));
        EXPECT_EQ(empty.effectiveDiscount, d("0"));
    }
}

TEST(DocumentTotals, EveryFigureAddsUpToTheCent) {
    // Company VAT 21 %. Each line's amount and discount are rounded once to the cent and every
    // figure after them is worked out from the rounded ones.
    struct Case {
        const char* what;
        QVector<PartLine> parts;
        QVector<LabourLine> labour;
        // Three lines of 0 h 07 at 40,00 show why rounding comes first: 4,67 × 3 = 14,01, while
        // rounding the sum of the exact amounts would give 14,00 and no longer match the lines.
        const char *subtotal, *discount, *base, *vat, *total;
    } cases[] = {
        {"12,35 x 3 at 10 % and 1 h 30 at 40,00",
         {part("12,35", 3, "10")},
         {labour("40", 1, 30)},
         "97,05",
         "3,71",
         "93,34",
         "19,60",
         "112,94"},
        {"1,02 x 2 at 5 %", {part("1,02", 2, "5")}, {}, "2,04", "0,10", "1,94", "0,41", "2,35"},
        {"three lines of 0 h 07 at 40,00",
         {},
         {labour("40", 0, 7), labour("40", 0, 7), labour("40", 0, 7)},
         "14,01",
         "0",
         "14,01",
         "2,94",
         "16,95"},
        {"10 minutes at 33,33", {}, {labour("33,33", 0, 10)}, "5,56", "0", "5,56", "1,17", "6,73"},
        {"three discounts of half a cent",
         {part("0,10", 1, "5"), part("0,10", 1, "5"), part("0,10", 1, "5")},
         {},
         "0,30",
         "0,03",
         "0,27",
         "0,06",
         "0,33"},
        {"a refund of the first",
         {part("-12,35", 3, "10")},
         {labour("-40", 1, 30)},
         "-97,05",
         "-3,71",
         "-93,34",
         "-19,60",
         "-112,94"},
    };
    for (const Case& c : cases) {
        const auto t = DocumentTotals::sales(c.parts, c.labour, d("21"));
        EXPECT_EQ(t.subtotal, d(c.subtotal)) << c.what;
        EXPECT_EQ(t.discount, d(c.discount)) << c.what;
        EXPECT_EQ(t.base, d(c.base)) << c.what;
        EXPECT_EQ(t.vat, d(c.vat)) << c.what;
        EXPECT_EQ(t.total, d(c.total)) << c.what;
        // The shown line totals add up to the base, the labour sum to the labour lines'.
        Decimal lines, labourSum;
        // pretotal() is already net of the line's discount, so these sums are compared with the
        // base and not with the subtotal.
        for (const PartLine& p : c.parts)
            lines += p.pretotal();
        for (const LabourLine& l : c.labour)
            labourSum += l.computedTotal();
        EXPECT_EQ(lines + labourSum, t.base) << c.what;
        EXPECT_EQ(t.labour, labourSum) << c.what;
        const Row f = t.salesFields();
        // The sum must also hold in the stored integers, with no cent lost in conversion; the
        // first case gives 9705 - 371 + 1960 = 11294.
        EXPECT_EQ(f.value("total").toLongLong(), f.value("subtotal").toLongLong() -
                                                     f.value("descn").toLongLong() +
                                                     f.value("iva").toLongLong())
            << c.what;
    }
    // The effective discount is rounded once to two decimals.
    const auto third = DocumentTotals::sales({part("30", 1, "0")}, {labour("60", 1, 0)}, d("0"));
    EXPECT_EQ(third.effectiveDiscount, d("0"));
    const auto odd = DocumentTotals::sales({part("10", 1, "10")}, {labour("20", 1, 0)}, d("21"));
    EXPECT_EQ(odd.effectiveDiscount, d("3,33"));
    EXPECT_EQ(odd.salesFields().value("de").toLongLong(), 333);
}

TEST(DocumentTotals, InvoiceFormSumsTheActiveNotes) {
    // A note holds its subtotal, its discount and its active mark; the third is inactive, so its
    // 30 and 3 stay out of the sums.
    const QVector<DocumentTotals::Note> notes{
        {d("100"), d("10"), true}, {d("50"), d("0"), true}, {d("30"), d("3"), false}};
    const auto t = DocumentTotals::invoice(notes, d("21"));
    EXPECT_EQ(t.subtotal, d("150"));
    EXPECT_EQ(t.discount, d("10"));
    EXPECT_EQ(t.base, d("140"));
    EXPECT_EQ(t.vat, d("29,4"));
    EXPECT_EQ(t.total, d("169,4"));
    // The VAT of the invoice's base is rounded once: 5,56 at 21 % is 1,1676.
    const auto one = DocumentTotals::invoice({{d("5,56"), d("0"), true}}, d("21"));
    EXPECT_EQ(one.vat, d("1,17"));
    EXPECT_EQ(one.total, d("6,73"));
    // The invoice's own rate applies, whatever the notes had.
    EXPECT_EQ(DocumentTotals::invoice(notes, d("10")).total, d("154"));
    EXPECT_EQ(DocumentTotals::invoice({}, d("21")).total, d("0"));
}
