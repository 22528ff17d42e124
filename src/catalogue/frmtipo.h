#pragma once

#include "ui/simplelistform.h"

namespace velmor {

// Part types, referred to by their key from parts and short descriptions.
class FrmTipo : public SimpleListForm {
    Q_OBJECT
public:
    explicit FrmTipo(QWidget* parent);
};

} // namespace velmor
