#include "core/document/documentstore.h"

#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "core/settingsviews.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace velmor {

namespace {

// The lines of a read of every column of a line table, sharing one column index (`columns`
// when the read's columns are the same, or its own).
QVector<Line> linesOf(const LineKind& lk, Grid&& g, LineFields::Columns columns = {}) {
    QVector<Line> out;
    if (g.rows.isEmpty()) return out;
    bool same = columns && columns->size() == g.columns.size();
    for (int i = 0; same && i < g.columns.size(); ++i)
        same = columns->value(g.columns[i], -1) == i;
    if (!same) columns = LineFields::columnsOf(g.columns);
    const int key = columns->value(lk.key, -1), active = columns->value(lk.active, -1);
    out.reserve(g.rows.size());
    for (QVector<QVariant>& values : g.rows) {
        Line l;
        l.id = key >= 0 ? values.at(key).toLongLong() : 0;
        l.active = active >= 0 && values.at(active).toInt() != 0;
        l.fields = LineFields(columns, std::move(values));
        out << l;
    }
    return out;
}

QString linesSql(const LineKind& lk) {
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0").arg(lk.table, lk.link);
}

// The live lines of one kind of a stored document, every column, in the order of its kind
// (its key when the kind names none). The lines of one read share one column index.
QVector<Line> readLines(QSqlDatabase db, const LineKind& lk, qint64 code) {
    const QString sql =
        linesSql(lk) + QStringLiteral(" ORDER BY ") + (lk.orderBy.isEmpty() ? lk.key : lk.orderBy);
    return linesOf(lk, grid(db, sql, {{"c", code}}));
}

// The live header of a stored document, every column.
QString headerSql(const DocumentKind& kind) {
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = :c AND deleted = 0")
        .arg(kind.table, kind.code);
}

bool integral(int type) {
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
           type == QMetaType::ULongLong;
}

// Whether a value to be written is what the store holds, compared as text as the store
// writes it (trimmed, an empty value as the empty text).
bool storedAs(const QVariant& mine, const QVariant& stored) {
    const int a = mine.typeId(), b = stored.typeId();
    if (integral(a) && integral(b)) return mine.toLongLong() == stored.toLongLong();
    if (a == QMetaType::QString && b == QMetaType::QString) {
        const QString m = mine.toString(); // shares the variant's text
        return QStringView(m).trimmed() == stored.toString();
    }
    return (a == QMetaType::QString ? cleanText(mine.toString()) : mine.toString()) ==
           stored.toString();
}

// The fields of `values` that `stored` does not hold as they are.
Row changedFields(const Row& values, const Row& stored) {
    Row out;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (const auto s = stored.constFind(it.key());
            s == stored.constEnd() || !storedAs(it.value(), s.value()))
            out.insert(it.key(), it.value());
    return out;
}

// The lines of one kind of a document being saved as the store holds them, every column,
// read inside the save's transaction before its lines are written: only the new and the
// changed lines are written, and of a changed line only what changed (a saved document of a
// hundred lines with ten changed writes ten), and the document as stored after the save is
// these rows with the written ones read again.
class StoredLines {
public:
    // As the save finds them: `known` when the store still holds the lines as the document
    // was loaded or last saved, else read.
    StoredLines(QSqlDatabase db, const LineKind& lk, qint64 code, const QVector<Line>* known)
        : lk_(lk), code_(code) {
        lines_ = known ? *known
                       : linesOf(lk, grid(db, linesSql(lk) + QStringLiteral(" ORDER BY ") + lk.key,
                                          {{"c", code}}));
        for (int i = 0; i < lines_.size(); ++i)
            at_.insert(lines_[i].id, i);
        if (!lines_.isEmpty()) columns_ = lines_.constFirst().fields.columns();
        written_ = lk.columns;
        written_ << lk.link << lk.active;
        for (const QString& c : std::as_const(written_))
            position_ << (columns_ ? columns_->value(c, -1) : -1);
    }
    bool holds(qint64 id) const { return at_.contains(id); }
    // The lines as the store holds them before the save writes.
    const QVector<Line>& lines() const { return lines_; }

    // What of `l` (its written columns, its document and its struck flag) the stored line of
    // its key does not hold.
    Row changed(const Line& l) const {
        const LineFields& stored = lines_.at(at_.value(l.id)).fields;
        Row out;
        const int own = int(lk_.columns.size());
        for (int i = 0; i < written_.size(); ++i) {
            QVariant fixed;
            const QVariant* mine = nullptr;
            if (i < own) {
                mine = l.fields.find(written_[i]);
                if (!mine) continue;
            } else {
                fixed = i == own ? QVariant(code_) : QVariant(l.active ? 1 : 0);
                mine = &fixed;
            }
            const int p = position_[i];
            if (p < 0 || !storedAs(*mine, stored.at(p))) out.insert(written_[i], *mine);
        }
        return out;
    }

