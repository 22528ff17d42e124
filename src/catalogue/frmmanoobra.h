#pragma once

#include "ui/masterform.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace velmor {

class UpperLineEdit;

// The labour jobs catalogue: the jobs that estimates and sales documents take their labour
// lines from, each with its type, description, default hours and minutes, price per hour and
// a free detail. Jobs of the type "CHAPA/PINTURA" are worded through the paint chooser.
class FrmManoObra : public MasterForm {
    Q_OBJECT
public:
    explicit FrmManoObra(QWidget* parent, Options opts = {});

    // Actions of the screen's own controls, as the user triggers them.
    void asistentePintura();
    void chooseType(int index);

protected:
    void stateChanged(State s) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void detalleTouched();

    QComboBox* cboTipo_;
    UpperLineEdit* txtDescripcion_;
    QSpinBox* spnHoras_;
    QSpinBox* spnMinutos_;
    QLineEdit* txtPrecio_;
    QPlainTextEdit* txtDetalle_;
    QToolButton* cmdPintura_;
};

} // namespace velmor
