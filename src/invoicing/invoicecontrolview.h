#pragma once

#include "core/view.h"

#include <QStringList>

namespace velmor {

// vcontrolf: the live customer invoices with their customer's nombre, dni and telefono, for
// the collections control and the register of issued invoices (the control-list parameters:
// dates, customer, series, state).
View invoiceControlView();
// The entries of the series filter: "TODAS" and the letters "A" to "J".
QStringList invoiceSeriesItems();

} // namespace velmor
