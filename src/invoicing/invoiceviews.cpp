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

QVariantMap cleared(qint64 year) {
    QVariantMap p{{"desde", QStringLiteral("%1-01-01").arg(year, 4, 10, QChar('0'))},
                  {"hasta", QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QChar('0'))},
                  {"FACOD", QVariant()},
                  {"FANUM", QVariant()},
                  {"FANUMV", QVariant()},
                  {"FASERV", QVariant()},
                  {"FAFEC", QVariant()}};
    for (const char* n : {"FANOM", "FADNI", "FATEL"})
        p.insert(patternParams(n, QStringLiteral(" ")));
    return p;
}

} // namespace

Rows InvoiceViews::search(QSqlDatabase db, qint64 year, Key key, const QString& text) {
    QVariantMap p = cleared(year);
    const QString t = text.trimmed() + "%";
    switch (key) {
    case Key::Factura: p["FANUM"] = numberParam(text); break;
    case Key::Fecha: p["FAFEC"] = dateParam(text); break;
    case Key::Nombre: p.insert(patternParams("FANOM", t)); break;
    case Key::Dni: p.insert(patternParams("FADNI", t)); break;
    case Key::Telefono: p.insert(patternParams("FATEL", t)); break;
    }
    return vfactura.rows(db, p);
}

Rows InvoiceViews::one(QSqlDatabase db, qint64 year, qint64 code) {
    QVariantMap p = cleared(year);
    p["FACOD"] = code;
    return vfactura.rows(db, p);
}

qint64 InvoiceViews::byNumber(QSqlDatabase db, qint64 year, const QString& serie, qint64 number) {
    QVariantMap p = cleared(year);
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
