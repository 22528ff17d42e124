#pragma once

#include "core/document/paymentlines.h"

namespace velmor {

// The collections of a customer invoice while it is edited: the lines `pago` of the invoice
// document (CustomerInvoice::payments), written by CustomerInvoice::save with the invoice.
// A row outside the list is refused (std::out_of_range); the collections dropped by a change
// of customer are not shown.
//
//   InvoiceCollections::add(d, today);        // proposes what is still to pay, "CONTADO"
//   InvoiceCollections::setAmount(d, 0, 50);  // pagado and what is still to pay follow
//   InvoiceCollections::toggle(d, 0);         // struck: counts for nothing until restored
class InvoiceCollections : public PaymentsOf<InvoiceCollections> {
public:
    static const PaymentLines& lines();
};

} // namespace velmor
