#pragma once

#include "ui/chartscreen.h"

namespace velmor {

// The profit chart: the sales ("VENTAS") and costs ("COSTES") of the period that the profit
// screen shows, as that screen gives them in the sheet.
class FrmGraficos : public ChartScreen {
    Q_OBJECT
public:
    FrmGraficos(QWidget* parent, ChartSheet sheet);
};

} // namespace velmor
