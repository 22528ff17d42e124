#pragma once

#include "ui/controllist.h"

namespace velmor {

// What the lists over the supplier invoices (the payments control and the register of received
// invoices) share: the view vcontrolfp (the live supplier invoices with their supplier's
// nombre, nif and telefono1, by the control-list parameters dates, supplier and state), the
// supplier filter, and each row opened alone in the supplier invoice screen by its key. An
// instance adds its name, date-picker positions, choices, groups, columns, sums and print, and
// whether its list is searched again on return.
ControlList::Definition supplierInvoiceControlList();

} // namespace velmor
