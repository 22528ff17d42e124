#include "purchasing/supplierinvoiceprint.h"

#include "core/format.h"
#include "purchasing/purchaseorderviews.h"
#include "purchasing/supplierinvoiceviews.h"
#include "ui/documentprint.h"

namespace velmor {

const char* const SupplierInvoicePrint::notFoundText =
    "La Factura ya no existe: ha sido eliminada desde otro puesto de trabajo.";

namespace {

struct Invoice {
    Row header;
    Row supplier;
};

Invoice read(QSqlDatabase db, qint64 code) {
    Invoice i;
    i.header = SupplierInvoiceViews::invoice(db, code);
    if (i.header.isEmpty()) throw StoreError(SupplierInvoicePrint::notFoundText);
    i.supplier = PurchaseOrderViews::supplier(db, i.header.value("codprov").toLongLong());
    return i;
}

// The invoice's header as the layouts print it.
QVariantMap printed(const Row& h) {
    return DocumentPrint::invoiceHeader(
        h, {"subtotal", "descuento", "base", "iva", "total", "pagado"}, "pagada", "PAGADO");
}

Report::RowSet payments(QSqlDatabase db, qint64 code) {
    Report::RowSet out;
    for (const Row& r : SupplierInvoiceViews::payments(db, code))
        out << DocumentPrint::payment(r);
    return out;
}

} // namespace

PrintJob SupplierInvoicePrint::invoice(QSqlDatabase db, QSqlDatabase libres, qint64 code) {
    const Invoice i = read(db, code);
    Report::RowSet notes;
    for (const Row& r : SupplierInvoiceViews::links(db, code)) {
        QVariantMap n{{"albaran", r.value("albaran")},
                      {"fecha", fmt::dateFromIso(r.value("fecha").toString())}};
        for (const char* f : {"subtotal", "des", "base", "iva", "total"})
            n[f] = fmt::storedMoney(r.value(f));
        notes << n;
    }
    PrintJob job{QStringLiteral("lfacturap")};
    job.values["factura"] = printed(i.header);
    job.values["proveedor"] = i.supplier;
    job.values["usuario"] = DocumentPrint::author(db, i.header.value("codusu").toLongLong());
    job.rows["albaranes"] = notes;
    job.rows["pagos"] = payments(db, code);
    DocumentPrint::accountLine(job, libres, i.header.value("fpago").toString(), i.supplier);
    return job;
}

PrintJob SupplierInvoicePrint::summary(QSqlDatabase db, QSqlDatabase libres, qint64 code) {
    const Invoice i = read(db, code);
    PrintJob job{QStringLiteral("lresumenp")};
    job.values["factura"] = printed(i.header);
    job.values["proveedor"] = i.supplier;
    job.values["RTB"] = fmt::storedMoney(i.header.value("total"));
    job.values["RTI"] = fmt::storedMoney(i.header.value("pagado"));
    job.rows["pagos"] = payments(db, code);
    DocumentPrint::accountLine(job, libres, i.header.value("fpago").toString(), i.supplier);
    return job;
}

} // namespace velmor
