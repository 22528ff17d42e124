#pragma once

#include "core/store.h"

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
};

// The parameters of an exact, case-sensitive prefix search of `text` (trimmed): bind them to
// a condition `col >= :<name> AND col < :<name>_end`, which uses the column's index.
inline QVariantMap prefixParams(const QString& name, const QString& text) {
    const QString p = text.trimmed();
    return {{name, p}, {name + "_end", prefixEnd(p)}};
}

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
        return {{name, prefix}, {end, prefixEnd(prefix)}};
    }
    // Exactly the text: nothing sorts between it and the same text followed by U+0001 but
    // the text itself (typed texts hold no control characters).
    return {{name, pattern}, {end, pattern + QChar(1)}};
}

// The condition of a text pattern on a column, with the parameters of patternParams().
inline QString patternOn(const QString& column, const QString& param) {
    return QStringLiteral("(%1 >= :%2 AND %1 < :%2_end)").arg(column, param);
}

} // namespace velmor
