#include "purchasing/frmcontrolap.h"

namespace velmor {

namespace {
// vcontrolap: the live orders with a supplier note number, not invoiced and held by no live
// link of a supplier invoice (the supplier invoice's own candidates), with their supplier.
const View vcontrolap{
    "vcontrolap",
    "SELECT p.cod_pedido, p.albaran, p.fecha, p.cod_pro, s.nombre, s.nif, s.telefono1, p.base, "
    "p.iva, p.total FROM pedido p LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro "
    "WHERE p.deleted = 0 AND p.albaran <> 0 AND p.estado = 'N' "
    "AND NOT EXISTS (SELECT 1 FROM facturaap l WHERE l.codped = p.cod_pedido "
    "AND l.deleted = 0 AND l.borrar = 1) "
    "AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR p.fecha >= :desde) AND (:hasta IS NULL OR p.fecha <= :hasta) "
    "AND (:parte IS NULL OR p.cod_pro = :parte) "
    "ORDER BY p.fecha, p.albaran, p.cod_pedido"};
} // namespace

FrmControlap::FrmControlap(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmControlap::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d;
    d.name = "frmcontrolap";
    d.heading = "ALBARANES PENDIENTES DE COMPRAS";
    d.view = vcontrolap;
    d.fromPosition = 1;
    d.toPosition = 14;
    d.party = suppliers();
    d.groups = {{F::Dates | F::Party}, {F::Dates}, {F::Party}};
    d.columns = {{"Albarán", "albaran", K::Number, 90},   {"Fecha", "fecha", K::Date, 90},
                 {"Nombre", "nombre", K::Text, 260},      {"N.I.F", "nif", K::Text, 100},
                 {"Teléfono", "telefono1", K::Text, 100}, {"Base", "base", K::Amount, 100},
                 {"I.V.A", "iva", K::Amount, 90},         {"Total", "total", K::Amount, 100}};
    d.sums = {{"CTB", "base"}, {"CTI", "iva"}, {"CTT", "total"}};
    d.layout = "lcontrolap";
    d.title = "Albaranes Pendientes de Compras";
    d.opening = {"frmpedido", {}, "cod_pedido", true, Screens::Mode::ShowOneToChange};
    return d;
}

} // namespace velmor
