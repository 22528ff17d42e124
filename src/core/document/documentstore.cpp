#include "core/document/documentstore.h"

#include "core/document/labourline.h"
#include "core/document/partline.h"

namespace velmor {

namespace {

Row only(const Row& from, const QStringList& columns) {
    Row r;
    for (const QString& c : columns)
        if (from.contains(c)) r.insert(c, from.value(c));
    return r;
}

// The live lines of one kind of a stored document, every column.
Rows storedLines(QSqlDatabase db, const LineKind& lk, qint64 code) {
    return rows(
        db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0").arg(lk.table, lk.link),
        {{"c", code}});
}

// Whether every column of `line` holds what the stored row holds, as text (as the store
// writes it: trimmed, an empty value as the empty text).
bool storedAs(const Row& line, const Row& stored) {
    for (auto it = line.begin(); it != line.end(); ++it) {
        const auto s = stored.constFind(it.key());
        if (s == stored.constEnd()) return false;
        const QVariant& v = it.value();
        const QString mine =
            v.typeId() == QMetaType::QString ? cleanText(v.toString()) : v.toString();
        if (mine != s.value().toString()) return false;
    }
    return true;
}

} // namespace

Document DocumentStore::load(QSqlDatabase db, const DocumentKind& kind, qint64 code) {
    Document d;
    if (code == 0) return d;
    d.header = first(
        db,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0").arg(kind.table, kind.code),
        {{"c", code}});
    if (d.header.isEmpty()) return d;
    for (const LineKind& lk : kind.lines) {
        QVector<Line>& out = d.lines[lk.name];
        const QString order = lk.orderBy.isEmpty() ? lk.key : lk.orderBy;
        for (const Row& r : rows(db,
                                 QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0 "
                                                "ORDER BY %3")
                                     .arg(lk.table, lk.link, order),
                                 {{"c", code}})) {
            Line l;
            l.id = r.value(lk.key).toLongLong();
            l.active = r.value(lk.active).toInt() != 0;
            l.fields = r;
            out << l;
        }
    }
    return d;
}

void DocumentStore::recompute(const LineKind& kind, Line& line) {
    line.fields.insert(kind.active, line.active ? 1 : 0);
    switch (kind.amount) {
    case LineKind::Amount::Part: {
        const PartLine p = PartLine::fromRow(line.fields);
        line.fields.insert("pretotal", p.pretotal().toStored(2));
        line.fields.insert("coste", p.lineCost().toStored(2));
        break;
    }
    case LineKind::Amount::Labour: {
        LabourLine l = LabourLine::fromRow(line.fields);
        line.fields.insert("total", l.computedTotal().toStored(2));
        break;
    }
    case LineKind::Amount::None: break;
    }
}

qint64 DocumentStore::save(QSqlDatabase db, const DocumentKind& kind, Document& doc,
                           const SaveSteps& steps) {
    Document work = doc;
    WriteTxn txn(db);
    qint64 code = work.code(kind.code);
    const bool isNew = code == 0;
    if (isNew) {
        code = nextCode(db, kind.table, kind.code);
        work.header.insert(kind.code, code);
    }
    if (steps.numbered) steps.numbered(txn, work, isNew);
    for (const LineKind& lk : kind.lines)
        for (Line& l : work.of(lk.name))
            recompute(lk, l);
    if (kind.totals) {
        const Row t = kind.totals(work);
        for (auto it = t.begin(); it != t.end(); ++it)
            work.header.insert(it.key(), it.value());
    }
    Row header = only(work.header, kind.columns);
    if (isNew) {
        header.insert(kind.code, code);
        insertRow(db, kind.table, header);
    } else {
        updateLiveRow(db, kind.table, kind.code, code, header);
    }
    for (const LineKind& lk : kind.lines) {
        // The lines as stored, so that only the new and the changed ones are written: a
        // saved document of a hundred lines with ten changed writes ten.
        QHash<qint64, Row> stored;
        if (!isNew)
            for (const Row& s : storedLines(db, lk, code))
                stored.insert(s.value(lk.key).toLongLong(), s);
        for (Line& l : work.of(lk.name)) {
            Row r = only(l.fields, lk.columns);
            r.insert(lk.link, code);
            r.insert(lk.active, l.active ? 1 : 0);
            if (l.id == 0) {
                l.id = insertRow(db, lk.table, r);
                continue;
            }
            const auto s = stored.constFind(l.id);
            if (s == stored.constEnd())
                updateLiveRow(db, lk.table, lk.key, l.id, r); // refused when deleted elsewhere
            else if (!storedAs(r, *s))
                updateRow(db, lk.table, lk.key, l.id, r);
        }
    }
    if (steps.stock) steps.stock(txn, work);
    for (const LineKind& lk : kind.lines)
        run(db,
            QStringLiteral("UPDATE %1 SET deleted = 1 WHERE %2 = :c AND %3 = 0 AND deleted = 0")
                .arg(lk.table, lk.link, lk.active),
            {{"c", code}});
    if (steps.marks) steps.marks(txn, work);
    txn.commit();
    doc = load(db, kind, code);
    return code;
}

void DocumentStore::remove(QSqlDatabase db, const DocumentKind& kind, qint64 code,
                           const std::function<void(WriteTxn&)>& before) {
    WriteTxn txn(db);
    if (before) before(txn);
    for (const LineKind& lk : kind.lines)
        run(db,
            QStringLiteral("UPDATE %1 SET deleted = 1 WHERE %2 = :c AND deleted = 0")
                .arg(lk.table, lk.link),
            {{"c", code}});
    markDeleted(db, kind.table, kind.code, code);
    txn.commit();
}

} // namespace velmor
