/*
 * Hands a fixed name and heading to ChartScreen and moves the caller's sheet into it.
 */
#include "purchasing/frmgraficosp.h"

namespace velmor {

FrmGraficosP::FrmGraficosP(QWidget* parent, ChartSheet sheet)
    : ChartScreen(parent, "frmgraficosp", "GASTOS", std::move(sheet)) {}

} // namespace velmor
