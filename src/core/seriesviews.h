#pragma once

#include "core/view.h"

#include <QStringList>

namespace velmor::SeriesViews {

// The views of the series counters (table series, BASEDATOS). A counter is named by its row
// code (cod_serie) and its letter: the invoice series "A" .. "J" under code 0, the ticket and
// delivery-note counters under their own codes with the letter ''.

// vserie: the invoice series letters, in order.
QStringList letters(QSqlDatabase db);
// The next number of a live counter; a null value when there is no such counter.
QVariant next(QSqlDatabase db, int code, const QString& letter);
// Advances a live counter by one while its next number is at most `max`; the rows changed
// (0: no such counter, or past `max`).
int advance(QSqlDatabase db, int code, const QString& letter, qint64 max);
// Sets the next number of a live counter; the rows changed (0: no such counter).
int setNext(QSqlDatabase db, int code, const QString& letter, qint64 next);

} // namespace velmor::SeriesViews
