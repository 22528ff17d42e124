#pragma once

#include "core/format.h"
#include "core/store.h"

#include <QDate>

namespace velmor {

// A named view: one parameterised SELECT kept with the subsystem that owns it, run with its
// parameters bound by name. SQL is never built from typed text.
//
//   const View vclientev{"vclientev",
//       "SELECT * FROM cliente WHERE deleted = 0 AND dni = :CNIF ORDER BY cod_cliente"};
//   Rows found = vclientev.rows(db, {{"CNIF", typed}});
struct View {
    QString name;
    QString sql;

    Rows rows(QSqlDatabase db, const QVariantMap& params = {}) const {
        return velmor::rows(db, sql, params);
    }
    Row first(QSqlDatabase db, const QVariantMap& params = {}) const {
        return velmor::first(db, sql, params);
    }
    int count(QSqlDatabase db, const QVariantMap& params = {}) const {
        return int(velmor::rows(db, sql, params).size());
    }
    // The rows by position (a read of many rows, see Grid).
    Grid grid(QSqlDatabase db, const QVariantMap& params = {}) const {
        return velmor::grid(db, sql, params);
    }
};

// A SELECT with its ORDER BY and its values bound by name, as a list reads it a page at a time
// (RecordListModel); a SELECT that places the page's bounds itself holds :page_rows and
// :page_offset. rows() reads every row.
struct Query {
    QString sql;
    QVariantMap params;

    Rows rows(QSqlDatabase db) const {
        QVariantMap p = params;
        if (sql.contains(QStringLiteral(":page_rows"))) {
            p.insert(QStringLiteral("page_rows"), -1); // no limit
            p.insert(QStringLiteral("page_offset"), 0);
        }
        return velmor::rows(db, sql, p);
    }
};

// The bound parameters :<name> and :<name>_end of a view's text pattern, for a condition
// "col >= :<name> AND col < :<name>_end": one blank (or nothing) binds NULL, which matches
// nothing; "X%" the texts that begin with X (exact and case-sensitive; "%%" every text); a
// bare "X" exactly X.
inline QVariantMap patternParams(const QString& name, const QString& pattern) {
    const QString end = name + "_end";
    if (pattern.trimmed().isEmpty()) return {{name, QVariant()}, {end, QVariant()}};
    if (pattern.endsWith('%')) {
        QString prefix = pattern;
        while (prefix.endsWith('%'))
            prefix.chop(1);
        return prefixParams(name, prefix);
    }
    // Exactly the text: nothing sorts between it and the same text followed by U+0001 but
    // the text itself (typed texts hold no control characters).
    return {{name, pattern}, {end, pattern + QChar(1)}};
}

// The parameters of a view that matches codes or text patterns: each code under its name and
// each pattern's pair (see patternParams()) under its own.
inline QVariantMap codesAndPatterns(QVariantMap codes,
                                    const QList<QPair<QString, QString>>& patterns) {
    for (const auto& [name, pattern] : patterns)
        codes.insert(patternParams(name, pattern));
    return codes;
}

// A typed search number: 0 (which numbers nothing) when the text is no whole number.
inline qint64 numberParam(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// A typed dd/mm/yyyy search date in the store form; NULL (which matches nothing) when the
// text is no real date.
inline QVariant dateParam(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? QVariant(fmt::isoDate(d)) : QVariant();
}

// One criterion of the search over the documents of a working year (YearSearch): the column
// it compares, the name its value is bound under and how it reads the typed text, and the
// FROM clause that reads the documents from the column's own table (its index) when that is
// not the document's table (empty: the document's table).
struct YearCriterion {
    enum class Reads {
        Number,        // a whole number (any other text is 0, which numbers nothing)
        NonZeroNumber, // the same, but 0 (which many rows hold) finds nothing
        Date,          // dd/mm/yyyy; anything else finds nothing
        Prefix         // the texts that begin with it, exact and case-sensitive (prefixParams)
    };
    QString param;
    Reads reads;
    QString column;
    QString from = {};
};

} // namespace velmor
