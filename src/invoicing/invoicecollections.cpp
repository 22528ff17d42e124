#include "invoicing/invoicecollections.h"

#include "invoicing/customerinvoice.h"

namespace velmor {

const PaymentLines& InvoiceCollections::lines() {
    static const PaymentLines p{.kind = {.name = CustomerInvoice::payments,
                                         .table = "pago",
                                         .key = "codpag",
                                         .link = "codfa",
                                         .columns = {"fecha", "nombre", "precio"},
                                         .orderBy = {}},
                                .dropped = PaymentLines::Dropped::Hidden,
                                .outside = PaymentLines::Outside::Refused};
    return p;
}

} // namespace velmor
