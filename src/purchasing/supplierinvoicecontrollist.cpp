#include "purchasing/supplierinvoicecontrollist.h"

namespace velmor {

namespace {
const View vcontrolfp{
    "vcontrolfp",
    "SELECT f.cod_fac, f.numfact, f.fecha, f.codprov, p.nombre, p.nif, p.telefono1, "
    "f.base, f.iva, f.total, f.estado FROM facturap f "
    "LEFT JOIN proveedor p ON p.co_proveedor = f.codprov "
    "WHERE f.deleted = 0 AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR f.fecha >= :desde) AND (:hasta IS NULL OR f.fecha <= :hasta) "
    "AND (:parte IS NULL OR f.codprov = :parte) "
    "AND (:estado IS NULL OR TRIM(f.estado) = :estado) "
    "ORDER BY f.fecha, f.numfact, f.cod_fac"};
} // namespace

ControlList::Definition supplierInvoiceControlList() {
    ControlList::Definition d;
    d.view = vcontrolfp;
    d.party = ControlList::suppliers();
    d.opening = {"frmfacturarp", {}, "cod_fac", false};
    return d;
}

} // namespace velmor
