#pragma once

#include "core/store.h"
#include "ui/printservice.h"

namespace velmor {

// The prints of a stored supplier invoice, both previewed on the listings printer: the
// invoice itself (lfacturap: supplier, delivery notes, totals, payments) and its payment
// summary (lresumenp: the payments, the total, what is paid and what is left). Each sets the
// account line its payment method calls for (the global values CUENTA and ICU) and hands it
// to the layout as "CUENTA" and "ICU"; a method without account line leaves ICU as the
// previous print left it.
class SupplierInvoicePrint {
public:
    // The job of the invoice of that key as stored. Throws StoreError when it is no longer
    // stored.
    static PrintJob invoice(QSqlDatabase db, QSqlDatabase libres, qint64 code);
    // The payment summary; RTB (the total) and RTI (the amount paid) are handed to the layout.
    static PrintJob summary(QSqlDatabase db, QSqlDatabase libres, qint64 code);
    static const char* const notFoundText;
};

} // namespace velmor