    // The lines as stored once the save has written: those of `written` read again (gone
    // when deleted), the rest as read before, the struck ones purged; in key order.
    QVector<Line> after(QSqlDatabase db, const QSet<qint64>& written) const {
        QVector<Line> out;
        out.reserve(lines_.size() + written.size());
        for (const Line& l : lines_)
            if (l.active && !written.contains(l.id)) out << l;
        if (!written.isEmpty()) {
            QStringList keys;
            for (qint64 id : written)
                keys << QString::number(id);
            out << linesOf(lk_,
                           grid(db,
                                linesSql(lk_) + QStringLiteral(" AND %1 IN (SELECT value FROM "
                                                               "json_each(:keys))")
                                                    .arg(lk_.key),
                                {{"c", code_}, {"keys", u'[' + keys.join(u',') + u']'}}),
                           columns_);
        }
        std::sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.id < b.id; });
        return out;
    }

private:
    const LineKind& lk_;
    qint64 code_;
    QVector<Line> lines_;
    QHash<qint64, int> at_;
    LineFields::Columns columns_;
    QStringList written_;   // the columns a save writes: the kind's, its link, its flag
    QVector<int> position_; // where each is in the stored lines (-1: not there)
};

} // namespace

StaleCopyError::StaleCopyError(const QString& happened)
    : StoreError(happened + QStringLiteral(": no se ha guardado nada. Se muestra el documento "
                                           "tal como está guardado ahora.")) {}

Document DocumentStore::fresh(QSqlDatabase libres, const DocumentKind& kind, const Row& header) {
    Document d;
    d.header = header;
    d.header.insert(HeaderCols::iv, SettingsViews::company(libres).value("iva").toLongLong());
    for (const LineKind& lk : kind.lines)
        d.lines[lk.name];
    return d;
}

Document DocumentStore::load(QSqlDatabase db, const DocumentKind& kind, qint64 code) {
    Document d;
    if (code == 0) return d;
    const DatabaseStamp before = stampOf(db);
    d.header = first(db, headerSql(kind), {{"c", code}});
    if (d.header.isEmpty()) return d;
    d.read = d.header;
    for (const LineKind& lk : kind.lines)
        d.lines.insert(lk.name, readLines(db, lk, code));
    // Read in several statements: known as stored only when nothing was written meanwhile.
    if (stampOf(db) == before)
        d.stored = std::make_shared<StoredDocument>(StoredDocument{before, d.lines});
    return d;
}

namespace {
// Sets a whole-number field; a line that holds that number already keeps its values shared
// with the document it was copied from.
void setWhole(LineFields& fields, const QString& column, qint64 value) {
    const QVariant* held = fields.find(column);
    if (!held || !integral(held->typeId()) || held->toLongLong() != value)
        fields.insert(column, value);
}
} // namespace

void DocumentStore::recompute(const LineKind& kind, Line& line) {
    setWhole(line.fields, kind.active, line.active ? 1 : 0);
    switch (kind.amount) {
    case LineKind::Amount::Part: {
        const PartLine p = PartLine::fromRow(line.fields);
        setWhole(line.fields, PartLineCols::pretotal, p.pretotal().toStored(2));
        setWhole(line.fields, PartLineCols::coste, p.lineCost().toStored(2));
        break;
    }
    case LineKind::Amount::Labour: {
        LabourLine l = LabourLine::fromRow(line.fields);
        setWhole(line.fields, LabourLineCols::total, l.computedTotal().toStored(2));
        break;
    }
    case LineKind::Amount::None: break;
    }
}

namespace {
// The live lines of a kind of a document by key.
QHash<qint64, const Line*> activeByKey(const Document& d, const QString& lineKind) {
    QHash<qint64, const Line*> out;
    if (const auto it = d.lines.constFind(lineKind); it != d.lines.constEnd())
        for (const Line& l : *it)
            if (l.active) out.insert(l.id, &l);
    return out;
}
} // namespace

