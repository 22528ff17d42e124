#pragma once

#include "ui/controllist.h"

namespace velmor {

// The payments control ("Control de Pagos"): supplier invoices by date range, supplier and
// state, each opened alone in the supplier invoice screen where payments are recorded; printed
// as lcontrolp with the sum CTT of the totals.
class FrmControlp : public ControlList {
    Q_OBJECT
public:
    explicit FrmControlp(QWidget* parent);
    static Definition definition();
};

} // namespace velmor
