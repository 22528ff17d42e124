#pragma once

#include "ui/screen.h"

namespace velmor {

// The chooser between the sales and the purchases control lists: "VENTAS" opens frmiventa,
// "COMPRAS" frmicompra, "VOLVER" closes it. It checks no permission itself.
class FrmElegir : public Screen {
    Q_OBJECT
public:
    explicit FrmElegir(QWidget* parent);
};

} // namespace velmor
