#include "purchasing/frmgraficosp.h"

namespace velmor {

FrmGraficosP::FrmGraficosP(QWidget* parent, ChartSheet sheet)
    : ChartScreen(parent, "frmgraficosp", "GASTOS", std::move(sheet)) {}

void FrmGraficosP::show(QWidget* parent, const ChartSheet& sheet) {
    FrmGraficosP f(parent, sheet);
    f.exec();
}

const QStringList& FrmGraficosP::rows() {
    static const QStringList r{"COSTES"};
    return r;
}

} // namespace velmor
