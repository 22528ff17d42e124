#pragma once

#include "ui/simplelistform.h"

namespace velmor {

// Supplier types, referred to by their key from suppliers.
class FrmTipro : public SimpleListForm {
    Q_OBJECT
public:
    explicit FrmTipro(QWidget* parent);
};

} // namespace velmor
