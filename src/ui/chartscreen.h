#pragma once

#include "ui/chartsheet.h"
#include "ui/screen.h"

class QChart;
class QChartView;
class QToolButton;

namespace velmor {

// The design of the chart screens: the heading, the chart drawn from a data sheet (bars, one
// set per series over the sheet's categories, the values in "€") and the picture button
// "VOLVER". The chart only shows: it takes no mouse or keyboard input. The sheet is read once,
// when the screen is made; an instance declares its name and heading.
class ChartScreen : public Screen {
    Q_OBJECT
public:
    ChartScreen(QWidget* parent, const QString& name, const QString& heading, ChartSheet sheet);

    const ChartSheet& sheet() const { return sheet_; }
    QChart* chart() const { return chart_; }

    void volver();

private:
    ChartSheet sheet_;
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QToolButton* cmdVolver = nullptr;
};

} // namespace velmor
