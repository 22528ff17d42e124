/*
 * Builds the print jobs for the invoice, the receipt of one collection and the summary of
 * collections, and starts their previews. common() fills the values all three share, and each
 * builder adds its own. invoice() works from stored rows: scratchRows() produces the part and
 * labour lines, and invoice() reads them back note by note from the Scratch it is given. receipt()
 * and summary() take header and amounts from the Document on screen and need no scratch rows.
 */
#include "invoicing/invoiceprint.h"

#include "core/format.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "invoicing/invoiceviews.h"
#include "ui/documentprint.h"

namespace velmor {

const char* const InvoicePrint::notFoundText =
    "La Factura ya no existe: ha sido eliminada desde otro puesto de trabajo.";
const char* const InvoicePrint::paymentNotFoundText =
    "El Pago seleccionado ya no existe: ha sido eliminado desde otro puesto de trabajo.";

namespace {

using H = InvoiceCols;
using L = InvoiceNoteCols;
using C = CollectionCols;

// The invoice header as the layouts print it.
QVariantMap printed(const Row& h) {
    return DocumentPrint::invoiceHeader(
        h, {H::subtotal, H::descuento_a, H::base, H::iva, H::total, H::pagado}, "cobrada",
        "COBRADO");
}

// The vehicle of the invoice's first link; none when it has no link.
Row vehicleOf(QSqlDatabase db, qint64 code) {
    // Links come ordered by their key, so an invoice covering several vehicles prints the vehicle
    // of the link written first.
    const Row link = InvoiceViews::firstLink(db, code);
    if (link.isEmpty()) return {};
    return InvoiceViews::vehicle(db, link.value(L::codveh).toLongLong());
}

// The invoice's values common to the three layouts.
PrintJob common(QSqlDatabase db, QSqlDatabase libres, const QString& layout, const Row& h) {
    // The header passed in decides which customer, vehicle and payment method are looked up. For
    // the receipt and the summary it is the one on screen, so its values print as shown there,
    // while customer and vehicle are read from the database.
    const Row customer = DocumentPrint::customer(db, h.value(H::codcli).toLongLong());
    PrintJob job{layout};
    job.values["factura"] = printed(h);
    job.values["cliente"] = customer;
    job.values["vehiculo"] = vehicleOf(db, h.value(H::cod_fac).toLongLong());
    // CUENTA, ICU and APEL set for the layout and handed to it.
    DocumentPrint::accountLine(job, libres, h.value(H::fpago).toString(), customer);
    DocumentPrint::surnameFlag(job, customer);
    return job;
}

Report::RowSet activePayments(const Document& d) {
    Report::RowSet out;
    for (int i = 0; i < InvoiceCollections::count(d); ++i) {
        const Line& l = InvoiceCollections::at(d, i);
        // Struck collections remain in the document, so they have to be skipped here to keep them
        // off the summary.
        if (!l.active) continue;
        out << DocumentPrint::payment(l.fields);
    }
    return out;
}

} // namespace

// Parts must precede labour within each note, because invoice() separates them again by the number
// of parts. A note with 3 parts and 2 labour lines gives 5 rows, the first 3 being parts.
Rows InvoicePrint::scratchRows(QSqlDatabase db, qint64 code) {
    Rows out;
    for (const Row& link : InvoiceViews::links(db, code)) {
        const qint64 note = link.value(L::codalb).toLongLong();
        const qint64 vehicle = link.value(L::codveh).toLongLong();
        for (const Row& p : InvoiceViews::noteParts(db, note))
            out << DocumentPrint::partLine(p, note, vehicle);
        for (const Row& m : InvoiceViews::noteLabour(db, note))
            out << DocumentPrint::labourLine(m, note, vehicle);
    }
    return out;
}

PrintJob InvoicePrint::invoice(QSqlDatabase db, QSqlDatabase libres, qint64 code,
                               const Scratch& scratch) {
    const Row h = InvoiceViews::invoice(db, code);
    // A deleted or unknown invoice comes back as an empty row; stopping here keeps common() from
    // working on an empty header.
    if (h.isEmpty()) throw StoreError(notFoundText);
    PrintJob job = common(db, libres, invoiceLayout, h);
    job.values["usuario"] = DocumentPrint::author(db, h.value(H::codusu).toLongLong());

    // Each note's rows come back in the order written: its part lines, then its labour.
    Report::RowSet notes;
    for (const Row& link : InvoiceViews::links(db, code)) {
        const qint64 note = link.value(L::codalb).toLongLong();
        // Fetches only this note's rows, found by the note key that scratchRows() tagged them
        // with. The number of part lines, read again from the note, marks where parts end and
        // labour begins.
        const Rows printRows = scratch.document(note);
        const DocumentPrint::Lines lines =
            DocumentPrint::lines(printRows, int(InvoiceViews::noteParts(db, note).size()));
        QVariantMap n{{L::albaran, link.value(L::albaran)},
                      {L::fecha, fmt::dateFromIso(link.value(L::fecha).toString())},
                      {"repuestos", QVariant::fromValue(lines.parts)},
                      {"manoobra", QVariant::fromValue(lines.labour)},
                      {"lineas", !printRows.isEmpty()}};
        for (const QString& f : {L::subtotal, L::des, L::base})
            n[f] = fmt::storedMoney(link.value(f));
        notes << n;
    }
    job.rows["albaranes"] = notes;
    return job;
}

PrintJob InvoicePrint::receipt(QSqlDatabase db, QSqlDatabase libres, const Document& shown,
                               qint64 payment) {
    // The collection is read from the database even though the invoice is printed as shown, so one
    // deleted since it was displayed is refused rather than printed.
    const Row p = InvoiceViews::collection(db, payment);
    if (p.isEmpty()) throw StoreError(paymentNotFoundText);
    PrintJob job = common(db, libres, receiptLayout, shown.header);
    QVariantMap pago = DocumentPrint::payment(p);
    // The receipt also carries the collection's key, which is added to the fields that the
    // summary's rows use unchanged.
    pago[C::codpag] = p.value(C::codpag);
    job.values["pago"] = pago;
    job.values["BTB"] = fmt::money(InvoiceCollections::total(shown));
    job.values["BTI"] = fmt::money(InvoiceCollections::paid(shown));
    job.values["porpagar"] = fmt::money(InvoiceCollections::outstanding(shown));
    return job;
}

PrintJob InvoicePrint::summary(QSqlDatabase db, QSqlDatabase libres, const Document& shown) {
    // The invoice itself is not looked up, so a summary never raises notFoundText; it prints the
    // collections the document holds.
    PrintJob job = common(db, libres, summaryLayout, shown.header);
    job.values["RTB"] = fmt::money(InvoiceCollections::total(shown));
    job.values["RTI"] = fmt::money(InvoiceCollections::paid(shown));
    job.values["porpagar"] = fmt::money(InvoiceCollections::outstanding(shown));
    job.rows["pagos"] = activePayments(shown);
    return job;
}

bool InvoicePrint::previewInvoice(QWidget* parent, qint64 code) {
    QSqlDatabase db = Store::current().db();
    // The first function supplies the rows to store and the second builds the job from them. Both
    // capture locals by reference, so they must not be kept beyond this call.
    return DocumentPrint::runWithScratch(
        parent, db, [&] { return scratchRows(db, code); },
        [&](const Scratch& scratch) {
            return invoice(db, Store::current().libres(), code, scratch);
        });
}

void InvoicePrint::previewReceipt(QWidget* parent, const Document& shown, qint64 payment) {
    // The job is built inside the function handed to run(), so a StoreError from receipt() is
    // raised within the print sequence and not before it.
    DocumentPrint::run(parent, [&] {
        return receipt(Store::current().db(), Store::current().libres(), shown, payment);
    });
}

void InvoicePrint::previewSummary(QWidget* parent, const Document& shown) {
    DocumentPrint::run(
        parent, [&] { return summary(Store::current().db(), Store::current().libres(), shown); });
}

} // namespace velmor
