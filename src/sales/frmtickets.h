#pragma once

#include "ui/controllist.h"

namespace velmor {

// The tickets listing: the counter tickets (refund tickets included) of a date range and a
// payment method, each opened alone in the sales screen; printed as ltickets with the sums
// TBTT and TITT of their bases and VAT.
class FrmTickets : public ControlList {
    Q_OBJECT
public:
    explicit FrmTickets(QWidget* parent);
    static Definition definition();
};

} // namespace velmor
