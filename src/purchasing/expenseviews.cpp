/*
 * Holds the expenses query as one constant built on the first call; the left join keeps orders
 * without a matching supplier, and COALESCE turns their missing name, tax id and telephone into
 * empty text.
 */
#include "purchasing/expenseviews.h"

#include "core/searchviews.h"

namespace velmor {

const PeriodView& ExpenseViews::period() {
    static const PeriodView vperdida{
        "p.cod_pedido, p.codfact, p.albaran, p.fecha, p.fpago, p.base, p.iva, p.total, "
        "COALESCE(s.nombre, '') AS nombre, COALESCE(s.nif, '') AS nif, "
        "COALESCE(s.telefono1, '') AS telefono1",
        "pedido p",
        "LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro",
        "p.deleted = 0",
        "p.fecha",
        "p.fpago",
        "p.fecha, p.cod_pedido",
        {{"base", "p.base"}, {"iva", "p.iva"}, {"total", "p.total"}}};
    return vperdida;
}

} // namespace velmor
