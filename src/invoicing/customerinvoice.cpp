/*
 * Builds, edits, stores and deletes customer invoices by describing them as data: kind() gives
 * DocumentStore the tables, totals and state rules, and links() holds the rules for attached
 * delivery notes. Edits such as attach(), toggle() and takeCustomer() change the Document in
 * memory, reading the database at most for a number preview. save() and remove() reach the
 * database through DocumentStore and add steps that run inside its write transaction. An invoice
 * counts as new while its cod_fac is 0, and that decides whether series and number can still
 * change.
 */
#include "invoicing/customerinvoice.h"

#include "core/decimal.h"
#include "core/document/documentstore.h"
#include "core/format.h"
#include "core/series.h"
#include "invoicing/invoicecollections.h"
#include "invoicing/invoiceviews.h"

#include <QSet>

namespace velmor {

const char* const CustomerInvoice::noCustomerText =
    "Seleccione un Cliente para la realización de la Factura";
const char* const CustomerInvoice::formerText =
    "Escoga un Cliente distinto al que tenía la factura o cancele los cambios y modifique los "
    "albaranes";
const char* const CustomerInvoice::noCustomerSaveText = "Introduzca algún cliente en la factura";
const char* const CustomerInvoice::collectedElsewhereText =
    "La Factura ha sido cobrada en otro puesto";
const char* const CustomerInvoice::collectionsChangedText =
    "Los cobros de la Factura han cambiado en otro puesto";
const char* const CustomerInvoice::takenText =
    "El Albarán %1 ya ha sido facturado en otro puesto: no se ha guardado nada";

namespace {

// The one description of how an invoice links its notes, built at the first call and shared by the
// totals in kind(), the editing methods, save() and remove().
const InvoiceNotes& links() {
    using L = InvoiceNoteCols;
    using N = SalesCols;
    // In each copied pair the left column belongs to the link and the right one to the delivery
    // note. The names can differ: des is filled from descn.
    static const InvoiceNotes n{
        .lineKind = CustomerInvoice::notes,
        .noteColumn = L::codalb,
        .discountField = InvoiceCols::descuento_a,
        .copied = {{L::codalb, N::cod_alb},
                   {L::albaran, N::albaran},
                   {L::fecha, N::fecha},
                   {L::subtotal, N::subtotal},
                   {L::des, N::descn},
                   {L::base, N::base},
                   {L::iva, N::iva},
                   {L::total, N::total},
                   {L::codcli, N::codcli},
                   {L::codveh, N::codveh}},
        .headerParty = InvoiceCols::codcli,
        .markedFrom = {InvoiceCols::serie, InvoiceCols::fecha, InvoiceCols::numfact},
        .views = &InvoiceViews::noteLinks()};
    return n;
}

// A StoreError becomes 0 here, so a letter without a counter can still be chosen while editing;
// save() is where Series::take refuses it.
qint64 preview(QSqlDatabase db, const QString& letter) {
    try {
        return Series::peek(db, Series::Kind::Invoice, letter);
    } catch (const StoreError&) {
        return 0;
    }
}

} // namespace

const DocumentKind& CustomerInvoice::kind() {
    static const DocumentKind k = [] {
        using H = InvoiceCols;
        using L = InvoiceNoteCols;
        DocumentKind d;
        d.name = "factura";
        d.table = "factura";
        d.code = H::cod_fac;
        d.columns = {H::numfact,     H::serie,  H::fecha, H::codcli, H::codusu, H::codveh,
                     H::fpago,       H::observ, H::notas, H::iv,     H::pagado, H::subtotal,
                     H::descuento_a, H::base,   H::iva,   H::total,  H::estado};
        d.lines = {{notes,
                    "facturaa",
                    L::cod_fa,
                    L::codfa,
                    L::borrar,
                    LineKind::Amount::None,
                    {L::codalb, L::albaran, L::fecha, L::subtotal, L::des, L::base, L::iva,
                     L::total, L::codcli, L::codveh},
                    {},
                    {L::subtotal, L::des}},
                   InvoiceCollections::lines().kind};
        d.totals = [](const Document& doc) { return links().totalsFields(doc); };
        d.settled = [](const Document& doc) {
            // toStored(2) gives whole cents, the unit of the header's total, so the comparison is
            // exact on integers. With a total of 12100, collections of 121.00 give COBRADO, while
            // 120.99 or 122.00 give PENDIENTE. A total of 0 with nothing collected also gives
            // COBRADO.
            const qint64 paid = InvoiceCollections::sum(doc).toStored(2);
            // Amounts in cents: paid means total − pagado is exactly 0.
            const bool settled = doc.header.value(InvoiceCols::total).toLongLong() - paid == 0;
            return Row{{H::pagado, paid}, {H::estado, settled ? "COBRADO" : "PENDIENTE"}};
        };
        // A copy read before a collection saved since would undo it (its payments and state).
        d.guard = [](WriteTxn&, const Row& stored, const Document& copy) {
            // Compares the row now in the database with the one this copy was read from; the two
            // texts tell a collected invoice from one whose collections merely changed.
            return PaymentLines::staleCopy(stored, copy.read, QStringLiteral("COBRADO"),
                                           QString::fromUtf8(collectedElsewhereText),
                                           QString::fromUtf8(collectionsChangedText));
        };
        return d;
    }();
    return k;
}

Document CustomerInvoice::fresh(QSqlDatabase db, QSqlDatabase libres, qint64 user,
                                const QDate& today) {
    // The cod_fac of 0 is what isNew() tests. The numfact shown is provisional: save() replaces it
    // with the number it takes from the counter.
    return DocumentStore::fresh(libres, kind(),
                                {{InvoiceCols::cod_fac, 0},
                                 {InvoiceCols::numfact, preview(db, "A")},
                                 {InvoiceCols::serie, "A"},
                                 {InvoiceCols::fecha, fmt::isoDate(today)},
                                 {InvoiceCols::codcli, 0},
                                 {InvoiceCols::codusu, user},
                                 {InvoiceCols::codveh, 0},
                                 {InvoiceCols::fpago, "CONTADO"},
                                 {InvoiceCols::observ, ""},
                                 {InvoiceCols::notas, ""},
                                 {InvoiceCols::pagado, 0},
                                 {InvoiceCols::subtotal, 0},
                                 {InvoiceCols::descuento_a, 0},
                                 {InvoiceCols::base, 0},
                                 {InvoiceCols::iva, 0},
                                 {InvoiceCols::total, 0},
                                 {InvoiceCols::estado, "PENDIENTE"}});
}

Document CustomerInvoice::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

Rows CustomerInvoice::candidates(QSqlDatabase db, qint64 customer, const Search& s) {
    if (customer == 0) throw StoreError(noCustomerText);
    return InvoiceViews::candidates(db, customer, s);
}

QVector<int> CustomerInvoice::attached(const Document& d) { return links().attached(d); }

bool CustomerInvoice::attach(Document& d, const Row& candidate) {
    return links().attach(d, candidate);
}

void CustomerInvoice::toggle(Document& d, int index) { links().toggle(d, index); }

DocumentTotals CustomerInvoice::totals(const Document& d) { return links().totals(d); }

// Both halves are needed after links and collections change together, as in takeCustomer().
// attach() and toggle() leave the collections alone and so go to links() only.
void CustomerInvoice::recompute(Document& d) {
    links().recompute(d);
    InvoiceCollections::resum(d);
}

CustomerInvoice::CustomerChoice CustomerInvoice::takeCustomer(Document& d, QSqlDatabase db,
                                                              const Row& c, qint64 former) {
    const qint64 chosen = c.value("cod_cliente").toLongLong();
    // Tested before anything is dropped, so choosing the current customer again keeps the notes
    // and collections. It also covers the former customer while the invoice still has it.
    if (chosen == d.header.value(InvoiceCols::codcli).toLongLong())
        return CustomerChoice::Unchanged;
    // Links and collections go first, so that recompute() finds nothing active and brings the
    // amounts to 0.
    links().dropAll(d);
    InvoiceCollections::dropAll(d);
    recompute(d);
    // With former 7, choosing 9 gives Changed; choosing 7 after that ends here with codcli 0,
    // which save() refuses until another customer is chosen. The payment method stays as the
    // previous choice left it.
    if (former != 0 && chosen == former) {
        d.header.insert(InvoiceCols::codcli, 0);
        return CustomerChoice::SameAsFormer;
    }
    d.header.insert(InvoiceCols::codcli, chosen);
    d.header.insert(InvoiceCols::fpago, c.value("fpago"));
    if (isNew(d)) {
        const QString letter = c.value("serie").toString().trimmed();
        // A customer whose series is blank or not among the known letters leaves the invoice's
        // current series and number as they are.
        if (Series::letters().contains(letter)) takeSeries(d, db, letter);
    }
    return CustomerChoice::Changed;
}

void CustomerInvoice::takeSeries(Document& d, QSqlDatabase db, const QString& letter) {
    // A saved invoice keeps its series and number, so the call does nothing there.
    if (!isNew(d)) return;
    d.header.insert(InvoiceCols::serie, letter);
    d.header.insert(InvoiceCols::numfact, preview(db, letter));
}

qint64 CustomerInvoice::save(QSqlDatabase db, Document& d) {
    if (d.header.value(InvoiceCols::codcli).toLongLong() == 0) throw StoreError(noCustomerSaveText);
    // Shared by two steps: steps.lines fills it and steps.marks reads it, so the lines step must
    // run first. For a new invoice it stays empty.
    QSet<qint64> before;
    DocumentStore::SaveSteps steps;
    // A new invoice takes the next number of its series; a saved one keeps both.
    steps.number = [&](WriteTxn&, Document& w, const Row* stored) {
        // The stored values overwrite whatever the copy holds, so an edited header can't renumber
        // a saved invoice.
        if (stored) {
            w.header.insert(InvoiceCols::serie, stored->value(InvoiceCols::serie));
            w.header.insert(InvoiceCols::numfact, stored->value(InvoiceCols::numfact));
        } else {
            w.header.insert(InvoiceCols::numfact,
                            Series::take(db, Series::Kind::Invoice,
                                         w.header.value(InvoiceCols::serie).toString()));
        }
    };
    // The notes it held before its links are written, and every note it links still free.
    steps.lines = [&](WriteTxn&, const Document& w, bool isNew) {
        const qint64 code = w.header.value(InvoiceCols::cod_fac).toLongLong();
        // Has to be read while the old links are still in the database; afterwards a note just
        // dropped would be missing from the set and would never be released.
        if (!isNew) before = links().held(db, code);
        links().checkFree(db, w, code, before, takenText);
    };
    // If the invoice held notes 11 and 12 and now links 12 and 13, then 11 is released and 12 and
    // 13 carry its marks.
    steps.marks = [&](WriteTxn&, const Document& w) { links().mark(db, w, before); };
    return DocumentStore::save(db, kind(), d, steps);
}

bool CustomerInvoice::remove(QSqlDatabase db, qint64 code) {
    bool live = false;
    DocumentStore::remove(db, kind(), code, [&](WriteTxn&) {
        // Looked up inside the transaction, so no other workstation can delete the invoice between
        // this check and the release of its notes. When it is already gone, no note is touched and
        // the caller gets false.
        live = !InvoiceViews::invoice(db, code).isEmpty();
        if (live) links().releaseAll(db, code);
    });
    return live;
}

} // namespace velmor
