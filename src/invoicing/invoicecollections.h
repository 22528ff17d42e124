#pragma once

#include "core/decimal.h"
#include "core/document/document.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace velmor {

// The collections of a customer invoice while it is edited: the lines `pago` of the invoice
// document (CustomerInvoice::payments), each with its date, payment-method name, amount and
// struck flag. The invoice's pagado follows every change: the sum of the active collections.
// Nothing here touches the store; CustomerInvoice::save writes them with the invoice.
//
//   InvoiceCollections::add(d, today);        // proposes what is still to pay, "CONTADO"
//   InvoiceCollections::setAmount(d, 0, 50);  // pagado and what is still to pay follow
//   InvoiceCollections::toggle(d, 0);         // struck: counts for nothing until restored
//
// Rows are numbered as the collections list shows them (CustomerInvoice::listed): the
// collections dropped by a change of customer are not shown.
class InvoiceCollections {
public:
    static inline const QString defaultMethod = QStringLiteral("CONTADO");

    // The number of rows shown and the collection of a row.
    static int count(const Document& d);
    static const Line& at(const Document& d, int row);

    // "TOTAL", "PAGADO" and "POR PAGAR" (total − paid; negative after an over-payment).
    static Decimal total(const Document& d);
    static Decimal paid(const Document& d);
    static Decimal outstanding(const Document& d);

    // A new collection dated `today`, "CONTADO", of what is still to pay (0 when nothing is,
    // and negative after an over-payment); returns its row.
    static int add(Document& d, const QDate& today);
    // Strikes an active collection or restores a struck one.
    static void toggle(Document& d, int row);
    // Any amount is taken: 0, negative, more than is still to pay.
    static void setAmount(Document& d, int row, const Decimal& amount);
    static void setDate(Document& d, int row, const QDate& date);
    static void setMethod(Document& d, int row, const QString& method);

    // Puts the sum of the active collections into the invoice's pagado.
    static void recompute(Document& d);

private:
    static Line& line(Document& d, int row);
};

} // namespace velmor
