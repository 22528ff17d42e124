/*
 * Passes a finished chart sheet to the generic chart screen under the profit heading.
 */
#include "invoicing/frmgraficos.h"

namespace velmor {

FrmGraficos::FrmGraficos(QWidget* parent, ChartSheet sheet)
    : ChartScreen(parent, "frmgraficos", "GANANCIAS", std::move(sheet)) {}

} // namespace velmor