bool DocumentStore::refigured(const DocumentKind& kind, const Document& doc,
                              const Document* stored) {
    if (!stored) return true;
    const QString& iv = HeaderCols::iv;
    if (!storedAs(doc.header.value(iv), stored->header.value(iv))) return true;
    for (const LineKind& lk : kind.lines) {
        const QStringList summed = lk.summedColumns();
        if (summed.isEmpty()) continue;
        const QHash<qint64, const Line*> before = activeByKey(*stored, lk.name);
        qsizetype matched = 0;
        if (const auto it = doc.lines.constFind(lk.name); it != doc.lines.constEnd())
            for (const Line& l : *it) {
                if (!l.active) continue;
                const Line* b = l.id == 0 ? nullptr : before.value(l.id);
                if (!b) return true;
                for (const QString& c : summed)
                    if (!storedAs(l.value(c), b->value(c))) return true;
                ++matched;
            }
        if (matched != before.size()) return true;
    }
    return false;
}

void DocumentStore::refigure(const DocumentKind& kind, Document& doc, const Document* stored) {
    const bool again = refigured(kind, doc, stored);
    for (const LineKind& lk : kind.lines) {
        const QStringList amounts = lk.amountColumns();
        const QHash<qint64, const Line*> before = again || amounts.isEmpty()
                                                      ? QHash<qint64, const Line*>()
                                                      : activeByKey(*stored, lk.name);
        for (Line& l : doc.of(lk.name)) {
            recompute(lk, l);
            if (const Line* b = before.value(l.id))
                for (const QString& c : amounts)
                    if (const QVariant v = b->value(c); !storedAs(l.value(c), v))
                        l.fields.insert(c, v);
        }
    }
    if (kind.totals) {
        const Row t = kind.totals(doc);
        for (auto it = t.begin(); it != t.end(); ++it)
            doc.header.insert(it.key(), again ? it.value() : stored->header.value(it.key()));
    }
    if (kind.settled) {
        const Row t = kind.settled(doc);
        for (auto it = t.begin(); it != t.end(); ++it)
            doc.header.insert(it.key(), it.value());
    }
}

namespace {

// One save of a document, step by step, inside its write transaction (opened here): the
// caller's copy is left alone until the document as stored is read back.
class Save {
public:
    Save(QSqlDatabase db, const DocumentKind& kind, const Document& doc,
         const DocumentStore::SaveSteps& steps)
        : db_(db), kind_(kind), doc_(doc), steps_(steps), txn_(db), work_(doc),
          code_(doc.code(kind.code)), isNew_(code_ == 0),
          // Nothing written to the database since the document was read: its lines as read
          // are the lines as stored.
          storedAsKnown_(!isNew_ && doc.stored && doc.stored->stamp == stampOf(db)),
          headerSql_(headerSql(kind)) {}

    bool isNew() const { return isNew_; }
    qint64 code() const { return code_; }

    // A stored document: refused when another workstation deleted it meanwhile, or brought
    // it to a state that forbids the save (the guard of its kind), or when the save's own
    // guard refuses it. The header read is the one the document is refigured against.
    void guard() {
        before_.header = first(db_, headerSql_, {{"c", code_}});
        if (before_.header.isEmpty()) throw StoreError(QString::fromUtf8(deletedElsewhereText));
        if (kind_.guard)
            if (const QString happened = kind_.guard(txn_, before_.header, doc_);
                !happened.isEmpty())
                throw StaleCopyError(happened);
        if (steps_.guard) steps_.guard(txn_, before_.header, work_);
    }

    // A new document: its key.
    void key() {
        code_ = nextCode(db_, kind_.table, kind_.code);
        work_.header.insert(kind_.code, code_);
    }

    void number() {
        if (steps_.number) steps_.number(txn_, work_, isNew_ ? nullptr : &before_.header);
    }

    // The lines as the store holds them (known when nothing was written since they were
    // read), and the amounts refigured against the document as stored.
    void refigure() {
        for (const LineKind& lk : kind_.lines) {
            const QVector<Line>* known = nullptr;
            if (storedAsKnown_)
                if (const auto it = doc_.stored->lines.constFind(lk.name);
                    it != doc_.stored->lines.constEnd())
                    known = &it.value();
            stored_.emplace_back(isNew_ ? std::nullopt
                                        : std::make_optional<StoredLines>(db_, lk, code_, known));
            if (!isNew_) before_.lines.insert(lk.name, stored_.back()->lines());
        }
        DocumentStore::refigure(kind_, work_, isNew_ ? nullptr : &before_);
    }

    // The kind's header columns; of a stored document only what changed.
    void header() {
        Row header;
        for (const QString& c : kind_.columns)
            if (work_.header.contains(c)) header.insert(c, work_.header.value(c));
        if (isNew_) {
            header.insert(kind_.code, code_);
            insertRow(db_, kind_.table, header);
        } else if (const Row changed = changedFields(header, before_.header); !changed.isEmpty()) {
            updateRow(db_, kind_.table, kind_.code, code_, changed);
        }
    }

