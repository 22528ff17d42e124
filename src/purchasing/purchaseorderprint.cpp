/*
 * Gathers what a printed order needs into one PrintJob: the header, supplier, user and active
 * lines, with stored integers turned into decimals or text. The layout chosen by
 * PurchaseOrder::layout() also decides whether payment account values are added. Those pass
 * through the shared G() values, which are set first and then copied into the job.
 */
#include "purchasing/purchaseorderprint.h"

#include "core/credentials.h"
#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/payment.h"
#include "core/settingsviews.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/purchaseorderviews.h"

namespace velmor {

namespace {

Decimal stored(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }
QVariant amount(const QVariant& v) { return QVariant::fromValue(stored(v)); }

} // namespace

PrintJob PurchaseOrderPrint::job(QSqlDatabase db, QSqlDatabase libres, const Document& order) {
    using H = OrderCols;
    using L = OrderLineCols;
    const Row& h = order.header;
    const QString layout = PurchaseOrder::layout(order);
    // Starts as a copy of the whole header, so a field not reformatted below reaches the layout as
    // stored.
    QVariantMap p = h;
    p[H::fecha] = fmt::dateFromIso(h.value(H::fecha).toString());
    for (const QString& f : {H::subtotal, H::descuento, H::base, H::iva, H::total})
        p[f] = fmt::money(stored(h.value(f)));
    // Shown without decimals: a stored 2100 prints as 21.
    p[H::iv] = fmt::number(stored(h.value(H::iv)), 0);
    p["recibido"] = PurchaseOrder::received(order);
    const Row supplier = PurchaseOrderViews::supplier(db, h.value(H::cod_pro).toLongLong());
    Row u = PurchaseOrderViews::user(db, h.value(H::cod_usu).toLongLong());
    // The stored name has to pass through desencript() to be readable. With no user found the row
    // stays empty, without a made-up name.
    if (!u.isEmpty()) u["nombre"] = desencript(u.value("nombre").toString());
    Report::RowSet lines;
    for (const Line& l : order.active(PurchaseOrder::parts)) {
        QVariantMap r;
        for (const QString& f : {L::fisico, L::tipo, L::corta, L::venta, L::marca, L::modelo})
            r[f] = l.value(f);
        // Line amounts stay Decimal values, whereas the header amounts above are already formatted
        // text.
        r[L::precio] = amount(l.value(L::precio));
        r[L::cantidad] = l.value(L::cantidad).toLongLong();
        r[L::descuento] = amount(l.value(L::descuento));
        r[L::pretotal] = amount(l.value(L::pretotal));
        lines.append(r);
    }
    PrintJob job{layout};
    if (layout == QStringLiteral("lpedidoa")) {
        const Row empresa = SettingsViews::company(libres);
        // Gives nothing back here; CUENTA and ICU are read from G() below, so this call must stay
        // ahead of those reads.
        setAccountLine(h.value(H::fpago).toString(), supplier.value("cuenta").toString(),
                       supplier.value("bic").toString(), empresa.value("cuenta").toString(),
                       empresa.value("bic").toString());
        // True while the order is not yet invoiced, and false once it is.
        G().setFlag("FACTU", !PurchaseOrder::invoiced(order));
        job.values["CUENTA"] = G().flag("CUENTA");
        job.values["ICU"] = G().text("ICU");
        job.values["FACTU"] = G().flag("FACTU");
    }
    job.values["pedido"] = p;
    job.values["proveedor"] = supplier;
    job.values["usuario"] = u;
    job.rows["lineas"] = lines;
    return job;
}

} // namespace velmor
