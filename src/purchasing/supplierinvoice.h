#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"
#include "core/document/documenttotals.h"
#include "core/document/invoicenotes.h"
#include "core/store.h"
#include "purchasing/supplierpayments.h"

#include <QDate>
#include <optional>

namespace velmor {

// An invoice received from a supplier: header `facturap` under the supplier's own number
// (typed, never checked for uniqueness), its delivery notes as links `facturaap` (copies of
// each purchase order's amounts, borrar 1 active / 0 struck) and its payments `pagop`. The
// invoice records itself in each of its orders (estado "C", codfact = numfact, fechfact =
// its date); an order dropped from it is released ("N", "0", no date). An order belongs to
// one supplier invoice at most.
//
//   Document d = SupplierInvoice::fresh(libres, user, today);
//   SupplierInvoice::takeSupplier(d, supplierRow, 0);
//   for (const Row& c : SupplierInvoice::candidates(db, supplier, {from, to}))
//       SupplierInvoice::attach(d, c);
//   d.header["numfact"] = "A-117";
//   SupplierInvoice::save(db, d); // key, header, links, purge and order marks: one command
class SupplierInvoice {
public:
    // The line kinds: the attached delivery notes and the payments.
    static inline const QString notes = QStringLiteral("albaranes");
    static inline const QString payments = SupplierPayments::payments;
    // A saved link dropped by a change of supplier (see InvoiceNotes).
    static inline const QString dropped = InvoiceNotes::dropped;

    static const DocumentKind& kind();

    // A new invoice: author `user`, dated `today`, "CONTADO", "PENDIENTE", the company's VAT
    // rate, no number, no supplier, amounts 0.
    static Document fresh(QSqlDatabase libres, qint64 user, const QDate& today);
    static Document load(QSqlDatabase db, qint64 code);
    static bool isNew(const Document& d) {
        return d.header.value(SupplierInvoiceCols::cod_fac).toLongLong() == 0;
    }

    // The candidate delivery notes of a supplier: its live purchase orders that carry a
    // delivery-note number, are not invoiced and are held by no live link of any invoice.
    // Either the date range (bounds included; an invalid bound is open) or the delivery-note
    // number. Throws StoreError(noSupplierText) for supplier 0.
    using Search = InvoiceNotes::Search;
    static Rows candidates(QSqlDatabase db, qint64 supplier, const Search& s);
    static const char* const noSupplierText;

    // Appends a link copied from a candidate row and recomputes the totals. An order already
    // attached is not attached again (false); a struck one is restored instead.
    static bool attach(Document& d, const Row& candidate);
    // Strikes or restores the attached note at `index` of attached(); totals follow.
    static void toggle(Document& d, int index);
    // The indexes into d.of(notes) shown in the attached list (the dropped links left out).
    static QVector<int> attached(const Document& d);
    static DocumentTotals totals(const Document& d);
    // "POR PAGAR": total − pagado.
    static qint64 unpaid(const Document& d);

    // The choice of supplier `s` (a proveedor row) while editing. `former`: while a saved
    // invoice is modified, the supplier it had when the edit began; 0 for a new invoice.
    //  - the same supplier: Unchanged; picked again through the picker (`picked`), it sets
    //    the supplier's payment method;
    //  - the former supplier chosen again after a change: SameAsFormer, the invoice left with
    //    no supplier (formerText), the payment method as it was;
    //  - otherwise Changed: the links and payments of the saved invoice are dropped (released
    //    by Guardar only, so "Cancelar" leaves every order as it was; the payments struck),
    //    the ones added since are discarded, every amount 0, and the supplier's payment
    //    method.
    enum class SupplierChoice { Unchanged, Changed, SameAsFormer };
    static SupplierChoice takeSupplier(Document& d, const Row& s, qint64 former,
                                       bool picked = false);
    static const char* const formerText;

    // Why the invoice may not be saved yet, in the order tested.
    struct Refusal {
        enum class Focus { Supplier, Number, Notes };
        QString text;
        Focus focus;
    };
    static std::optional<Refusal> refusal(const Document& d);
    static const char* const noSupplierSaveText;
    static const char* const noNumberText;
    static const char* const noNotesText;

    // Stores the invoice in ONE transaction: a new one takes its key (first-save numbering,
    // the sequence of the order screen's one-step invoicing too); a saved one keeps its
    // number. Every order of a live link must still be free: live, of the invoice's
    // supplier, held by no other invoice and not invoiced elsewhere (takenText). The links
    // and payments are written, the struck ones purged, the invoice's marks written into its
    // orders and the orders it no longer holds released (they stay received, with their
    // stock). Every included order not received yet arrives, with its stock, exactly once
    // (PurchaseOrder::arrive, by its key whatever its year); `arrivals` tells how many did.
    // estado: "PAGADO" when total equals pagado, else "PENDIENTE". Refuses what refusal()
    // refuses. Throws StoreError, storing nothing; on success `d` is the invoice as stored.
    struct Arrivals {
        int orders = 0;          // orders received by this save
        bool stockMoved = false; // and the stock of at least one product moved
    };
    // A copy read while the invoice was pending of one stored since as paid is refused
    // (StaleCopyError, paidElsewhereText), and one read before its payments changed since
    // (paymentsChangedText).
    static qint64 save(QSqlDatabase db, Document& d, Arrivals* arrivals = nullptr);
    static const char* const paidElsewhereText;
    static const char* const paymentsChangedText;
    static const char* const takenText;
    // The notice of a save that received orders (shown once, however many arrived).
    static const char* const arrivalText;

    // Deletes the invoice with its links and payments and releases its orders, in one
    // transaction. An order's arrival and stock stay as they are.
    static void remove(QSqlDatabase db, qint64 code);
};

} // namespace velmor
