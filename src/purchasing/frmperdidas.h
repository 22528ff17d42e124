#pragma once

#include "ui/periodscreen.h"

namespace velmor {

// The expenses of a period: the purchase orders and supplier delivery notes of today, the
// month, the quarter or the year, with the sums of their bases ("Base Coste :"), their VAT
// ("I.V.A Coste :") and their totals ("TOTAL"); a listed order opens alone in the purchase
// order screen; "GRAFICA" draws the totals, "IMPRIMIR" prints the list.
class FrmPerdidas : public PeriodScreen {
    Q_OBJECT
public:
    explicit FrmPerdidas(QWidget* parent);

    static Definition definition();
};

} // namespace velmor
