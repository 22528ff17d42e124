#pragma once

#include "ui/controllist.h"

namespace velmor {

// The pending delivery notes ("Albaranes Pendientes" of sales): the delivery notes still
// pending, by date range and customer, each opened alone in the sales screen to be completed,
// invoiced or deleted; printed as lcontrola with the sums ATB, ATI and ATT.
class FrmControla : public ControlList {
    Q_OBJECT
public:
    explicit FrmControla(QWidget* parent);
    static Definition definition();
};

} // namespace velmor
