#pragma once

#include "ui/screen.h"

class QLineEdit;

namespace velmor {

// The number of shelf labels to print, 0 to 999.
class FrmEtiquetas : public Screen {
    Q_OBJECT
public:
    explicit FrmEtiquetas(QWidget* parent);
    // Opens the dialog and gives the number accepted (0 after "CANCELAR" or any other way out).
    static int ask(QWidget* parent);

    int count() const { return count_; }
    void aceptar();
    void cancelar();

protected:
    void reject() override;

private:
    QLineEdit* txtCantidad;
    int count_ = 0;
};

} // namespace velmor
