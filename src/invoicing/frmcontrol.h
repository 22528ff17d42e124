#pragma once

#include "ui/controllist.h"

namespace velmor {

// The collections control ("Control de Cobros"): customer invoices by date range, series,
// customer and state, each opened alone in the invoice screen where collections are recorded;
// printed as lcontrol with the sum ATT of the totals.
class FrmControl : public ControlList {
    Q_OBJECT
public:
    explicit FrmControl(QWidget* parent);
    static Definition definition();
};

} // namespace velmor
