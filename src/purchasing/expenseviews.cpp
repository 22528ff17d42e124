#include "purchasing/expenseviews.h"

#include "core/format.h"
#include "core/view.h"

namespace velmor {

namespace {

const View vperdida{
    "vperdida",
    "SELECT p.cod_pedido, p.codfact, p.albaran, p.fecha, p.fpago, p.base, p.iva, p.total, "
    "COALESCE(s.nombre, '') AS nombre, COALESCE(s.nif, '') AS nif, "
    "COALESCE(s.telefono1, '') AS telefono1 FROM pedido p "
    "LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro "
    "WHERE p.deleted = 0 AND p.fecha >= :desde AND p.fecha <= :hasta "
    "AND (:todas = 1 OR p.fpago = :fpago) ORDER BY p.fecha, p.cod_pedido"};

} // namespace

Rows ExpenseViews::period(QSqlDatabase db, const QDate& from, const QDate& to,
                          const QString& method) {
    if (!from.isValid() || !to.isValid()) return {};
    return vperdida.rows(db, {{"desde", fmt::isoDate(from)},
                              {"hasta", fmt::isoDate(to)},
                              {"todas", method.isEmpty() ? 1 : 0},
                              {"fpago", method}});
}

} // namespace velmor
