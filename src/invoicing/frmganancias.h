#pragma once

#include "ui/periodscreen.h"

namespace velmor {

// The profit of a period: the delivery notes and counter tickets of today, the month, the
// quarter or the year, with the sum of their totals ("Importe Venta :"), of their costs
// ("Importe Coste :") and the difference ("TOTAL"); a listed document opens read-only in the
// sales screen; "GRAFICA" draws the sales and costs, "IMPRIMIR" prints the list.
class FrmGanancias : public PeriodScreen {
    Q_OBJECT
public:
    explicit FrmGanancias(QWidget* parent);

    static Definition definition();
};

} // namespace velmor
