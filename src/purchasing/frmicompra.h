#pragma once

#include "ui/chooser.h"

namespace velmor {

// The purchases chooser: the pending supplier delivery notes (ACE20) and the payments control
// (ACE21).
class FrmICompra : public Chooser {
    Q_OBJECT
public:
    explicit FrmICompra(QWidget* parent);
};

} // namespace velmor
