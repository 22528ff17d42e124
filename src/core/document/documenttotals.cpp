/*
 * Adds up the amounts of live lines or notes, derives base, VAT and total from those sums, and
 * hands the result out as header fields. sales() and invoice() each fill subtotal and discount
 * from their own input, then pass through finish(). The database is not touched here.
 */
#include "core/document/documenttotals.h"

#include "core/document/documentcolumns.h"
#include "core/document/percent.h"

namespace velmor {

namespace {

// Needs subtotal and discount already set: 200.00 and 20.00 at 21 % give base 180.00, VAT 37.80,
// total 217.80.
void finish(DocumentTotals& t, const Decimal& vatPercent) {
    t.base = t.subtotal - t.discount;
    t.vat = percentOf(t.base, vatPercent, moneyScale);
    t.total = t.base + t.vat;
}

// Every amount is in cents already: storing it rounds nothing.
qint64 stored(const Decimal& d) { return d.toStored(moneyScale); }

} // namespace

DocumentTotals DocumentTotals::sales(const QVector<PartLine>& parts,
                                     const QVector<LabourLine>& labour, const Decimal& vatPercent) {
    DocumentTotals t;
    for (const PartLine& l : parts) {
        if (!l.active) continue;
        t.parts += l.gross();
        t.discount += l.discount();
        // Taken as the line holds it, so an edited line needs DocumentStore::recompute() first.
        t.cost += l.coste;
    }
    for (const LabourLine& l : labour)
        if (l.active) t.labour += l.total;
    t.subtotal = t.parts + t.labour;
    finish(t, vatPercent);
    // Guards the division by zero. A discount of 5.00 on 200.00 gives 500 / 200 = 2.50.
    if (!t.subtotal.isZero())
        t.effectiveDiscount = t.discount.mul(100, t.discount.scale()).div(t.subtotal, 2);
    return t;
}

// Leaves parts, labour, cost and effectiveDiscount at their defaults, so the result does not suit
// estimateFields() or salesFields().
DocumentTotals DocumentTotals::invoice(const QVector<Note>& notes, const Decimal& vatPercent) {
    DocumentTotals t;
    for (const Note& n : notes) {
        if (!n.active) continue;
        t.subtotal += n.subtotal;
        t.discount += n.discount;
    }
    finish(t, vatPercent);
    return t;
}

Row DocumentTotals::estimateFields() const {
    using H = EstimateCols;
    return {{H::repuesto, stored(parts)},
            {H::mano, stored(labour)},
            {H::subtotal, stored(subtotal)},
            {H::descclie, stored(discount)},
            {H::base, stored(base)},
            {H::iva, stored(vat)},
            {H::total, stored(total)},
            {H::coste, stored(cost)},
            {H::descu, stored(effectiveDiscount)}};
}

Row DocumentTotals::salesFields() const {
    using H = SalesCols;
    return {{H::subtotal, stored(subtotal)},   {H::descn, stored(discount)},
            {H::base, stored(base)},           {H::iva, stored(vat)},
            {H::total, stored(total)},         {H::coste, stored(cost)},
            {H::de, stored(effectiveDiscount)}};
}

} // namespace velmor
