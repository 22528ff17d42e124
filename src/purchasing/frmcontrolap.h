#pragma once

#include "ui/controllist.h"

namespace velmor {

// The pending supplier delivery notes ("Albaranes Pendientes" of purchases): the orders with a
// supplier note number that no supplier invoice holds, by date range and supplier, each opened
// alone in the purchase order screen to be invoiced, deleted or changed; printed as lcontrolap
// with the sums CTB, CTI and CTT.
class FrmControlap : public ControlList {
    Q_OBJECT
public:
    explicit FrmControlap(QWidget* parent);
    static Definition definition();
};

} // namespace velmor
