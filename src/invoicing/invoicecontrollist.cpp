#include "invoicing/invoicecontrollist.h"

namespace velmor {

namespace {
const View vcontrolf{
    "vcontrolf",
    "SELECT f.cod_fac, f.numfact, f.serie, f.fecha, f.codcli, c.nombre, c.dni, "
    "c.telefono, f.base, f.iva, f.total, f.estado FROM factura f "
    "LEFT JOIN cliente c ON c.cod_cliente = f.codcli "
    "WHERE f.deleted = 0 AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR f.fecha >= :desde) AND (:hasta IS NULL OR f.fecha <= :hasta) "
    "AND (:parte IS NULL OR f.codcli = :parte) "
    "AND (:serie IS NULL OR f.serie = :serie) "
    "AND (:estado IS NULL OR TRIM(f.estado) = :estado) "
    "ORDER BY f.fecha, f.serie, f.numfact, f.cod_fac"};
} // namespace

ControlList::Definition invoiceControlList() {
    using F = ControlList::Filter;
    ControlList::Definition d;
    d.view = vcontrolf;
    d.party = ControlList::customers();
    d.party->focusAfter = "cboSerie";
    d.choices = {{F::Series,
                  "cboSerie",
                  "Serie",
                  {"TODAS", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
                 {F::State, "cboEstado", "Estado :", {"TODOS", "COBRADO", "PENDIENTE"}}};
    d.opening = {"frmfacturar", {}, "cod_fac", false};
    return d;
}

} // namespace velmor
