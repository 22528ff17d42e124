#pragma once

#include "core/view.h"

#include <QDate>

namespace velmor {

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

// The count ("registros") and the sums ("suma0", "suma1", ...) of `fields` over every row of
// `select`, in one row: a list's totals by an SQL aggregate instead of reading its rows.
inline QString totalsOver(const QString& select, const QStringList& fields) {
    QStringList sums{QStringLiteral("count(*) AS registros")};
    for (int i = 0; i < fields.size(); ++i)
        sums << QStringLiteral("COALESCE(sum(%1), 0) AS suma%2").arg(fields[i]).arg(i);
    return "SELECT " + sums.join(", ") + " FROM (" + select + ")";
}

} // namespace velmor
