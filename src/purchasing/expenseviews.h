#pragma once

#include "core/store.h"

#include <QDate>

namespace velmor {

// The views of the expenses screen.
class ExpenseViews {
public:
    // vperdida: the live purchase orders and supplier delivery notes dated from `from` to
    // `to`, both days included, paid by `method` (an empty text stands for every method), with
    // their supplier's name, tax id and first telephone; by date and key. Columns: cod_pedido,
    // codfact, albaran, fecha, fpago, base, iva, total, nombre, nif, telefono1.
    static Rows period(QSqlDatabase db, const QDate& from, const QDate& to, const QString& method);
};

} // namespace velmor
