#include "purchasing/supplierinvoiceprint.h"

#include "core/credentials.h"
#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/payment.h"
#include "core/view.h"
#include "purchasing/purchaseorderviews.h"

namespace velmor {

const char* const SupplierInvoicePrint::notFoundText =
    "La Factura ya no existe: ha sido eliminada desde otro puesto de trabajo.";

namespace {

const View vfacturaip{"vfacturaip",
                      "SELECT * FROM facturap WHERE deleted = 0 AND cod_fac = :PFAICOD"};
const View vfacalbp{"vfacalbp", "SELECT * FROM facturaap WHERE deleted = 0 AND borrar = 1 "
                                "AND codfa = :PFAFAC ORDER BY fecha, albaran, cod_faa"};
const View vpagofap{"vpagofap", "SELECT * FROM pagop WHERE deleted = 0 AND borrar = 1 "
                                "AND codfa = :PCODFAP ORDER BY fecha, cod_pag"};

Decimal stored(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }
QString money(const QVariant& v) { return fmt::money(stored(v)); }
QVariant date(const QVariant& v) { return fmt::dateFromIso(v.toString()); }

struct Invoice {
    Row header;
    Row supplier;
};

Invoice read(QSqlDatabase db, qint64 code) {
    Invoice i;
    i.header = vfacturaip.first(db, {{"PFAICOD", code}});
    if (i.header.isEmpty()) throw StoreError(SupplierInvoicePrint::notFoundText);
    i.supplier = PurchaseOrderViews::supplier(db, i.header.value("codprov").toLongLong());
    return i;
}

// The invoice's header as the layouts print it.
QVariantMap printed(const Row& h) {
    QVariantMap p = h;
    p["fecha"] = date(h.value("fecha"));
    for (const char* f : {"subtotal", "descuento", "base", "iva", "total", "pagado"})
        p[f] = money(h.value(f));
    p["porpagar"] = fmt::money(stored(h.value("total")) - stored(h.value("pagado")));
    p["iv"] = fmt::number(stored(h.value("iv")), 0);
    p["pagada"] = h.value("estado").toString() == QStringLiteral("PAGADO");
    return p;
}

Report::RowSet payments(QSqlDatabase db, qint64 code) {
    Report::RowSet out;
    for (const Row& r : vpagofap.rows(db, {{"PCODFAP", code}}))
        out << QVariantMap{{"fecha", date(r.value("fecha"))},
                           {"nombre", r.value("nombre")},
                           {"precio", money(r.value("precio"))}};
    return out;
}

// Sets CUENTA and ICU from the invoice's payment method and hands them to the layout.
void accountLine(PrintJob& job, QSqlDatabase libres, const Invoice& i) {
    const Row empresa = first(libres, "SELECT cuenta, bic FROM empresa LIMIT 1");
    setAccountLine(i.header.value("fpago").toString(), i.supplier.value("cuenta").toString(),
                   i.supplier.value("bic").toString(), empresa.value("cuenta").toString(),
                   empresa.value("bic").toString());
    job.values["CUENTA"] = G().flag("CUENTA");
    job.values["ICU"] = G().text("ICU");
}

} // namespace

PrintJob SupplierInvoicePrint::invoice(QSqlDatabase db, QSqlDatabase libres, qint64 code) {
    const Invoice i = read(db, code);
    Row u = PurchaseOrderViews::user(db, i.header.value("codusu").toLongLong());
    if (!u.isEmpty()) u["nombre"] = desencript(u.value("nombre").toString());
    Report::RowSet notes;
    for (const Row& r : vfacalbp.rows(db, {{"PFAFAC", code}})) {
        QVariantMap n{{"albaran", r.value("albaran")}, {"fecha", date(r.value("fecha"))}};
        for (const char* f : {"subtotal", "des", "base", "iva", "total"})
            n[f] = money(r.value(f));
        notes << n;
    }
    PrintJob job{QStringLiteral("lfacturap")};
    job.values["factura"] = printed(i.header);
    job.values["proveedor"] = i.supplier;
    job.values["usuario"] = u;
    job.rows["albaranes"] = notes;
    job.rows["pagos"] = payments(db, code);
    accountLine(job, libres, i);
    return job;
}

PrintJob SupplierInvoicePrint::summary(QSqlDatabase db, QSqlDatabase libres, qint64 code) {
    const Invoice i = read(db, code);
    PrintJob job{QStringLiteral("lresumenp")};
    job.values["factura"] = printed(i.header);
    job.values["proveedor"] = i.supplier;
    job.values["RTB"] = money(i.header.value("total"));
    job.values["RTI"] = money(i.header.value("pagado"));
    job.rows["pagos"] = payments(db, code);
    accountLine(job, libres, i);
    return job;
}

} // namespace velmor
