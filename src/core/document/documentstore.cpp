#include "core/document/documentstore.h"

#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "core/settingsviews.h"

#include <QSqlRecord>

namespace velmor {

namespace {

// The live lines of one kind of a stored document, every column, in `order` (none: as the
// store finds them). The lines of one read share one column index.
QVector<Line> readLines(QSqlDatabase db, const LineKind& lk, qint64 code, const QString& order) {
    QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0").arg(lk.table, lk.link);
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
    QSqlQuery q = run(db, sql, {{"c", code}});
    QVector<Line> out;
    LineFields::Columns columns;
    int count = 0, key = -1, active = -1;
    while (q.next()) {
        if (!columns) {
            const QSqlRecord r = q.record();
            QStringList names;
            for (int i = 0; i < r.count(); ++i)
                names << r.fieldName(i);
            columns = LineFields::columnsOf(names);
            count = r.count();
            key = r.indexOf(lk.key);
            active = r.indexOf(lk.active);
        }
        QVector<QVariant> values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << q.value(i);
        Line l;
        l.id = key >= 0 ? values.at(key).toLongLong() : 0;
        l.active = active >= 0 && values.at(active).toInt() != 0;
        l.fields = LineFields(columns, std::move(values));
        out << l;
    }
    return out;
}

// Whether every column of `line` holds what the stored line holds, as text (as the store
// writes it: trimmed, an empty value as the empty text).
bool storedAs(const Row& line, const LineFields& stored) {
    for (auto it = line.begin(); it != line.end(); ++it) {
        if (!stored.contains(it.key())) return false;
        const QVariant& v = it.value();
        const QString mine =
            v.typeId() == QMetaType::QString ? cleanText(v.toString()) : v.toString();
        if (mine != stored.value(it.key()).toString()) return false;
    }
    return true;
}

} // namespace

Document DocumentStore::fresh(QSqlDatabase libres, const DocumentKind& kind, const Row& header) {
    Document d;
    d.header = header;
    d.header.insert("iv", SettingsViews::company(libres).value("iva").toLongLong());
    for (const LineKind& lk : kind.lines)
        d.lines[lk.name];
    return d;
}

Document DocumentStore::load(QSqlDatabase db, const DocumentKind& kind, qint64 code) {
    Document d;
    if (code == 0) return d;
    d.header = first(
        db,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0").arg(kind.table, kind.code),
        {{"c", code}});
    if (d.header.isEmpty()) return d;
    for (const LineKind& lk : kind.lines)
        d.lines.insert(lk.name,
                       readLines(db, lk, code, lk.orderBy.isEmpty() ? lk.key : lk.orderBy));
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
    Row header;
    for (const QString& c : kind.columns)
        if (work.header.contains(c)) header.insert(c, work.header.value(c));
    if (isNew) {
        header.insert(kind.code, code);
        insertRow(db, kind.table, header);
    } else {
        updateLiveRow(db, kind.table, kind.code, code, header);
    }
    for (const LineKind& lk : kind.lines) {
        // The lines as stored, so that only the new and the changed ones are written: a
        // saved document of a hundred lines with ten changed writes ten.
        QHash<qint64, LineFields> stored;
        if (!isNew)
            for (const Line& s : readLines(db, lk, code, {}))
                stored.insert(s.id, s.fields);
        for (Line& l : work.of(lk.name)) {
            Row r = l.fields.only(lk.columns);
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
