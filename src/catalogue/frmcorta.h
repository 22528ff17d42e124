#pragma once

#include "ui/simplelistform.h"

namespace velmor {

// The short descriptions of the parts, each belonging to one part type.
class FrmCorta : public SimpleListForm {
    Q_OBJECT
public:
    explicit FrmCorta(QWidget* parent);
};

} // namespace velmor
