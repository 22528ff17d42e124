#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"
#include "core/document/documenttotals.h"
#include "core/store.h"

#include <QDate>

namespace velmor {

// A sales document: a counter ticket or a delivery note (header `albaran`, part lines
// `repuestosa`, labour lines `manoobraa`). A document on the counter vehicle 1 (customer 1,
// series "T") is a ticket numbered from the ticket counter; any other vehicle makes a delivery
// note numbered from the delivery-note counter. The kind is fixed by the first save.
//
//   Document d = SalesDocument::fresh(db, libres, user, today);     // a counter ticket
//   SalesDocument::takeVehicle(d, vehicleRow, false);               // now a delivery note
//   SalesDocument::save(db, d);      // key, number, header, lines, purge, stock: one command
//   SalesDocument::remove(db, code); // stock given back, lines and header: one command
class SalesDocument {
public:
    // Line kinds of the document.
    static inline const QString parts = QStringLiteral("repuestos");
    static inline const QString labour = QStringLiteral("mano");
    static constexpr qint64 counterVehicle = 1;
    static constexpr qint64 counterCustomer = 1;

    static const DocumentKind& kind();

    // A new counter ticket: author `user`, dated `today`, vehicle and customer 1, series "T",
    // "CONTADO", "PENDIENTE", not invoiced, the company's VAT rate, amounts 0, and the ticket
    // counter's next number as a preview in `tiket` (nothing is reserved).
    static Document fresh(QSqlDatabase db, QSqlDatabase libres, qint64 user, const QDate& today);

    // A ticket (vehicle 1) or a delivery note.
    static bool isTicket(const Document& d);
    static bool isTicket(const Row& header);
    static bool pending(const Document& d);   // estado "PENDIENTE"
    static bool collected(const Document& d); // estado "COBRADO"
    static bool invoiced(const Document& d);  // a delivery note held by an invoice (codfact)
    static bool isNew(const Document& d);     // not saved yet

    // The header entry's choice of a vehicle: `vehicle` is a row of the vehicle view with its
    // owner (cod_vehiculo, cod_cliente_a, serie, fpago, descuento), empty when none was chosen.
    //  - none, or the counter vehicle: the counter-sale set-up (vehicle and customer 1, series
    //    "T", "CONTADO", discount 0);
    //  - another vehicle: a delivery note for it and its owner, with the owner's series (or
    //    "A" when it has none), payment method and discount.
    // A saved document keeps its kind: a saved ticket takes no vehicle, and a saved delivery
    // note no counter-sale set-up: Refused, the document unchanged.
    enum class Choice { CounterSale, DeliveryNote, Refused };
    static Choice takeVehicle(Document& d, const Row& vehicle);

    // The totals of the active lines with the document's own VAT rate.
    static DocumentTotals totals(const Document& d);

    // Stores the document in ONE transaction: a new one takes its key and the number of its
    // kind (ticket counter or delivery-note counter, exactly one of them moved by one); a
    // saved one keeps its key, numbers and kind and moves no counter. The header totals are
    // recomputed from the lines being saved; every line is written; the stock moves by the
    // difference from the last save (SalesStockPlan); the struck lines are purged. Refused
    // (StoreError) when a saved document has changed kind or was deleted elsewhere, and
    // (StaleCopyError) when the stored one is no longer pending: invoiced, collected or
    // refunded meanwhile. On success `d` is the document as stored. Nothing is stored on a
    // failure.
    static qint64 save(QSqlDatabase db, Document& d);
    static Document load(QSqlDatabase db, qint64 code);

    // Deletes the document in ONE transaction: the stock of its part lines given back, its
    // lines, its header. A refunded ticket while its refund is live, and a refund whose
    // ticket is gone, give nothing back: the pair has already cancelled out. An invoiced delivery
    // note is refused with invoicedText (release it in its invoice first); a document deleted
    // elsewhere is not touched. Returns the number of lines whose stock came back. Throws
    // StoreError, deleting nothing.
    static int remove(QSqlDatabase db, qint64 code);

    static const char* const invoicedText;
    static const char* const kindFixedText;
    // What the save of a copy finds happened to the stored document meanwhile.
    static const char* const invoicedElsewhereText;
    static const char* const collectedElsewhereText;
    static const char* const refundedElsewhereText;
    static const char* const notPendingText; // a note no longer pending otherwise
    static const char* const stockBackText;  // after a deletion that gave stock back
};

} // namespace velmor
