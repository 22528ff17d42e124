#pragma once

#include "core/document/paymentlines.h"

namespace velmor {

// The payments of a supplier invoice: the lines `pagop` of its document, shown in the order
// of their dates, written by SupplierInvoice::save with the invoice. A row outside the list is
// ignored; the payments dropped by a change of supplier stay listed, struck.
//
//   SupplierPayments::add(d, today);            // the whole amount still to pay, "CONTADO"
//   SupplierPayments::setAmount(d, 0, Decimal::fromStored(10000, 2));
//   SupplierPayments::toggle(d, 0);             // struck: left out of pagado
//   SupplierPayments::state(d);                 // "PAGADO" only when nothing is left to pay
class SupplierPayments : public PaymentsOf<SupplierPayments> {
public:
    // The line kind of the payments in the invoice's document.
    static inline const QString payments = QStringLiteral("pagos");
    static const PaymentLines& lines();
    static LineKind lineKind() { return lines().kind; }

    // "PAGADO" when total − pagado is exactly 0 (in cents), "PENDIENTE" otherwise, an
    // overpaid invoice included.
    static QString state(const Decimal& total, const Decimal& paid);
    static QString state(const Document& d) { return state(total(d), paid(d)); }
    // The payment summary prints only once something is paid.
    static bool summarisable(const Document& d) { return !paid(d).isZero(); }
};

} // namespace velmor
