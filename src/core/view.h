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

// One criterion of a search over the documents of a working year whose criteria are
// alternatives (the view's condition "col = :P OR ..."): the parameter it binds and how it
// reads the typed text.
struct YearCriterion {
    enum class Reads {
        Number,        // a whole number (any other text is 0, which numbers nothing)
        NonZeroNumber, // the same, but 0 (which many rows hold) finds nothing
        Date,          // dd/mm/yyyy
        Prefix         // the texts that begin with it, exact and case-sensitive
    };
    QString param;
    Reads reads;
};
using YearCriteria = QList<YearCriterion>;

// The parameters of such a search: the year's bounds `desde` and `hasta` (its first day and
// the next year's), every criterion cleared so that it matches nothing (a number or a date
// NULL, a text pattern one blank), and `given` on top.
inline QVariantMap yearSearchParams(qint64 year, const YearCriteria& criteria,
                                    const QVariantMap& given = {}) {
    QVariantMap p{{"desde", QStringLiteral("%1-01-01").arg(year, 4, 10, QChar('0'))},
                  {"hasta", QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QChar('0'))}};
    for (const YearCriterion& c : criteria) {
        if (c.reads == YearCriterion::Reads::Prefix)
            p.insert(patternParams(c.param, QStringLiteral(" ")));
        else
            p.insert(c.param, QVariant());
    }
    p.insert(given);
    return p;
}

// The same with the criterion `chosen` read from the typed text.
inline QVariantMap yearSearchParams(qint64 year, const YearCriteria& criteria,
                                    const YearCriterion& chosen, const QString& text,
                                    const QVariantMap& given = {}) {
    QVariantMap p = yearSearchParams(year, criteria, given);
    switch (chosen.reads) {
    case YearCriterion::Reads::Number: p[chosen.param] = numberParam(text); break;
    case YearCriterion::Reads::NonZeroNumber: {
        const qint64 n = numberParam(text);
        p[chosen.param] = n == 0 ? QVariant() : QVariant(n);
        break;
    }
    case YearCriterion::Reads::Date: p[chosen.param] = dateParam(text); break;
    case YearCriterion::Reads::Prefix: p.insert(prefixParams(chosen.param, text)); break;
    }
    return p;
}

} // namespace velmor
