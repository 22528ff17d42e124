/*
 * Runs the SQL behind the stock handling of sales documents and the reading of a document's active
 * lines. The stock lines are read through one shared SELECT, in full or without those already
 * settled; moveStock(), dropStockLine() and markStockLine() then write one row each. None of these
 * functions opens a transaction, so writes that belong together need the caller's.
 */
#include "core/document/documentviews.h"

#include "core/document/documentcolumns.h"
#include "core/document/documentkind.h"

namespace velmor::DocumentViews {

namespace {

const View valbdevuelto{"valbdevuelto", "SELECT coddevuelto FROM albaran WHERE cod_alb = :a"};

// The part lines of a sales document with their product's stock management; vstockalbc
// leaves out the active lines that hold their quantity taken in their price's direction (the
// refund's when :r is not 0).
const QString stockLinesSql = QStringLiteral(
    "SELECT l.cod_rep, l.codpro, l.precio, l.cantidad, l.borrar, l.nuevo, l.cantida, l.sentido, "
    "(p.cod_producto IS NOT NULL) AS managed FROM repuestosa l "
    "LEFT JOIN producto p ON p.cod_producto = l.codpro AND l.codpro <> 0 AND p.existn = 0 "
    "AND p.deleted = 0 WHERE l.codalb = :a AND l.deleted = 0 ");
// The product conditions sit in the join, not in the WHERE, so a line without a managed product is
// still listed, with managed 0.
const View vstockalb{"vstockalb", stockLinesSql + "ORDER BY l.cod_rep"};
// A line is left out only if active, marked, unchanged in quantity and in the right direction.
// Marked with 3 taken and still at 3, it is skipped; raised to 5, it comes back. A negative price
// in a refund still gives -1: the two do not cancel out.
const View vstockalbc{"vstockalbc",
                      stockLinesSql +
                          "AND NOT (coalesce(l.borrar, 0) <> 0 AND coalesce(l.nuevo, 0) <> 0 "
                          "AND coalesce(l.cantida, 0) = coalesce(l.cantidad, 0) AND "
                          "l.sentido = CASE WHEN :r <> 0 OR l.precio < 0 THEN -1 ELSE 1 END) "
                          "ORDER BY l.cod_rep"};

} // namespace

int moveStock(QSqlDatabase db, qint64 product, qint64 delta) {
    return execute(db,
                   "UPDATE producto SET actual = actual + :d "
                   "WHERE cod_producto = :p AND existn = 0 AND deleted = 0",
                   {{"d", delta}, {"p", product}});
}

// A missing row and a null column both read as 0.
qint64 refundedBy(QSqlDatabase db, qint64 codAlb) {
    return valbdevuelto.first(db, {{"a", codAlb}}).value(SalesCols::coddevuelto).toLongLong();
}

Grid stockLines(QSqlDatabase db, qint64 codAlb) { return vstockalb.grid(db, {{"a", codAlb}}); }

Grid stockLinesToSave(QSqlDatabase db, qint64 codAlb, bool refund) {
    return vstockalbc.grid(db, {{"a", codAlb}, {"r", refund ? 1 : 0}});
}

void dropStockLine(QSqlDatabase db, qint64 line) {
    execute(db, "UPDATE repuestosa SET deleted = 1 WHERE cod_rep = :k", {{"k", line}});
}

// Writes the three columns vstockalbc compares, so it has to follow the stock movement it records.
void markStockLine(QSqlDatabase db, qint64 line, qint64 cantidad, int sentido) {
    execute(db, "UPDATE repuestosa SET nuevo = 1, cantida = :c, sentido = :s WHERE cod_rep = :k",
            {{"c", cantidad}, {"s", sentido}, {"k", line}});
}

// Table and column names cannot be bound, so they are spliced in from the line kind; only the code
// is a bound value.
Rows activeLines(QSqlDatabase db, const LineKind& kind, qint64 code) {
    return rows(db,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :c AND %4 <> 0 AND deleted = 0 "
                               "ORDER BY %5")
                    .arg(kind.columns.join(", "), kind.table, kind.link, kind.active, kind.key),
                {{"c", code}});
}

} // namespace velmor::DocumentViews
