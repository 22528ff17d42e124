#pragma once

#include "core/store.h"

#include <QDate>

namespace velmor {

// The views of the profit screen.
class ProfitViews {
public:
    // vganancia: the live sales documents (delivery notes and counter tickets, in every
    // state) dated from `from` to `to`, both days included, paid by `method` (an empty text
    // stands for every method), with their customer's name, tax id and telephone; by date and
    // key. Columns: cod_alb, albaran, serie, codfact, tiket, fecha, fpago, estado, coste,
    // total, nombre, dni, telefono.
    static Rows period(QSqlDatabase db, const QDate& from, const QDate& to, const QString& method);
};

} // namespace velmor
