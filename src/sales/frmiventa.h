#pragma once

#include "ui/chooser.h"

namespace velmor {

// The sales chooser: the pending delivery notes (ACE14) and the collections control (ACE15).
class FrmIVenta : public Chooser {
    Q_OBJECT
public:
    explicit FrmIVenta(QWidget* parent);
};

} // namespace velmor
