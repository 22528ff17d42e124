#pragma once

#include "ui/simplelistform.h"

namespace velmor {

// Vehicle colours, referred to by their key from vehicles and parts.
class FrmColores : public SimpleListForm {
    Q_OBJECT
public:
    explicit FrmColores(QWidget* parent);
};

} // namespace velmor
