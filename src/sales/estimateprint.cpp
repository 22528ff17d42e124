#include "sales/estimateprint.h"

#include "core/credentials.h"
#include "core/decimal.h"
#include "core/format.h"
#include "core/scratch.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"

namespace velmor {

namespace {

Decimal stored(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }
QVariant amount(const QVariant& v) { return QVariant::fromValue(stored(v)); }
QString money(const QVariant& v) { return fmt::money(stored(v)); }

QString fullName(const Row& r) {
    QStringList parts;
    for (const char* f : {"nombre", "apellido1", "apellido2"})
        if (!r.value(f).toString().trimmed().isEmpty()) parts << r.value(f).toString().trimmed();
    return parts.join(' ');
}

} // namespace

Rows EstimatePrint::scratchRows(const Document& estimate) {
    const qint64 code = estimate.code("cod_presu");
    const qint64 vehicle = estimate.header.value("codveh").toLongLong();
    Rows out;
    for (const Line& l : estimate.active(Estimate::parts))
        out.append(Scratch::partLine(l.value("venta").toString(), stored(l.value("precio")),
                                     l.value("cantidad").toLongLong(), stored(l.value("descuento")),
                                     stored(l.value("pretotal")), code, vehicle));
    for (const Line& l : estimate.active(Estimate::labour))
        out.append(Scratch::labourLine(l.value("descripcio").toString(), stored(l.value("precio")),
                                       l.value("horas").toLongLong(),
                                       l.value("minutos").toLongLong(), code, vehicle));
    return out;
}

PrintJob EstimatePrint::job(QSqlDatabase db, const QString& layout, const Document& estimate,
                            const Rows& printRows) {
    const Row& h = estimate.header;
    QVariantMap p = h;
    p["fecha"] = fmt::dateFromIso(h.value("fecha").toString());
    p["aceptado"] = h.value("estado").toString() == "A";
    for (const char* f : {"repuesto", "mano", "subtotal", "descclie", "base", "iva", "total"})
        p[f] = money(h.value(f));
    p["iv"] = fmt::number(stored(h.value("iv")), 0);
    p["descu"] = amount(h.value("descu"));

    Row v = EstimateViews::vehicle(db, h.value("codveh").toLongLong());
    v["kilometraje"] = fmt::number(Decimal(v.value("kilometraje").toLongLong()), 0);
    const Row owner = first(db, "SELECT * FROM cliente WHERE cod_cliente = :c",
                            {{"c", h.value("cod_cliente").toLongLong()}});
    Row c = owner;
    c["nombre_completo"] = fullName(owner);
    Row u = EstimateViews::user(db, h.value("codusu").toLongLong());
    if (!u.isEmpty()) u["nombre"] = desencript(u.value("nombre").toString());

    // The rows come back in the order written: the estimate's part lines, then its labour.
    const qsizetype partCount = estimate.active(Estimate::parts).size();
    Report::RowSet parts, labour;
    for (qsizetype i = 0; i < printRows.size(); ++i) {
        const Row& r = printRows[i];
        QVariantMap line;
        line["descripcio"] = r.value("descripcio");
        line["precio"] = amount(r.value("precio"));
        line["canthor"] = r.value("canthor").toLongLong();
        line["mi"] = r.value("mi").toLongLong();
        line["descu"] = amount(r.value("descu"));
        line["total"] = amount(r.value("total"));
        (i < partCount ? parts : labour).append(line);
    }

    PrintJob job{layout};
    job.values["presupuesto"] = p;
    job.values["vehiculo"] = v;
    job.values["cliente"] = c;
    job.values["usuario"] = u;
    job.values["titulo"] = layout == workOrderLayout ? "ORDEN DE TRABAJO" : "PRESUPUESTO";
    job.rows["repuestos"] = parts;
    job.rows["manoobra"] = labour;
    return job;
}

} // namespace velmor
