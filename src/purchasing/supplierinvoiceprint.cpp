/*
 * Turns a stored supplier invoice into a print job, either in full with its delivery notes or as a
 * payment summary. Both start from read(), convert stored dates and amounts for the layout, and
 * finish with the account line, which depends on the invoice's payment method and the supplier
 * row. Everything comes from the database, so unsaved edits do not appear.
 */
#include "purchasing/supplierinvoiceprint.h"

#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "purchasing/purchaseorderviews.h"
#include "purchasing/supplierinvoiceviews.h"
#include "ui/documentprint.h"

namespace velmor {

const char* const SupplierInvoicePrint::notFoundText =
    "La Factura ya no existe: ha sido eliminada desde otro puesto de trabajo.";

namespace {

using H = SupplierInvoiceCols;
using L = SupplierNoteCols;

struct Invoice {
    Row header;
    Row supplier;
};

// Throws before any job exists when the invoice is gone. A supplier code of 0 is no error: the
// supplier row is then empty and the print goes on.
Invoice read(QSqlDatabase db, qint64 code) {
    Invoice i;
    i.header = SupplierInvoiceViews::invoice(db, code);
    if (i.header.isEmpty()) throw StoreError(SupplierInvoicePrint::notFoundText);
    i.supplier = PurchaseOrderViews::supplier(db, i.header.value(H::codprov).toLongLong());
    return i;
}

// The invoice's header as the layouts print it.
QVariantMap printed(const Row& h) {
    return DocumentPrint::invoiceHeader(
        h, {H::subtotal, H::descuento, H::base, H::iva, H::total, H::pagado}, "pagada", "PAGADO");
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
        // The layout gets a real date and converted money, not the ISO text and stored amounts of
        // the link.
        QVariantMap n{{L::albaran, r.value(L::albaran)},
                      {L::fecha, fmt::dateFromIso(r.value(L::fecha).toString())}};
        for (const QString& f : {L::subtotal, L::des, L::base, L::iva, L::total})
            n[f] = fmt::storedMoney(r.value(f));
        notes << n;
    }
    PrintJob job{QStringLiteral("lfacturap")};
    job.values["factura"] = printed(i.header);
    job.values["proveedor"] = i.supplier;
    job.values["usuario"] = DocumentPrint::author(db, i.header.value(H::codusu).toLongLong());
    job.rows["albaranes"] = notes;
    job.rows["pagos"] = payments(db, code);
    DocumentPrint::accountLine(job, libres, i.header.value(H::fpago).toString(), i.supplier);
    return job;
}

PrintJob SupplierInvoicePrint::summary(QSqlDatabase db, QSqlDatabase libres, qint64 code) {
    const Invoice i = read(db, code);
    PrintJob job{QStringLiteral("lresumenp")};
    job.values["factura"] = printed(i.header);
    job.values["proveedor"] = i.supplier;
    // RTB and RTI repeat the total and the amount paid as separate values beside those in
    // "factura", both taken from the header and not summed from the payment rows.
    job.values["RTB"] = fmt::storedMoney(i.header.value(H::total));
    job.values["RTI"] = fmt::storedMoney(i.header.value(H::pagado));
    job.rows["pagos"] = payments(db, code);
    DocumentPrint::accountLine(job, libres, i.header.value(H::fpago).toString(), i.supplier);
    return job;
}

} // namespace velmor
