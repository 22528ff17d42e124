#pragma once

#include "core/document/document.h"
#include "core/scratch.h"
#include "core/store.h"
#include "ui/printservice.h"

class QWidget;

namespace velmor {

// The three prints of a customer invoice, each previewed on the listings printer:
//  - lfactura: the invoice as stored, with the part and labour lines of every delivery note
//    it holds, copied for the print into the scratch table (its own print session) and
//    deleted again whatever the preview did;
//  - lrecivo: the receipt of one collection, with the invoice's total (BTB) and everything
//    collected so far (BTI);
//  - lresumen: the summary of the invoice's collections, with RTB (total) and RTI (collected).
// Each sets the account line of the invoice's payment method (global values CUENTA and ICU;
// a method without account line leaves ICU as the previous print left it) and the surname
// flag APEL (false when the customer has neither surname) before the page-count run, and
// hands them to the layout as "CUENTA", "ICU" and "APEL".
class InvoicePrint {
public:
    static inline const QString invoiceLayout = QStringLiteral("lfactura");
    static inline const QString receiptLayout = QStringLiteral("lrecivo");
    static inline const QString summaryLayout = QStringLiteral("lresumen");
    static const char* const notFoundText;
    static const char* const paymentNotFoundText;

    // The print rows of a stored invoice (columns of impresion, without co_imp): for each of
    // its links in order, the note's part lines, then its labour lines, tagged with the note's
    // key (coduso) and vehicle (codveh).
    static Rows scratchRows(QSqlDatabase db, qint64 code);

    // The jobs. invoice() reads the invoice of that key as stored and takes its lines back
    // from `scratch`; receipt() and summary() print the invoice as `shown` holds it (its
    // header, its collections, TOTAL and PAGADO). Throw StoreError (notFoundText when the
    // invoice is no longer stored, paymentNotFoundText for a receipt of a payment that is not).
    static PrintJob invoice(QSqlDatabase db, QSqlDatabase libres, qint64 code,
                            const Scratch& scratch);
    static PrintJob receipt(QSqlDatabase db, QSqlDatabase libres, const Document& shown,
                            qint64 payment);
    static PrintJob summary(QSqlDatabase db, QSqlDatabase libres, const Document& shown);

    // The prints as the invoice screen runs them: the print sequence with its refusals and
    // notices, every failure shown. previewInvoice() returns false when the scratch rows could
    // not be written or deleted (the screen then cancels what it was doing); its rows are
    // deleted in every case.
    static bool previewInvoice(QWidget* parent, qint64 code);
    static void previewReceipt(QWidget* parent, const Document& shown, qint64 payment);
    static void previewSummary(QWidget* parent, const Document& shown);
};

} // namespace velmor
