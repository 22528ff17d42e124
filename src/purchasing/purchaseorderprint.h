#pragma once

#include "core/document/document.h"
#include "core/store.h"
#include "ui/printservice.h"

namespace velmor {

// The print of a purchase order: as an order (lpedido) while it has no supplier delivery-note
// number, as the supplier's delivery note (lpedidoa) once it has, with the account line its
// payment method calls for (CUENTA, ICU) and whether it is invoiced (FACTU false).
class PurchaseOrderPrint {
public:
    // The job of the order as stored: its header with the totals, its active lines, its
    // supplier and its author. For lpedidoa it sets the global values CUENTA, ICU and FACTU
    // first and hands them to the layout as "CUENTA", "ICU" and "FACTU".
    static PrintJob job(QSqlDatabase db, QSqlDatabase libres, const Document& order);
};

} // namespace velmor
