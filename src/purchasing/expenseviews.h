#pragma once

#include "core/searchviews.h"

namespace velmor {

// The views of the expenses screen.
class ExpenseViews {
public:
    // vperdida: the live purchase orders and supplier delivery notes of a period, paid by a
    // method or by any, with their supplier's name, tax id and first telephone; by date and
    // key. Columns: cod_pedido, codfact, albaran, fecha, fpago, base, iva, total, nombre, nif,
    // telefono1; sums: base, iva, total.
    static const PeriodView& period();
};

} // namespace velmor
