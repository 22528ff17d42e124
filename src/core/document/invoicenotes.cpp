#include "core/document/invoicenotes.h"

#include "core/decimal.h"
#include "core/format.h"

namespace velmor {

QString InvoiceNotes::condition(const Search& s, const QString& dateColumn,
                                const QString& numberColumn, QVariantMap& params) {
    if (s.number != 0) {
        params.insert("nn", s.number);
        return QStringLiteral(" AND %1 = :nn").arg(numberColumn);
    }
    QString sql;
    if (s.from.isValid()) {
        sql += QStringLiteral(" AND %1 >= :nf").arg(dateColumn);
        params.insert("nf", fmt::isoDate(s.from));
    }
    if (s.to.isValid()) {
        sql += QStringLiteral(" AND %1 <= :nt").arg(dateColumn);
        params.insert("nt", fmt::isoDate(s.to));
    }
    return sql;
}

QVector<int> InvoiceNotes::attached(const Document& d) const {
    QVector<int> out;
    const QVector<Line> ls = d.of(lineKind);
    for (int i = 0; i < ls.size(); ++i)
        if (!ls[i].fields.value(dropped).toBool()) out << i;
    return out;
}

bool InvoiceNotes::attach(Document& d, const Line& link) const {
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

DocumentTotals InvoiceNotes::totals(const Document& d) const {
    QVector<DocumentTotals::Note> ns;
    for (const Line& l : d.of(lineKind))
        ns << DocumentTotals::Note{Decimal::fromStored(l.value("subtotal").toLongLong(), 2),
                                   Decimal::fromStored(l.value("des").toLongLong(), 2), l.active};
    return DocumentTotals::invoice(ns, Decimal::fromStored(d.header.value("iv").toLongLong(), 2));
}

Row InvoiceNotes::totalsFields(const Document& d) const {
    const DocumentTotals t = totals(d);
    return {{"subtotal", t.subtotal.toStored(2)},
            {discountField, t.discount.toStored(2)},
            {"base", t.base.toStored(2)},
            {"iva", t.vat.toStored(2)},
            {"total", t.total.toStored(2)}};
}

void InvoiceNotes::recompute(Document& d) const {
    const Row t = totalsFields(d);
    for (auto it = t.begin(); it != t.end(); ++it)
        d.header.insert(it.key(), it.value());
}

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
    d.header.insert("pagado", 0);
    recompute(d);
}

} // namespace velmor
