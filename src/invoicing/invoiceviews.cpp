#include "invoicing/invoiceviews.h"

#include "core/view.h"

namespace velmor {

namespace {

// The criteria are alternatives; a cleared one binds NULL and matches nothing.
const View vfactura{
    "vfactura", "SELECT f.*, c.nombre, c.dni, c.telefono FROM factura f "
                "LEFT JOIN cliente c ON c.cod_cliente = f.codcli "
                "WHERE f.deleted = 0 AND f.fecha >= :desde AND f.fecha < :hasta "
                "AND (f.cod_fac = :FACOD OR f.numfact = :FANUM "
                "OR (f.numfact = :FANUMV AND f.serie = :FASERV) OR f.fecha = :FAFEC OR " +
                    patternOn("c.nombre", "FANOM") + " OR " + patternOn("c.dni", "FADNI") + " OR " +
                    patternOn("c.telefono", "FATEL") + ") ORDER BY f.serie, f.numfact, f.cod_fac"};

const View vclientef{"vclientef",
                     "SELECT cod_cliente, nombre, apellido1, apellido2, dni, telefono, fax, "
                     "fpago, serie FROM cliente WHERE deleted = 0 AND cod_cliente = :CCODI"};

const View vclientefd{"vclientefd", "SELECT cod_cliente FROM cliente WHERE deleted = 0 "
                                    "AND dni = :CDNI ORDER BY cod_cliente"};

using R = YearCriterion::Reads;

// The search keys in the order of InvoiceViews::Key, then the invoice's code and the number
// and series of one invoice.
const YearCriteria keys{{"FANUM", R::Number},  {"FAFEC", R::Date},   {"FANOM", R::Prefix},
                        {"FADNI", R::Prefix},  {"FATEL", R::Prefix}, {"FACOD", R::Number},
                        {"FANUMV", R::Number}, {"FASERV", R::Number}};

} // namespace

Rows InvoiceViews::search(QSqlDatabase db, qint64 year, Key key, const QString& text) {
    return vfactura.rows(db, yearSearchParams(year, keys, keys[int(key)], text));
}

Rows InvoiceViews::one(QSqlDatabase db, qint64 year, qint64 code) {
    QVariantMap p = yearSearchParams(year, keys);
    p["FACOD"] = code;
    return vfactura.rows(db, p);
}

qint64 InvoiceViews::byNumber(QSqlDatabase db, qint64 year, const QString& serie, qint64 number) {
    QVariantMap p = yearSearchParams(year, keys);
    p["FANUMV"] = number;
    p["FASERV"] = serie;
    return vfactura.first(db, p).value("cod_fac").toLongLong();
}

Row InvoiceViews::customer(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vclientef.first(db, {{"CCODI", code}});
}

qint64 InvoiceViews::customerByDni(QSqlDatabase db, const QString& dni) {
    const QString d = dni.trimmed();
    if (d.isEmpty()) return 0;
    return vclientefd.first(db, {{"CDNI", d}}).value("cod_cliente").toLongLong();
}

} // namespace velmor
