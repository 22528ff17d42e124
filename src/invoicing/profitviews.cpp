/*
 * Defines the period query behind the profit figures, listing sales documents with their customer
 * and summing total and coste.
 */
#include "invoicing/profitviews.h"

#include "core/searchviews.h"

namespace velmor {

const PeriodView& ProfitViews::period() {
    // Built on the first call and shared afterwards; documents without a customer get empty texts
    // instead of nulls.
    static const PeriodView vganancia{
        "a.cod_alb, a.albaran, a.serie, a.codfact, a.tiket, a.fecha, a.fpago, a.estado, "
        "a.coste, a.total, COALESCE(c.nombre, '') AS nombre, COALESCE(c.dni, '') AS dni, "
        "COALESCE(c.telefono, '') AS telefono",
        "albaran a",
        "LEFT JOIN cliente c ON c.cod_cliente = a.codcli",
        "a.deleted = 0",
        "a.fecha",
        "a.fpago",
        "a.fecha, a.cod_alb",
        {{"total", "a.total"}, {"coste", "a.coste"}}};
    return vganancia;
}

} // namespace velmor
