#pragma once

#include "ui/simplelistform.h"

namespace velmor {

// Customer types, referred to by their key from customers.
class FrmTicli : public SimpleListForm {
    Q_OBJECT
public:
    explicit FrmTicli(QWidget* parent);
};

} // namespace velmor
