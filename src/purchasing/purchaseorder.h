#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"
#include "core/document/documenttotals.h"
#include "core/store.h"

#include <QDate>
#include <optional>

namespace velmor {

// The purchase order, which becomes the supplier's delivery note once its number (albaran)
// is typed: header `pedido`, lines `conceptosp`. Its two states are the arrival (llegado:
// "N" pending, "A" received) and the invoicing (estado: "N", "C" invoiced under codfact and
// fechfact). Every command is one write transaction.
//
// The arrival adds the order's quantities to stock exactly once: it is the guarded change of
// the stored order from "N" to "A" (arrive()), and stock moves only when that change took
// place. So a second save, a second workstation or an invoice that includes the order never
// adds it again. The save never writes llegado, estado, codfact or fechfact itself.
class PurchaseOrder {
public:
    // The line kind of the document.
    static inline const QString parts = QStringLiteral("conceptos");

    static const DocumentKind& kind();

    // A new order: author `user`, dated `today`, "N"/"N", no invoice ("0", no date),
    // "CONTADO", and the VAT rate of the company record.
    static Document fresh(QSqlDatabase libres, qint64 user, const QDate& today);
    static Document load(QSqlDatabase db, qint64 code);

    static bool received(const Document& d); // llegado "A"
    static bool invoiced(const Document& d); // estado "C"
    // Whether the order may be edited: not invoiced. A received one may change only its
    // supplier delivery-note number (everything else is kept as stored by the save).
    static bool modifiable(const Document& d) { return !invoiced(d); }
    // Whether it may be deleted or invoiced: not invoiced.
    static bool deletable(const Document& d) { return !invoiced(d); }

    // The totals of the active lines at the order's own VAT rate; the header fields as
    // stored (subtotal, descuento, base, iva, total).
    static DocumentTotals totals(const Document& d);
    static Row totalsFields(const DocumentTotals& t);

    // Why the order may not be saved yet, in the order tested.
    struct Refusal {
        enum class Page { Proveedor, Repuestos };
        QString text;
        Page page;
    };
    static std::optional<Refusal> refusal(const Document& d);
    static const char* const noSupplierText;
    static const char* const noPartsText;

    // Stores the order in one transaction: the number of a new one, the header with its
    // totals recomputed from the lines, every line with the order's number, the purge of the
    // struck lines and, when the order is saved "A" while the store holds it "N" (or new),
    // the arrival with its stock. An order read as received keeps everything but its
    // delivery-note number. A copy read before the order was received or invoiced elsewhere
    // is refused (StaleCopyError: receivedElsewhereText, invoicedElsewhereText). Refuses what
    // refusal() refuses. On success `d` is the order as stored. Throws StoreError, storing
    // nothing.
    struct Saved {
        qint64 code = 0;
        bool arrived = false;    // this save recorded the arrival
        bool stockMoved = false; // and it moved the stock of at least one product
    };
    static Saved save(QSqlDatabase db, Document& d);
    static const char* const receivedElsewhereText;
    static const char* const invoicedElsewhereText;

    // Deletes the order with its lines in one transaction; a received order gives its full
    // quantities back first (no lower bound). Refuses an invoiced order (invoicedText) and
    // one no longer stored (notFoundText). Returns whether any stock moved.
    static bool remove(QSqlDatabase db, qint64 code);
    static const char* const invoicedText;
    static const char* const notFoundText;

    // Invoices the order alone under the supplier's invoice number, in one transaction: a new
    // supplier invoice (first-save numbering of facturap) with the order's amounts, payment
    // method, VAT rate, notes, supplier and author, dated `today`, "PENDIENTE"; its link to
    // the order (dated as the order); the order marked "C" with that number and date; and
    // the arrival of a pending order with its stock. Refuses an order without delivery-note
    // number (noNoteText), an invoiced one and one no longer stored.
    struct Invoiced {
        qint64 invoice = 0; // facturap.cod_fac
        bool stockMoved = false;
    };
    static Invoiced invoice(QSqlDatabase db, qint64 code, const QString& number,
                            const QDate& today);
    static const char* const noNoteText;

    // The arrival inside the caller's transaction: the stored order goes from "N" to "A";
    // only when that change took place its live, active lines add their quantities to the
    // stock of their products. Also for the supplier invoice that includes a pending order.
    struct Arrival {
        bool arrived = false;
        bool stockMoved = false;
    };
    static Arrival arrive(WriteTxn& txn, qint64 code);
    // The stock notices.
    static const char* const stockAddedText;
    static const char* const stockTakenText;

    // The lines the screen adds, from a product row (PurchaseOrderViews::product).
    // The parts picker: nothing for a stock-managed part at or above its maximum stock (a
    // maximum other than 0); a part that is not stock-managed gets product code 0.
    static std::optional<Line> pickedPart(const Row& product);
    // The scan box: any product found, with its own code; nothing when none was found
    // (unknownPartText).
    static std::optional<Line> scannedPart(const Row& product);
    static const char* const unknownPartText;
    // The generic line, worth 0 until its cost is typed.
    static Line generic();

    // The layout of the print: lpedido while the order has no delivery-note number,
    // lpedidoa once it has.
    static QString layout(const Document& d);
};

} // namespace velmor
