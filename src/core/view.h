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

// The search of a document screen over the documents of a working year, one criterion at a
// time: each criterion is a SELECT of its own that starts from the criterion's index (CROSS
// JOIN keeps SQLite from reading the year's documents first), finds the keys of one page of
// documents in the list's order, and only then joins those documents with what the list
// shows. A text criterion with nothing typed lists every document of the year, read by the
// date's index. The page's bounds are bound as :page_rows and :page_offset (RecordListModel).
struct YearSearch {
    QString table;   // the documents: "albaran a"
    QString key;     // their key: "a.cod_alb"
    QString columns; // what the list reads: "a.*, c.nombre, ..."
    QString joins;   // from the document to what the list reads: "LEFT JOIN cliente c ON ..."
    QString date;    // the document's date, in the year: "a.fecha"
    QString where;   // the other conditions of every search
    QString orderBy; // the list's order, whose last column is the key
    QList<YearCriterion> criteria;

    // The search by criterion `criterion` for the typed text; `given` binds the names that
    // `where` holds.
    Query query(qint64 year, int criterion, const QString& text,
                const QVariantMap& given = {}) const {
        const YearCriterion& c = criteria.at(criterion);
        QVariantMap p = given;
        p.insert("desde", QStringLiteral("%1-01-01").arg(year, 4, 10, QChar('0')));
        p.insert("hasta", QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QChar('0')));
        QString from = table;
        QString condition = QStringLiteral(" AND %1 = :%2").arg(c.column, c.param);
        switch (c.reads) {
        case YearCriterion::Reads::Number: p[c.param] = numberParam(text); break;
        case YearCriterion::Reads::NonZeroNumber: {
            const qint64 n = numberParam(text);
            p[c.param] = n == 0 ? QVariant() : QVariant(n);
            break;
        }
        case YearCriterion::Reads::Date: p[c.param] = dateParam(text); break;
        case YearCriterion::Reads::Prefix:
            if (text.trimmed().isEmpty()) {
                condition.clear();
                break;
            }
            condition = " AND " + prefixOn(c.column, c.param);
            p.insert(prefixParams(c.param, text));
            if (!c.from.isEmpty()) from = c.from;
            break;
        }
        // A criterion on another column of the document's own table reads that column's
        // index, not the date's.
        const bool ownIndex =
            from == table && !condition.isEmpty() && c.reads != YearCriterion::Reads::Date;
        const QString dated = (ownIndex ? "+" : "") + date;
        const QString keys = "SELECT " + key + " AS clave FROM " + from + " WHERE " + where +
                             " AND " + dated + " >= :desde AND " + dated + " < :hasta" + condition +
                             " ORDER BY " + orderBy + " LIMIT :page_rows OFFSET :page_offset";
        return {"SELECT " + columns + " FROM (" + keys + ") k CROSS JOIN " + table + " ON " + key +
                    " = k.clave " + joins + " ORDER BY " + orderBy,
                p};
    }
};

// The documents of a period as a period screen reads them (profit, expenses): the list, its
// sums and its sums month by month, each one SELECT over the same conditions, bound as
// params() gives them: :desde and :hasta (both days included), :todas (1 for every payment
// method) and :fpago. The sums are SQL aggregates: no screen reads every row to add them up.
struct PeriodView {
    QString columns;                     // the list's
    QString table;                       // the documents: "albaran a"
    QString joins;                       // what the list joins to them (not the sums)
    QString where;                       // what every document of the list holds
    QString date;                        // the document's date: "a.fecha"
    QString method;                      // its payment method: "a.fpago"
    QString orderBy;                     // the list's order
    QList<QPair<QString, QString>> sums; // the name of each sum and the column it adds up

    static QVariantMap params(const QDate& from, const QDate& to, const QString& method) {
        return {{"desde", fmt::isoDate(from)},
                {"hasta", fmt::isoDate(to)},
                {"todas", method.isEmpty() ? 1 : 0},
                {"fpago", method}};
    }
    QString list() const {
        return "SELECT " + columns + " FROM " + table + " " + joins + " WHERE " + conditions() +
               " ORDER BY " + orderBy;
    }
    // One row: the count of the documents ("registros") and each sum.
    QString totals() const {
        return "SELECT count(*) AS registros, " + sumList() + " FROM " + table + " WHERE " +
               conditions();
    }
    // One row per month that has documents: the month ("mes", yyyy-mm) and each sum.
    QString months() const {
        return "SELECT substr(" + date + ", 1, 7) AS mes, " + sumList() + " FROM " + table +
               " WHERE " + conditions() + " GROUP BY mes";
    }

private:
    QString conditions() const {
        return where + " AND " + date + " >= :desde AND " + date +
               " <= :hasta AND (:todas = 1 OR " + method + " = :fpago)";
    }
    QString sumList() const {
        QStringList out;
        for (const auto& [name, column] : sums)
            out << QStringLiteral("COALESCE(sum(%1), 0) AS %2").arg(column, name);
        return out.join(", ");
    }
};

} // namespace velmor
