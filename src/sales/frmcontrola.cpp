#include "sales/frmcontrola.h"

namespace velmor {

namespace {
// vcontrola: the live delivery notes (any vehicle but the counter-sale one) still pending,
// with their customer.
const View vcontrola{
    "vcontrola",
    "SELECT a.cod_alb, a.albaran, a.fecha, a.codcli, c.nombre, c.dni, c.telefono, a.base, "
    "a.iva, a.total FROM albaran a LEFT JOIN cliente c ON c.cod_cliente = a.codcli "
    "WHERE a.deleted = 0 AND a.codveh <> 1 AND TRIM(a.estado) = 'PENDIENTE' "
    "AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR a.fecha >= :desde) AND (:hasta IS NULL OR a.fecha <= :hasta) "
    "AND (:parte IS NULL OR a.codcli = :parte) "
    "ORDER BY a.fecha, a.albaran, a.cod_alb"};
} // namespace

FrmControla::FrmControla(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmControla::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d;
    d.name = "frmcontrola";
    d.heading = "ALBARANES PENDIENTES DE VENTAS";
    d.view = vcontrola;
    d.fromPosition = 1;
    d.toPosition = 14;
    d.party = customers();
    // A customer with an incomplete date range: the customer's notes.
    d.groups = {{F::Dates | F::Party}, {F::Dates}, {F::Party}};
    d.columns = {{"Albarán", "albaran", K::Number, 80},
                 {"Fecha", "fecha", K::Date, 90},
                 {"Nombre/Empresa", "nombre", K::Text, 260},
                 {"D.N.I/N.I.F", "dni", K::Text, 100},
                 {"Teléfono", "telefono", K::Text, 100},
                 {"Base", "base", K::Amount, 100},
                 {"I.V.A", "iva", K::Amount, 90},
                 {"Total", "total", K::Amount, 100}};
    d.sums = {{"ATB", "base"}, {"ATI", "iva"}, {"ATT", "total"}};
    d.layout = "lcontrola";
    d.title = "Albaranes Pendientes";
    d.opening = {"frmventa", "CALBA", "cod_alb", true};
    return d;
}

} // namespace velmor
