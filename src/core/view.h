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

} // namespace velmor
