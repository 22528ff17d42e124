#pragma once

#include "ui/controllist.h"

namespace velmor {

// What the lists over the customer invoices (the collections control and the register of
// issued invoices) share: the view vcontrolf (the live invoices with their customer's nombre,
// dni and telefono, by the control-list parameters dates, customer, series and state), the
// customer filter with the cursor going on to the series, the series choice ("TODAS", "A" to
// "J") and the state choice ("TODOS", "COBRADO", "PENDIENTE"), and each row opened alone in
// the invoice screen by its key. An instance adds its name, date-picker positions, groups,
// columns, sums and print, and whether its list is searched again on return.
ControlList::Definition invoiceControlList();

} // namespace velmor
