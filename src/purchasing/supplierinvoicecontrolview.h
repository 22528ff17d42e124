#pragma once

#include "core/view.h"

namespace velmor {

// vcontrolfp: the live supplier invoices with their supplier's nombre, nif and telefono1, for
// the payments control and the register of received invoices (the control-list parameters:
// dates, supplier, state).
View supplierInvoiceControlView();

} // namespace velmor
