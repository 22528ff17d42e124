#include "invoicing/invoiceprint.h"

#include "core/credentials.h"
#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/masterviews.h"
#include "core/payment.h"
#include "core/settingsviews.h"
#include "core/view.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "ui/messages.h"

namespace velmor {

const char* const InvoicePrint::notFoundText =
    "La Factura ya no existe: ha sido eliminada desde otro puesto de trabajo.";
const char* const InvoicePrint::paymentNotFoundText =
    "El Pago seleccionado ya no existe: ha sido eliminado desde otro puesto de trabajo.";

namespace {

// The reads of these prints.
const View vfacturai{"vfacturai", "SELECT * FROM factura WHERE deleted = 0 AND cod_fac = :FAICOD"};
const View vfacalbi{"vfacalbi", "SELECT * FROM facturaa WHERE deleted = 0 AND borrar = 1 "
                                "AND codfa = :FAFAC ORDER BY cod_fa"};
const View vvehiculof{"vvehiculof", "SELECT v.*, m.marca, m.modelo, m.motor FROM vehiculo v "
                                    "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a "
                                    "WHERE v.deleted = 0 AND v.cod_vehiculo = :VCOD"};
const View vpagosf{"vpagosf", "SELECT * FROM pago WHERE deleted = 0 AND codpag = :COPAGO"};
const View vclientei{"vclientei", "SELECT * FROM cliente WHERE cod_cliente = :CCODI"};
const View vrepuestoai{"vrepuestoai", "SELECT * FROM repuestosa WHERE deleted = 0 "
                                      "AND codalb = :MRALB ORDER BY cod_rep"};
const View vmanoobraai{"vmanoobraai", "SELECT * FROM manoobraa WHERE deleted = 0 "
                                      "AND codalb = :MAALB ORDER BY cod_mano"};

Decimal stored(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }
QString money(const QVariant& v) { return fmt::money(stored(v)); }
QVariant date(const QVariant& v) { return fmt::dateFromIso(v.toString()); }

// The invoice header as the layouts print it.
QVariantMap printed(const Row& h) {
    QVariantMap p = h;
    p["fecha"] = date(h.value("fecha"));
    for (const char* f : {"subtotal", "descuento_a", "base", "iva", "total", "pagado"})
        p[f] = money(h.value(f));
    p["porpagar"] = fmt::money(stored(h.value("total")) - stored(h.value("pagado")));
    p["iv"] = fmt::number(stored(h.value("iv")), 0);
    p["cobrada"] = h.value("estado").toString() == QStringLiteral("COBRADO");
    return p;
}

Row customerOf(QSqlDatabase db, const Row& h) {
    return vclientei.first(db, {{"CCODI", h.value("codcli").toLongLong()}});
}

// The vehicle of the invoice's first link; none when it has no link.
Row vehicleOf(QSqlDatabase db, qint64 code) {
    const Row link = vfacalbi.first(db, {{"FAFAC", code}});
    if (link.isEmpty()) return {};
    return vvehiculof.first(db, {{"VCOD", link.value("codveh").toLongLong()}});
}

// CUENTA, ICU and APEL set for the layout and handed to it.
void accountAndSurnames(PrintJob& job, QSqlDatabase libres, const Row& h, const Row& customer) {
    const Row empresa = SettingsViews::company(libres);
    setAccountLine(h.value("fpago").toString(), customer.value("cuenta").toString(),
                   customer.value("bic").toString(), empresa.value("cuenta").toString(),
                   empresa.value("bic").toString());
    G().setFlag("APEL", !customer.value("apellido1").toString().trimmed().isEmpty() ||
                            !customer.value("apellido2").toString().trimmed().isEmpty());
    job.values["CUENTA"] = G().flag("CUENTA");
    job.values["ICU"] = G().text("ICU");
    job.values["APEL"] = G().flag("APEL");
}

// The invoice's values common to the three layouts.
PrintJob common(QSqlDatabase db, QSqlDatabase libres, const QString& layout, const Row& h) {
    const Row customer = customerOf(db, h);
    PrintJob job{layout};
    job.values["factura"] = printed(h);
    job.values["cliente"] = customer;
    job.values["vehiculo"] = vehicleOf(db, h.value("cod_fac").toLongLong());
    accountAndSurnames(job, libres, h, customer);
    return job;
}

QVariantMap printedLine(const Row& r) {
    return {{"descripcio", r.value("descripcio")},
            {"precio", QVariant::fromValue(stored(r.value("precio")))},
            {"canthor", r.value("canthor").toLongLong()},
            {"mi", r.value("mi").toLongLong()},
            {"descu", QVariant::fromValue(stored(r.value("descu")))},
            {"total", QVariant::fromValue(stored(r.value("total")))}};
}

Report::RowSet activePayments(const Document& d) {
    Report::RowSet out;
    for (int i = 0; i < InvoiceCollections::count(d); ++i) {
        const Line& l = InvoiceCollections::at(d, i);
        if (!l.active) continue;
        out << QVariantMap{{"fecha", date(l.value("fecha"))},
                           {"nombre", l.value("nombre")},
                           {"precio", money(l.value("precio"))}};
    }
    return out;
}

} // namespace

Rows InvoicePrint::scratchRows(QSqlDatabase db, qint64 code) {
    Rows out;
    for (const Row& link : vfacalbi.rows(db, {{"FAFAC", code}})) {
        const qint64 note = link.value("codalb").toLongLong();
        const qint64 vehicle = link.value("codveh").toLongLong();
        for (const Row& p : vrepuestoai.rows(db, {{"MRALB", note}}))
            out << Scratch::partLine(p.value("venta").toString(), stored(p.value("precio")),
                                     p.value("cantidad").toLongLong(), stored(p.value("descuento")),
                                     stored(p.value("pretotal")), note, vehicle);
        for (const Row& m : vmanoobraai.rows(db, {{"MAALB", note}}))
            out << Scratch::labourLine(m.value("descripcio").toString(), stored(m.value("precio")),
                                       m.value("horas").toLongLong(),
                                       m.value("minutos").toLongLong(), note, vehicle);
    }
    return out;
}

PrintJob InvoicePrint::invoice(QSqlDatabase db, QSqlDatabase libres, qint64 code,
                               const Scratch& scratch) {
    const Row h = vfacturai.first(db, {{"FAICOD", code}});
    if (h.isEmpty()) throw StoreError(notFoundText);
    PrintJob job = common(db, libres, invoiceLayout, h);
    Row u = MasterViews::user(db, h.value("codusu").toLongLong());
    if (!u.isEmpty()) u["nombre"] = desencript(u.value("nombre").toString());
    job.values["usuario"] = u;

    // Each note's rows come back in the order written: its part lines, then its labour.
    Report::RowSet notes;
    for (const Row& link : vfacalbi.rows(db, {{"FAFAC", code}})) {
        const qint64 note = link.value("codalb").toLongLong();
        const qsizetype parts = vrepuestoai.count(db, {{"MRALB", note}});
        Report::RowSet partRows, labourRows;
        const Rows printRows = scratch.document(note);
        for (qsizetype i = 0; i < printRows.size(); ++i)
            (i < parts ? partRows : labourRows) << printedLine(printRows[i]);
        QVariantMap n{{"albaran", link.value("albaran")},
                      {"fecha", date(link.value("fecha"))},
                      {"repuestos", QVariant::fromValue(partRows)},
                      {"manoobra", QVariant::fromValue(labourRows)},
                      {"lineas", !printRows.isEmpty()}};
        for (const char* f : {"subtotal", "des", "base"})
            n[f] = money(link.value(f));
        notes << n;
    }
    job.rows["albaranes"] = notes;
    return job;
}

PrintJob InvoicePrint::receipt(QSqlDatabase db, QSqlDatabase libres, const Document& shown,
                               qint64 payment) {
    const Row p = vpagosf.first(db, {{"COPAGO", payment}});
    if (p.isEmpty()) throw StoreError(paymentNotFoundText);
    PrintJob job = common(db, libres, receiptLayout, shown.header);
    job.values["pago"] = QVariantMap{{"codpag", p.value("codpag")},
                                     {"fecha", date(p.value("fecha"))},
                                     {"nombre", p.value("nombre")},
                                     {"precio", money(p.value("precio"))}};
    job.values["BTB"] = fmt::money(InvoiceCollections::total(shown));
    job.values["BTI"] = fmt::money(InvoiceCollections::paid(shown));
    job.values["porpagar"] = fmt::money(InvoiceCollections::outstanding(shown));
    return job;
}

PrintJob InvoicePrint::summary(QSqlDatabase db, QSqlDatabase libres, const Document& shown) {
    PrintJob job = common(db, libres, summaryLayout, shown.header);
    job.values["RTB"] = fmt::money(InvoiceCollections::total(shown));
    job.values["RTI"] = fmt::money(InvoiceCollections::paid(shown));
    job.values["porpagar"] = fmt::money(InvoiceCollections::outstanding(shown));
    job.rows["pagos"] = activePayments(shown);
    return job;
}

bool InvoicePrint::previewInvoice(QWidget* parent, qint64 code) {
    QSqlDatabase db = Store::current().db();
    QSqlDatabase libres = Store::current().libres();
    Scratch scratch(db);
    PrintJob job;
    try {
        scratch.write(scratchRows(db, code));
        job = invoice(db, libres, code, scratch);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return false; // the rows written so far go with the print session
    }
    bool removed = true;
    PrintService::run(parent, job, [&] {
        try {
            scratch.remove();
        } catch (const StoreError&) {
            removed = false;
            throw; // shown by the print sequence
        }
    });
    return removed;
}

void InvoicePrint::previewReceipt(QWidget* parent, const Document& shown, qint64 payment) {
    try {
        PrintService::run(
            parent, receipt(Store::current().db(), Store::current().libres(), shown, payment));
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
    }
}

void InvoicePrint::previewSummary(QWidget* parent, const Document& shown) {
    try {
        PrintService::run(parent, summary(Store::current().db(), Store::current().libres(), shown));
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
    }
}

} // namespace velmor
