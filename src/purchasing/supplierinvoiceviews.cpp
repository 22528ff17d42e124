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

QVariantMap cleared(qint64 year) {
    QVariantMap p{{"desde", QStringLiteral("%1-01-01").arg(year, 4, 10, QChar('0'))},
                  {"hasta", QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QChar('0'))},
                  {"PFACOD", 0},
                  {"PFAFEC", QVariant()}};
    for (const char* n : {"PFANUM", "PFANOM", "PFADNI", "PFATEL"})
        p.insert(patternParams(n, QStringLiteral(" ")));
    return p;
}

} // namespace

Rows SupplierInvoiceViews::search(QSqlDatabase db, qint64 year, Key key, const QString& text) {
    QVariantMap p = cleared(year);
    const QString t = text.trimmed();
    switch (key) {
    case Key::Factura: p.insert(patternParams("PFANUM", t + "%")); break;
    case Key::Fecha: p["PFAFEC"] = dateParam(t); break;
    case Key::Nombre: p.insert(patternParams("PFANOM", t + "%")); break;
    case Key::Nif: p.insert(patternParams("PFADNI", t + "%")); break;
    case Key::Telefono: p.insert(patternParams("PFATEL", t + "%")); break;
    }
    return vfacturap.rows(db, p);
}

Rows SupplierInvoiceViews::one(QSqlDatabase db, qint64 year, qint64 code) {
    QVariantMap p = cleared(year);
    p["PFACOD"] = code;
    return vfacturap.rows(db, p);
}

Row SupplierInvoiceViews::ofOrder(QSqlDatabase db, qint64 order) {
    return vfacturaped.first(db, {{"PEDCOD", order}});
}

} // namespace velmor
