/*
 * Gives the shared payment rules what is particular to supplier invoices: the line kind kept in
 * pagop, the treatment of dropped and outside rows, and the state text that follows from
 * PaymentLines::settled.
 */
#include "purchasing/supplierpayments.h"

namespace velmor {

const PaymentLines& SupplierPayments::lines() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const PaymentLines p{
        .kind = {.name = payments,
                 .table = "pagop",
                 .key = SupplierPaymentCols::cod_pag,
                 .link = SupplierPaymentCols::codfa,
                 .columns = {SupplierPaymentCols::fecha, SupplierPaymentCols::nombre,
                             SupplierPaymentCols::precio},
                 .orderBy = "fecha, cod_pag"},
        .dropped = PaymentLines::Dropped::Struck,
        .outside = PaymentLines::Outside::Ignored};
    return p;
}

QString SupplierPayments::state(const Decimal& total, const Decimal& paid) {
    return PaymentLines::settled(total, paid) ? QStringLiteral("PAGADO")
                                              : QStringLiteral("PENDIENTE");
}

} // namespace velmor
