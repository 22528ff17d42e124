#pragma once

#include "ui/simplelistform.h"

namespace velmor {

// Payment methods, kept by name in every record that uses one.
class FrmFpago : public SimpleListForm {
    Q_OBJECT
public:
    explicit FrmFpago(QWidget* parent);
};

} // namespace velmor
