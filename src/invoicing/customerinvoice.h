#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"
#include "core/document/documenttotals.h"
#include "core/document/invoicenotes.h"
#include "core/store.h"

#include <QDate>

namespace velmor {

// A customer invoice: header `factura`, its delivery notes as links `facturaa` (copies of
// each note's amounts, borrar 1 active / 0 struck) and its collections `pago` (date, method,
// amount, borrar; InvoiceCollections edits them). The invoice records itself in each of
// its notes (serie, fechfact, codfact = numfact, estado "COBRADO"); a note dropped from it is
// released (fechfact empty, codfact 0, estado "PENDIENTE", serie kept). A delivery note
// belongs to one invoice at most.
//
//   Document d = CustomerInvoice::fresh(db, libres, user, today);
//   CustomerInvoice::takeCustomer(d, db, customerRow, 0);
//   for (const Row& c : CustomerInvoice::candidates(db, customer, search))
//       CustomerInvoice::attach(d, c);
//   CustomerInvoice::save(db, d); // number, header, links, purge and note marks: one command
class CustomerInvoice {
public:
    // The line kind of the attached notes.
    static inline const QString notes = QStringLiteral("albaranes");
    // The line kind of the collections.
    static inline const QString payments = QStringLiteral("pagos");
    // A saved link or collection dropped by a change of customer: struck, hidden from its
    // list, purged (and the link's note released) by the next save.
    static inline const QString dropped = InvoiceNotes::dropped;

    static const DocumentKind& kind();

    // A new invoice: author `user`, dated `today`, series "A" with counter A's value as a
    // preview in numfact (0 when there is no counter A), "CONTADO", "PENDIENTE", the company's
    // VAT rate, no customer, amounts 0.
    static Document fresh(QSqlDatabase db, QSqlDatabase libres, qint64 user, const QDate& today);
    static Document load(QSqlDatabase db, qint64 code);
    static bool isNew(const Document& d) {
        return d.header.value(InvoiceCols::cod_fac).toLongLong() == 0;
    }

    // The candidate delivery notes of a customer: its live delivery notes that are pending, not
    // invoiced and not held by a live link of any invoice; never counter tickets. Either the
    // date range (bounds included; an empty bound is open) or the note number. Throws
    // StoreError(noCustomerText) for customer 0.
    using Search = InvoiceNotes::Search; // when number is not 0, the number alone counts
    static Rows candidates(QSqlDatabase db, qint64 customer, const Search& s);
    static const char* const noCustomerText;

    // Appends a link copied from a candidate row and recomputes the totals. A note already
    // attached is not attached again (false); a struck one is restored instead.
    static bool attach(Document& d, const Row& candidate);
    // Strikes or restores the attached note at `index` of attached(); totals follow.
    static void toggle(Document& d, int index);
    // The indexes into d.of(notes) shown in the attached list (the dropped links left out).
    static QVector<int> attached(const Document& d);
    // Puts the totals of the active links into the header (subtotal, descuento_a, base, iva,
    // total) at the invoice's own VAT rate, and the sum of the active collections (pagado).
    static void recompute(Document& d);
    static DocumentTotals totals(const Document& d);

    // The choice of customer `c` (a cliente row) while editing. `former`: while a saved invoice
    // is modified, the customer it had when the edit began; 0 for a new invoice.
    //  - the same customer: Unchanged;
    //  - the former customer chosen again after a change: SameAsFormer, the invoice left with
    //    no customer (formerText);
    //  - otherwise Changed: the links and collections of the saved invoice are dropped (the
    //    notes released by Guardar only), those added since are discarded, totals and pagado
    //    0, the customer's payment method
    //    and, in a new invoice, its series with that counter's preview.
    enum class CustomerChoice { Unchanged, Changed, SameAsFormer };
    static CustomerChoice takeCustomer(Document& d, QSqlDatabase db, const Row& c, qint64 former);
    static const char* const formerText;
    // A new invoice's series letter, with its counter's preview (0 when it has none).
    static void takeSeries(Document& d, QSqlDatabase db, const QString& letter);

    // Stores the invoice in ONE transaction: a new one takes its key and its number from the
    // counter of its series (a letter without counter is refused); a saved one keeps series
    // and number. Every live link's note must still be free: of the invoice's customer, not
    // held by another invoice and not invoiced elsewhere (takenText). The links are written,
    // the struck ones purged, the invoice's marks written into its notes and the notes it no
    // longer holds released; the collections are written and the struck ones purged. pagado:
    // the sum of the active collections; estado: "COBRADO" when total equals pagado to the
    // cent, else "PENDIENTE" (an over-payment too).
    // Refuses an invoice without customer (noCustomerSaveText), and a copy read while the
    // invoice was pending of one stored since as collected (StaleCopyError,
    // collectedElsewhereText), and one read before its collections changed since
    // (collectionsChangedText). Throws StoreError, storing nothing; on success `d` is the
    // invoice as stored.
    static qint64 save(QSqlDatabase db, Document& d);
    static const char* const collectedElsewhereText;
    static const char* const collectionsChangedText;
    static const char* const noCustomerSaveText;
    static const char* const takenText;

    // Deletes the invoice with its links and collections and releases its notes, in one
    // transaction. False (nothing written) when the invoice is no longer there.
    static bool remove(QSqlDatabase db, qint64 code);
};

} // namespace velmor
