#pragma once

#include "core/view.h"

namespace velmor {

struct LineKind;

namespace DocumentViews {

// The reads and writes of the document engine's helpers (the stock ledger, the stock plan of
// a sales document, the lines copied from one document into another). The reads and writes
// of a document's own header and lines are the store's, built from its kind.

// The stock of a stock-managed, live product moved by `delta` (actual = actual + delta, a
// relative update); the number of rows changed (0 or 1).
int moveStock(QSqlDatabase db, qint64 product, qint64 delta);

// valbdevuelto: the ticket a sales document refunds (albaran.coddevuelto); 0 for any other.
qint64 refundedBy(QSqlDatabase db, qint64 codAlb);
// vstockalb: the live part lines of a sales document, by cod_rep, with what the stock plan
// reads of each: cod_rep, codpro, precio, cantidad, borrar, nuevo, cantida, sentido and
// `managed` (its product is stock-managed and live).
Grid stockLines(QSqlDatabase db, qint64 codAlb);
// vstockalbc: the same without the active lines that already hold their quantity taken in
// their price's direction (the refund's direction when `refund`): those a save neither moves
// nor marks.
Grid stockLinesToSave(QSqlDatabase db, qint64 codAlb, bool refund);
// A struck part line of a sales document deleted (its stock given back).
void dropStockLine(QSqlDatabase db, qint64 line);
// A part line of a sales document marked as holding `cantidad` taken in the direction
// `sentido`.
void markStockLine(QSqlDatabase db, qint64 line, qint64 cantidad, int sentido);

// The active, live lines of one kind of a stored document, the kind's own columns, in key
// order: built from the line kind, as the store builds its reads.
Rows activeLines(QSqlDatabase db, const LineKind& kind, qint64 code);

} // namespace DocumentViews

} // namespace velmor
