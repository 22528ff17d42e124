/*
 * Describes how an invoice's collections are stored, for the generic payment code.
 */
#include "invoicing/invoicecollections.h"

#include "invoicing/customerinvoice.h"

namespace velmor {

const PaymentLines& InvoiceCollections::lines() {
    // Built once and kept for the whole run, so the address that FrmFacturar::buildPagos takes
    // from this reference stays valid.
    static const PaymentLines p{
        .kind = {.name = CustomerInvoice::payments,
                 .table = "pago",
                 .key = CollectionCols::codpag,
                 .link = CollectionCols::codfa,
                 .columns = {CollectionCols::fecha, CollectionCols::nombre, CollectionCols::precio},
                 .orderBy = {}},
        .dropped = PaymentLines::Dropped::Hidden,
        .outside = PaymentLines::Outside::Refused};
    return p;
}

} // namespace velmor
