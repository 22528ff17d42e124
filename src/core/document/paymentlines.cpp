/*
 * Edits an invoice's payments in memory and keeps the header's pagado equal to the sum of the
 * active ones. Callers speak in rows of the shown list; listed() maps these to indexes into the
 * document's lines, and the edits go through line(). Each change to an amount, a flag or the set
 * of lines ends in resum(), because outstanding() reads the header and not the lines.
 */
#include "core/document/paymentlines.h"

#include "core/document/invoicenotes.h"
#include "core/format.h"

#include <stdexcept>

namespace velmor {

namespace {

// A missing or null column reads as 0.
Decimal cents(const QVariant& stored) { return Decimal::fromStored(stored.toLongLong(), 2); }

} // namespace

QVector<int> PaymentLines::listed(const Document& d) const {
    QVector<int> out;
    const QVector<Line> ls = d.of(kind.name);
    // Hidden mode skips the flagged lines: if the first of three is dropped, the result is {1, 2}
    // and row 0 means index 1.
    for (int i = 0; i < ls.size(); ++i)
        if (dropped == Dropped::Struck || !ls[i].fields.value(InvoiceNotes::dropped).toBool())
            out << i;
    return out;
}

Line* PaymentLines::line(Document& d, int row) const {
    const QVector<int> rows = listed(d);
    // The pointer leads into the document's vector, so it must not be used after lines are added
    // or removed.
    if (row >= 0 && row < rows.size()) return &d.of(kind.name)[rows[row]];
    if (outside == Outside::Refused) throw std::out_of_range("PaymentLines: row");
    return nullptr;
}

int PaymentLines::count(const Document& d) const { return int(listed(d).size()); }

const Line& PaymentLines::at(const Document& d, int row) const {
    const QVector<int> rows = listed(d);
    // This always throws outside the list, whatever `outside` says. The check also proves that the
    // kind has lines, so find() below can't return the end.
    if (row < 0 || row >= rows.size()) throw std::out_of_range("PaymentLines: row");
    return d.lines.find(kind.name)->at(rows[row]);
}

int PaymentLines::add(Document& d, const QDate& today) const {
    Line l;
    // The amount is taken before the line is appended, from a pagado that must be up to date: with
    // total 100.00 and pagado 30.00 it proposes 70.00, and resum() then brings pagado to 100.00.
    l.fields = {{PaymentLineCols::fecha, fmt::isoDate(today)},
                {PaymentLineCols::nombre, defaultMethod},
                {PaymentLineCols::precio, outstanding(d).toStored(2)}};
    d.of(kind.name) << l;
    resum(d);
    // The new line is last and never flagged as dropped, so it is the last row shown.
    return count(d) - 1;
}

void PaymentLines::toggle(Document& d, int row) const {
    if (Line* l = line(d, row)) {
        l->active = !l->active;
        resum(d);
    }
}

void PaymentLines::setAmount(Document& d, int row, const Decimal& amount) const {
    if (Line* l = line(d, row)) {
        // A struck payment takes the new amount too, but pagado ignores it until the payment is
        // restored.
        l->fields.insert(PaymentLineCols::precio, amount.toStored(2));
        resum(d);
    }
}

void PaymentLines::setDate(Document& d, int row, const QDate& date) const {
    if (Line* l = line(d, row)) l->fields.insert(PaymentLineCols::fecha, fmt::isoDate(date));
}

void PaymentLines::setMethod(Document& d, int row, const QString& method) const {
    if (Line* l = line(d, row)) l->fields.insert(PaymentLineCols::nombre, method.trimmed());
}

void PaymentLines::dropAll(Document& d) const {
    QVector<Line>& ls = d.of(kind.name);
    QVector<Line> kept;
    for (Line l : ls) {
        if (l.id == 0) continue; // added in this edit: discarded
        l.active = false;
        // The flag hides the line from listed(), so toggle() can't reach it and bring it back into
        // the sum.
        if (dropped == Dropped::Hidden) l.fields.insert(InvoiceNotes::dropped, true);
        kept << l;
    }
    ls = kept;
    resum(d);
}

Decimal PaymentLines::sum(const Document& d) const {
    Decimal s = Decimal::fromStored(0, 2);
    // This runs over all lines, hidden ones included; those add nothing because dropAll() made
    // them inactive.
    for (const Line& l : d.of(kind.name))
        if (l.active) s += cents(l.value(PaymentLineCols::precio));
    return s;
}

void PaymentLines::resum(Document& d) const {
    d.header.insert(InvoiceHeaderCols::pagado, sum(d).toStored(2));
}

Decimal PaymentLines::total(const Document& d) {
    return cents(d.header.value(InvoiceHeaderCols::total));
}

Decimal PaymentLines::paid(const Document& d) {
    return cents(d.header.value(InvoiceHeaderCols::pagado));
}

Decimal PaymentLines::outstanding(const Document& d) { return total(d) - paid(d); }

QString PaymentLines::staleCopy(const Row& stored, const Row& read, const QString& settledState,
                                const QString& settledText, const QString& changedText) {
    const auto settled = [&](const Row& h) {
        return h.value(HeaderCols::estado).toString().trimmed() == settledState;
    };
    // Settlement is tested first, so a copy that is both settled and paid differently gets the
    // more specific text.
    if (settled(stored) && !settled(read)) return settledText;
    if (stored.value(InvoiceHeaderCols::pagado).toLongLong() !=
        read.value(InvoiceHeaderCols::pagado).toLongLong())
        return changedText;
    return {};
}

bool PaymentLines::settled(const Decimal& total, const Decimal& paid) {
    // Compared as whole cents, so the scale of either amount doesn't matter: 100.00 against 100.01
    // is not settled.
    return total.toStored(2) == paid.toStored(2);
}

} // namespace velmor
