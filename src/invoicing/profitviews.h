#pragma once

#include "core/searchviews.h"

namespace velmor {

// The views of the profit screen.
class ProfitViews {
public:
    // vganancia: the live sales documents (delivery notes and counter tickets, in every
    // state) of a period, paid by a method or by any, with their customer's name, tax id and
    // telephone; by date and key. Columns: cod_alb, albaran, serie, codfact, tiket, fecha,
    // fpago, estado, coste, total, nombre, dni, telefono; sums: total, coste.
    static const PeriodView& period();
};

} // namespace velmor
