#pragma once

#include "ui/chartscreen.h"

namespace velmor {

// The expenses chart: the totals ("COSTES") of the period that the expenses screen shows,
// as that screen gives them in the sheet.
class FrmGraficosP : public ChartScreen {
    Q_OBJECT
public:
    FrmGraficosP(QWidget* parent, ChartSheet sheet);
};

} // namespace velmor
