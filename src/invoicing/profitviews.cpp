#include "invoicing/profitviews.h"

#include "core/format.h"
#include "core/view.h"

namespace velmor {

namespace {

const View vganancia{
    "vganancia",
    "SELECT a.cod_alb, a.albaran, a.serie, a.codfact, a.tiket, a.fecha, a.fpago, a.estado, "
    "a.coste, a.total, COALESCE(c.nombre, '') AS nombre, COALESCE(c.dni, '') AS dni, "
    "COALESCE(c.telefono, '') AS telefono FROM albaran a "
    "LEFT JOIN cliente c ON c.cod_cliente = a.codcli "
    "WHERE a.deleted = 0 AND a.fecha >= :desde AND a.fecha <= :hasta "
    "AND (:todas = 1 OR a.fpago = :fpago) ORDER BY a.fecha, a.cod_alb"};

} // namespace

Rows ProfitViews::period(QSqlDatabase db, const QDate& from, const QDate& to,
                         const QString& method) {
    if (!from.isValid() || !to.isValid()) return {};
    return vganancia.rows(db, {{"desde", fmt::isoDate(from)},
                               {"hasta", fmt::isoDate(to)},
                               {"todas", method.isEmpty() ? 1 : 0},
                               {"fpago", method}});
}

} // namespace velmor
