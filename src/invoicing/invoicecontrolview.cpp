/*
 * Defines the query behind the invoice lists and the entries of their series filter.
 */
#include "invoicing/invoicecontrolview.h"

namespace velmor {

View invoiceControlView() {
    // A null parameter switches its condition off: with only :serie set to B, all dates, customers
    // and states pass. A null :grupo gives no rows at all. The LEFT JOIN keeps invoices whose
    // customer row is missing.
    return {"vcontrolf",
            "SELECT f.cod_fac, f.numfact, f.serie, f.fecha, f.codcli, c.nombre, c.dni, "
            "c.telefono, f.base, f.iva, f.total, f.estado FROM factura f "
            "LEFT JOIN cliente c ON c.cod_cliente = f.codcli "
            "WHERE f.deleted = 0 AND :grupo IS NOT NULL "
            "AND (:desde IS NULL OR f.fecha >= :desde) AND (:hasta IS NULL OR f.fecha <= :hasta) "
            "AND (:parte IS NULL OR f.codcli = :parte) "
            "AND (:serie IS NULL OR f.serie = :serie) "
            "AND (:estado IS NULL OR TRIM(f.estado) = :estado) "
            "ORDER BY f.fecha, f.serie, f.numfact, f.cod_fac"};
}

QStringList invoiceSeriesItems() {
    return {"TODAS", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
}

} // namespace velmor
