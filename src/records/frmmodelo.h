#pragma once

#include "ui/masterform.h"

namespace velmor {

class UpperLineEdit;

// Makes and models of vehicles: one row per model year, make, model and engine. Also the
// make-and-model picker of the vehicle and spare-parts screens.
class FrmModelo : public MasterForm {
    Q_OBJECT
public:
    explicit FrmModelo(QWidget* parent, Options opts = {});
};

} // namespace velmor
