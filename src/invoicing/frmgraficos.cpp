#include "invoicing/frmgraficos.h"

namespace velmor {

FrmGraficos::FrmGraficos(QWidget* parent, ChartSheet sheet)
    : ChartScreen(parent, "frmgraficos", "GANANCIAS", std::move(sheet)) {}

void FrmGraficos::show(QWidget* parent, const ChartSheet& sheet) {
    FrmGraficos f(parent, sheet);
    f.exec();
}

const QStringList& FrmGraficos::rows() {
    static const QStringList r{"VENTAS", "COSTES"};
    return r;
}

} // namespace velmor
