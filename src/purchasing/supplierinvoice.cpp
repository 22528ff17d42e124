/*
 * Holds the rules of an invoice received from a supplier, from the blank document to its storage
 * and removal. The kind describes the tables to DocumentStore, while the work on delivery notes
 * goes to the InvoiceNotes returned by links() and the work on payments to SupplierPayments.
 * Attaching, striking and choosing a supplier change only the Document in memory; orders are
 * marked, received or released in save() and remove(). A supplier has to be taken before
 * candidates can be listed, and save() applies refusal() itself, so calling it beforehand is
 * optional.
 */
#include "purchasing/supplierinvoice.h"

#include "core/document/documentstore.h"
#include "core/format.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoiceviews.h"
#include "purchasing/supplierpayments.h"

#include <QSet>

namespace velmor {

const char* const SupplierInvoice::noSupplierText =
    "Seleccione un Proveedor para la realización de la Factura";
const char* const SupplierInvoice::formerText =
    "Escoga un Proveedor distinto al que tenía la factura o cancele los cambios y modifique los "
    "albaranes";
const char* const SupplierInvoice::noSupplierSaveText = "Introduzca algún proveedor en la factura";
const char* const SupplierInvoice::noNumberText = "Introduzca el número de la factura";
const char* const SupplierInvoice::noNotesText = "Introduzca algún albarán en la factura";
const char* const SupplierInvoice::paidElsewhereText = "La Factura ha sido pagada en otro puesto";
const char* const SupplierInvoice::paymentsChangedText =
    "Los pagos de la Factura han cambiado en otro puesto";
const char* const SupplierInvoice::takenText =
    "El Albarán %1 ya ha sido facturado en otro puesto: no se ha guardado nada";
const char* const SupplierInvoice::arrivalText =
    "Los Albaranes de la Factura de estado Pendiente han pasado a estado Llegado, sumando el "
    "Stock de los Repuestos/Productos al Inventario";

namespace {

// In the copied pairs the link's column stands first and the order's second, and the names differ
// in places: des takes descuento and codprov takes cod_pro. The candidate rows must therefore
// carry the order's column names.
const InvoiceNotes& links() {
    using L = SupplierNoteCols;
    using N = OrderCols;
    static const InvoiceNotes n{
        .lineKind = SupplierInvoice::notes,
        .noteColumn = L::codped,
        .discountField = SupplierInvoiceCols::descuento,
        .copied = {{L::codped, N::cod_pedido},
                   {L::albaran, N::albaran},
                   {L::fecha, N::fecha},
                   {L::subtotal, N::subtotal},
                   {L::des, N::descuento},
                   {L::base, N::base},
                   {L::iva, N::iva},
                   {L::total, N::total},
                   {L::codprov, N::cod_pro}},
        .headerParty = SupplierInvoiceCols::codprov,
        .markedFrom = {SupplierInvoiceCols::numfact, SupplierInvoiceCols::fecha},
        .views = &SupplierInvoiceViews::noteLinks()};
    return n;
}

// The form in which a typed invoice number is tested and first stored: " a-117 " becomes "A-117".
// Trimming comes before the cut to 17 characters, so leading blanks use up none of them, and a
// number of blanks alone ends up empty.
QString number(const QVariant& v) { return v.toString().trimmed().toUpper().left(17); }

} // namespace

const DocumentKind& SupplierInvoice::kind() {
    static const DocumentKind k = [] {
        using H = SupplierInvoiceCols;
        using L = SupplierNoteCols;
        DocumentKind d;
        d.name = "facturap";
        d.table = "facturap";
        d.code = H::cod_fac;
        d.columns = {H::numfact, H::fecha, H::codprov,  H::codusu,    H::fpago,
                     H::observ,  H::notas, H::subtotal, H::descuento, H::base,
                     H::iv,      H::iva,   H::total,    H::pagado,    H::estado};
        d.lines = {{notes,
                    "facturaap",
                    L::cod_faa,
                    L::codfa,
                    L::borrar,
                    LineKind::Amount::None,
                    {L::codped, L::albaran, L::fecha, L::subtotal, L::des, L::base, L::iva,
                     L::total, L::codprov},
                    {},
                    {L::subtotal, L::des}},
                   SupplierPayments::lineKind()};
        d.totals = [](const Document& doc) { return links().totalsFields(doc); };
        // The state is worked out from the document, so the "PENDIENTE" given by fresh() is only a
        // starting value.
        d.settled = [](const Document& doc) {
            return Row{{H::estado, SupplierPayments::state(doc)}};
        };
        // A copy read before a payment saved since would undo it (its payments and state).
        d.guard = [](WriteTxn&, const Row& stored, const Document& copy) {
            return PaymentLines::staleCopy(stored, copy.read, QStringLiteral("PAGADO"),
                                           QString::fromUtf8(paidElsewhereText),
                                           QString::fromUtf8(paymentsChangedText));
        };
        return d;
    }();
    return k;
}

// Key 0 is what isNew() tests, and supplier 0 makes refusal() stop the save until a supplier is
// taken.
Document SupplierInvoice::fresh(QSqlDatabase libres, qint64 user, const QDate& today) {
    return DocumentStore::fresh(libres, kind(),
                                {{SupplierInvoiceCols::cod_fac, 0},
                                 {SupplierInvoiceCols::numfact, QString()},
                                 {SupplierInvoiceCols::fecha, fmt::isoDate(today)},
                                 {SupplierInvoiceCols::codprov, 0},
                                 {SupplierInvoiceCols::codusu, user},
                                 {SupplierInvoiceCols::fpago, "CONTADO"},
                                 {SupplierInvoiceCols::observ, QString()},
                                 {SupplierInvoiceCols::notas, QString()},
                                 {SupplierInvoiceCols::pagado, 0},
                                 {SupplierInvoiceCols::subtotal, 0},
                                 {SupplierInvoiceCols::descuento, 0},
                                 {SupplierInvoiceCols::base, 0},
                                 {SupplierInvoiceCols::iva, 0},
                                 {SupplierInvoiceCols::total, 0},
                                 {SupplierInvoiceCols::estado, "PENDIENTE"}});
}

Document SupplierInvoice::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

Rows SupplierInvoice::candidates(QSqlDatabase db, qint64 supplier, const Search& s) {
    if (supplier == 0) throw StoreError(noSupplierText);
    return SupplierInvoiceViews::candidates(db, supplier, s);
}

bool SupplierInvoice::attach(Document& d, const Row& c) { return links().attach(d, c); }

void SupplierInvoice::toggle(Document& d, int index) { links().toggle(d, index); }

QVector<int> SupplierInvoice::attached(const Document& d) { return links().attached(d); }

DocumentTotals SupplierInvoice::totals(const Document& d) { return links().totals(d); }

// Whole-number subtraction in the stored unit: a total of 12100 with 5000 paid leaves 7100. The
// result is negative when more has been paid than the total.
qint64 SupplierInvoice::unpaid(const Document& d) {
    return d.header.value(SupplierInvoiceCols::total).toLongLong() -
           d.header.value(SupplierInvoiceCols::pagado).toLongLong();
}

// With former 5, choosing 7 drops the notes and payments and gives Changed; choosing 5 again then
// sets the supplier to 0 and gives SameAsFormer, as does any further try at 5. Getting supplier 5
// back takes a cancelled edit. For a new invoice former is 0, so that branch is not reached.
SupplierInvoice::SupplierChoice SupplierInvoice::takeSupplier(Document& d, const Row& s,
                                                              qint64 former, bool picked) {
    const qint64 chosen = s.value("co_proveedor").toLongLong();
    // This test has to precede the drops, or picking the current supplier again would lose its
    // notes and payments. An empty row counts as supplier 0 and has no payment method to copy.
    if (chosen == d.header.value(SupplierInvoiceCols::codprov).toLongLong()) {
        if (picked && chosen != 0) d.header.insert(SupplierInvoiceCols::fpago, s.value("fpago"));
        return SupplierChoice::Unchanged;
    }
    links().dropAll(d);
    SupplierPayments::dropAll(d);
    if (former != 0 && chosen == former) {
        d.header.insert(SupplierInvoiceCols::codprov, 0);
        return SupplierChoice::SameAsFormer;
    }
    d.header.insert(SupplierInvoiceCols::codprov, chosen);
    d.header.insert(SupplierInvoiceCols::fpago, s.value("fpago"));
    return SupplierChoice::Changed;
}

std::optional<SupplierInvoice::Refusal> SupplierInvoice::refusal(const Document& d) {
    if (d.header.value(SupplierInvoiceCols::codprov).toLongLong() == 0)
        return Refusal{noSupplierSaveText, Refusal::Focus::Supplier};
    if (number(d.header.value(SupplierInvoiceCols::numfact)).isEmpty())
        return Refusal{noNumberText, Refusal::Focus::Number};
    // The test is on the summed subtotal, not on the number of links, so notes that add up to zero
    // are refused as well.
    if (links().totals(d).subtotal.isZero()) return Refusal{noNotesText, Refusal::Focus::Notes};
    return std::nullopt;
}

qint64 SupplierInvoice::save(QSqlDatabase db, Document& d, Arrivals* arrivals) {
    if (auto r = refusal(d)) throw StoreError(r->text);
    // Both are filled by the steps below, which capture them by reference and run inside
    // DocumentStore::save(): before links the lines step to the marks step, and received gathers
    // the arrivals.
    QSet<qint64> before;
    Arrivals received;
    DocumentStore::SaveSteps steps;
    // The supplier's invoice number, typed once: as typed on the first save, then as stored.
    steps.number = [&](WriteTxn&, Document& w, const Row* stored) {
        // On a later save the stored number replaces whatever the document carries, so an edited
        // numfact has no effect.
        w.header.insert(SupplierInvoiceCols::numfact,
                        stored ? stored->value(SupplierInvoiceCols::numfact)
                               : QVariant(number(w.header.value(SupplierInvoiceCols::numfact))));
    };
    // The notes it held before its links are written, and every note it links still free.
    steps.lines = [&](WriteTxn&, const Document& w, bool isNew) {
        const qint64 code = w.header.value(SupplierInvoiceCols::cod_fac).toLongLong();
        // This has to be read while the old links are still stored; the marks step needs it to
        // find the orders the invoice no longer holds. A new invoice held none, so the set stays
        // empty.
        if (!isNew) before = links().held(db, code);
        links().checkFree(db, w, code, before, takenText);
    };
    steps.marks = [&](WriteTxn& txn, const Document& w) {
        const QSet<qint64> live = links().mark(db, w, before);
        // The orders not received yet arrive now, each once, whoever saves first.
        for (qint64 order : live) {
            // Arriving in the same transaction means a failed save leaves no order received. With
            // three live orders of which one had already arrived, orders ends at 2.
            const PurchaseOrder::Arrival a = PurchaseOrder::arrive(txn, order);
            if (a.arrived) ++received.orders;
            received.stockMoved = received.stockMoved || a.stockMoved;
        }
    };
    const qint64 code = DocumentStore::save(db, kind(), d, steps);
    // The caller's arrivals is written only after the save has returned, so a save that throws
    // leaves it untouched.
    if (arrivals) *arrivals = received;
    return code;
}

// The release runs as a step of the removal, so the orders are freed and the invoice deleted
// together or not at all.
void SupplierInvoice::remove(QSqlDatabase db, qint64 code) {
    DocumentStore::remove(db, kind(), code, [&](WriteTxn&) { links().releaseAll(db, code); });
}

} // namespace velmor
