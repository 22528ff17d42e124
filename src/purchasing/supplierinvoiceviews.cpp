#include "purchasing/supplierinvoiceviews.h"

#include "core/format.h"

namespace velmor {

namespace {

const View vfacturap{
    "vfacturap", "SELECT f.*, s.nombre, s.nif, s.telefono1 FROM facturap f "
                 "LEFT JOIN proveedor s ON s.co_proveedor = f.codprov "
                 "WHERE f.deleted = 0 AND f.fecha >= :desde AND f.fecha < :hasta "
                 "AND (f.cod_fac = :PFACOD OR " +
                     patternOn("f.numfact", "PFANUM") + " OR f.fecha = :PFAFEC OR " +
                     patternOn("s.nombre", "PFANOM") + " OR " + patternOn("s.nif", "PFADNI") +
                     " OR " + patternOn("s.telefono1", "PFATEL") + ") ORDER BY f.fecha, f.cod_fac"};

const View vfacturaped{"vfacturaped",
                       "SELECT f.* FROM facturaap l JOIN facturap f ON f.cod_fac = l.codfa "
                       "WHERE l.codped = :PEDCOD AND l.deleted = 0 AND l.borrar = 1 "
                       "AND f.deleted = 0 ORDER BY f.cod_fac DESC"};

using R = YearCriterion::Reads;

// The search keys in the order of SupplierInvoiceViews::Key (the supplier's invoice number is
// a text), then the invoice's code.
const YearCriteria keys{{"PFANUM", R::Prefix}, {"PFAFEC", R::Date},   {"PFANOM", R::Prefix},
                        {"PFADNI", R::Prefix}, {"PFATEL", R::Prefix}, {"PFACOD", R::Number}};

} // namespace

Rows SupplierInvoiceViews::search(QSqlDatabase db, qint64 year, Key key, const QString& text) {
    return vfacturap.rows(db, yearSearchParams(year, keys, keys[int(key)], text));
}

Rows SupplierInvoiceViews::one(QSqlDatabase db, qint64 year, qint64 code) {
    QVariantMap p = yearSearchParams(year, keys);
    p["PFACOD"] = code;
    return vfacturap.rows(db, p);
}

Row SupplierInvoiceViews::ofOrder(QSqlDatabase db, qint64 order) {
    return vfacturaped.first(db, {{"PEDCOD", order}});
}

} // namespace velmor
