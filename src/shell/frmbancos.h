#pragma once

#include "ui/masterform.h"

namespace velmor {

class UpperLineEdit;

// Banks: the branches at which customers, suppliers, staff and the workshop hold accounts.
class FrmBancos : public MasterForm {
    Q_OBJECT
public:
    explicit FrmBancos(QWidget* parent, Options opts = {});
};

} // namespace velmor