    // Every new or changed line, linked to the document with its struck flag; of a line the
    // store holds as read, only what changed.
    void lines() {
        if (steps_.lines) steps_.lines(txn_, work_, isNew_);
        written_.resize(kind_.lines.size());
        for (int k = 0; k < kind_.lines.size(); ++k) {
            const LineKind& lk = kind_.lines[k];
            // The whole row of a line: its columns, its document and its struck flag.
            const auto whole = [&](const Line& l) {
                Row r = l.fields.only(lk.columns);
                r.insert(lk.link, code_);
                r.insert(lk.active, l.active ? 1 : 0);
                return r;
            };
            for (Line& l : work_.of(lk.name)) {
                if (l.id == 0) {
                    l.id = insertRow(db_, lk.table, whole(l));
                } else if (!stored_[k] || !stored_[k]->holds(l.id)) {
                    // refused when deleted elsewhere
                    updateLiveRow(db_, lk.table, lk.key, l.id, whole(l));
                } else if (const Row changed = stored_[k]->changed(l); !changed.isEmpty()) {
                    updateRow(db_, lk.table, lk.key, l.id, changed);
                } else {
                    continue;
                }
                written_[k].insert(l.id);
            }
        }
    }

    // Before the purge: what a struck line took is given back from the line as written.
    void stock() {
        if (steps_.stock) stockWrote_ = steps_.stock(txn_, work_);
    }

    void purge() {
        for (const LineKind& lk : kind_.lines)
            execute(db_,
                    QStringLiteral("UPDATE %1 SET deleted = 1 WHERE %2 = :c AND %3 = 0 AND "
                                   "deleted = 0")
                        .arg(lk.table, lk.link, lk.active),
                    {{"c", code_}});
    }

    void marks() {
        if (steps_.marks) steps_.marks(txn_, work_);
    }

    // The document as stored, read before the commit releases the store to the other
    // workstations; then the commit. Without marks on other documents (which may reach this
    // one), its lines are those read before the writes with the written ones read again.
    Document readBack() {
        Document saved;
        saved.header = first(db_, headerSql_, {{"c", code_}});
        saved.read = saved.header;
        for (int k = 0; k < kind_.lines.size(); ++k) {
            const LineKind& lk = kind_.lines[k];
            if (isNew_ || steps_.marks || !lk.orderBy.isEmpty())
                saved.lines.insert(lk.name, readLines(db_, lk, code_));
            else
                saved.lines.insert(lk.name, stored_[k]->after(db_, written_[k] + stockWrote_));
        }
        // The stamp under the write lock, after every write of the save: other connections
        // cannot commit before it is released, and the commit does not change it.
        auto known = std::make_shared<StoredDocument>();
        known->stamp = stampOf(db_);
        known->lines = saved.lines;
        saved.stored = std::move(known);
        txn_.commit();
        return saved;
    }

private:
    QSqlDatabase db_;
    const DocumentKind& kind_;
    const Document& doc_; // the caller's copy, as it came
    const DocumentStore::SaveSteps& steps_;
    WriteTxn txn_;
    Document work_; // the copy as it is being stored
    qint64 code_;
    const bool isNew_;
    const bool storedAsKnown_;
    const QString headerSql_;
    Document before_; // a stored document as the store holds it before the save writes
    std::vector<std::optional<StoredLines>> stored_; // its lines, per line kind
    QVector<QSet<qint64>> written_;                  // the keys of the lines written, per kind
    QSet<qint64> stockWrote_;                        // those whose rows the stock step changed
};

} // namespace

qint64 DocumentStore::save(QSqlDatabase db, const DocumentKind& kind, Document& doc,
                           const SaveSteps& steps) {
    Save save(db, kind, doc, steps);
    if (save.isNew())
        save.key();
    else
        save.guard();
    save.number();
    save.refigure();
    save.header();
    save.lines();
    save.stock();
    save.purge();
    save.marks();
    doc = save.readBack();
    return save.code();
}

void DocumentStore::remove(QSqlDatabase db, const DocumentKind& kind, qint64 code,
                           const std::function<void(WriteTxn&)>& before) {
    WriteTxn txn(db);
    if (before) before(txn);
    for (const LineKind& lk : kind.lines)
        execute(db,
                QStringLiteral("UPDATE %1 SET deleted = 1 WHERE %2 = :c AND deleted = 0")
                    .arg(lk.table, lk.link),
                {{"c", code}});
    markDeleted(db, kind.table, kind.code, code);
    txn.commit();
}

} // namespace velmor
