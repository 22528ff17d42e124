#pragma once

#include "ui/screen.h"

namespace velmor {

// The exit question: "Si" leaves entrar at 0 (leave the program), "No" sets it to 1 (stay).
class FrmSalir : public Screen {
    Q_OBJECT
public:
    explicit FrmSalir(QWidget* parent);
};

} // namespace velmor
