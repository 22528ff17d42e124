/*
 * Manages the delivery notes grouped by an invoice, each held as a line of the document. attach(),
 * toggle() and dropAll() change the copy in memory and end in recompute(), which keeps the header
 * figures in step. held(), checkFree(), mark() and releaseAll() work on the database: a save takes
 * the set from held() before its lines are written, checks against it, and gives it to mark()
 * afterwards. A struck line stays on show and can be restored, while a dropped one is hidden from
 * attached().
 */
#include "core/document/invoicenotes.h"

#include "core/decimal.h"
#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/store.h"

namespace velmor {

// A number other than 0 wins and the dates go out null; otherwise each invalid date becomes null
// by itself.
QVariantMap InvoiceNotes::searchParams(const Search& s) {
    const auto date = [](const QDate& d) {
        return d.isValid() ? QVariant(fmt::isoDate(d)) : QVariant();
    };
    if (s.number != 0) return {{"nn", s.number}, {"nf", QVariant()}, {"nt", QVariant()}};
    return {{"nn", 0}, {"nf", date(s.from)}, {"nt", date(s.to)}};
}

QVector<int> InvoiceNotes::attached(const Document& d) const {
    QVector<int> out;
    const QVector<Line> ls = d.of(lineKind);
    for (int i = 0; i < ls.size(); ++i)
        if (!ls[i].fields.value(dropped).toBool()) out << i;
    return out;
}

// Returns false only when the note is already attached and active. A struck line for the same note
// is restored with the values it had, not duplicated; a dropped line is not looked at, so its note
// comes in as a new line.
bool InvoiceNotes::attach(Document& d, const Row& candidate) const {
    Line link;
    for (const auto& [column, from] : copied)
        link.fields.insert(column, candidate.value(from));
    const qint64 note = link.value(noteColumn).toLongLong();
    QVector<Line>& ls = d.of(lineKind);
    for (int i : attached(d)) {
        if (ls[i].value(noteColumn).toLongLong() != note) continue;
        if (ls[i].active) return false;
        ls[i].active = true;
        recompute(d);
        return true;
    }
    ls << link;
    recompute(d);
    return true;
}

// A position outside the shown list is ignored.
void InvoiceNotes::toggle(Document& d, int index) const {
    const QVector<int> shown = attached(d);
    if (index < 0 || index >= shown.size()) return;
    Line& l = d.of(lineKind)[shown[index]];
    l.active = !l.active;
    recompute(d);
}

QSet<qint64> InvoiceNotes::live(const Document& d) const {
    QSet<qint64> out;
    for (const Line& l : d.of(lineKind))
        if (l.active) out.insert(l.value(noteColumn).toLongLong());
    return out;
}

// Struck lines are passed along with their flag, and DocumentTotals::invoice() skips them. Stored
// amounts are integers at scale 2: 1250 is 12.50.
DocumentTotals InvoiceNotes::totals(const Document& d) const {
    QVector<DocumentTotals::Note> ns;
    for (const Line& l : d.of(lineKind))
        ns << DocumentTotals::Note{
            Decimal::fromStored(l.value(NoteLinkCols::subtotal).toLongLong(), 2),
            Decimal::fromStored(l.value(NoteLinkCols::des).toLongLong(), 2), l.active};
    return DocumentTotals::invoice(
        ns, Decimal::fromStored(d.header.value(InvoiceHeaderCols::iv).toLongLong(), 2));
}

Row InvoiceNotes::totalsFields(const Document& d) const {
    const DocumentTotals t = totals(d);
    using H = InvoiceHeaderCols;
    return {{H::subtotal, t.subtotal.toStored(2)},
            {discountField, t.discount.toStored(2)},
            {H::base, t.base.toStored(2)},
            {H::iva, t.vat.toStored(2)},
            {H::total, t.total.toStored(2)}};
}

void InvoiceNotes::recompute(Document& d) const {
    const Row t = totalsFields(d);
    for (auto it = t.begin(); it != t.end(); ++it)
        d.header.insert(it.key(), it.value());
}

// Stored lines stay in the list, inactive and dropped, so that the save still meets them and can
// purge their rows. With no active line left, the sums recompute to zero.
void InvoiceNotes::dropAll(Document& d) const {
    QVector<Line>& ls = d.of(lineKind);
    QVector<Line> kept;
    for (Line l : ls) {
        if (l.id == 0) continue; // added in this edit: discarded
        l.active = false;
        l.fields.insert(dropped, true);
        kept << l;
    }
    ls = kept;
    d.header.insert(InvoiceHeaderCols::pagado, 0);
    recompute(d);
}

// Reads the links as stored, unlike live(), which reads the copy being edited.
QSet<qint64> InvoiceNotes::held(QSqlDatabase db, qint64 code) const {
    QSet<qint64> out;
    for (const Row& r : views->held.rows(db, {{"c", code}}))
        out.insert(r.value(noteColumn).toLongLong());
    return out;
}

// Struck lines are not checked. The first note that is not free throws, and a query without a row
// counts as not free. `before` tells the query which notes this invoice already held.
void InvoiceNotes::checkFree(QSqlDatabase db, const Document& d, qint64 code,
                             const QSet<qint64>& before, const char* takenText) const {
    const QVariant party = d.header.value(headerParty).toLongLong();
    for (const Line& l : d.of(lineKind)) {
        if (!l.active) continue;
        const qint64 note = l.value(noteColumn).toLongLong();
        const bool free = views->free
                              .first(db, {{"p", note},
                                          {"party", party},
                                          {"before", before.contains(note) ? 1 : 0},
                                          {"c", code}})
                              .value("free")
                              .toLongLong() > 0;
        if (!free)
            throw StoreError(
                QString::fromUtf8(takenText).arg(l.value(NoteLinkCols::albaran).toString()));
    }
}

// With 4 and 7 held before and 7 and 9 live now, it marks 7 and 9, releases 4 and returns 7 and 9.
// Only "p" changes between lines; the other parameters come from the header once.
QSet<qint64> InvoiceNotes::mark(QSqlDatabase db, const Document& d,
                                const QSet<qint64>& before) const {
    QVariantMap params;
    for (const QString& c : markedFrom)
        params.insert(c, d.header.value(c));
    const QSet<qint64> held = live(d);
    for (const Line& l : d.of(lineKind)) {
        if (!l.active) continue;
        params.insert("p", l.value(noteColumn).toLongLong());
        execute(db, views->mark, params);
    }
    for (qint64 note : before)
        if (!held.contains(note)) release(db, note);
    return held;
}

// The keys are collected before the links are undone, because the release loop needs them
// afterwards. These are separate statements, so they need the caller's transaction to succeed or
// fail together.
void InvoiceNotes::releaseAll(QSqlDatabase db, qint64 code) const {
    const QSet<qint64> notes = held(db, code);
    execute(db, views->unlink, {{"c", code}});
    for (qint64 note : notes)
        release(db, note);
}

void InvoiceNotes::release(QSqlDatabase db, qint64 note) const {
    execute(db, views->release, {{"p", note}});
}

} // namespace velmor
