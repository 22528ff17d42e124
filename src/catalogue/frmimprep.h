#pragma once

#include "ui/screen.h"

namespace velmor {

// The print choice of a part: its shelf labels, its part sheet or its shop poster.
class FrmImpRep : public Screen {
    Q_OBJECT
public:
    enum Choice { Nada = 0, Etiquetas = 1, Repuesto = 2, Cartel = 3 };

    explicit FrmImpRep(QWidget* parent);
    // Opens the dialog and gives the choice (Nada when it was closed).
    static Choice choose(QWidget* parent);

    Choice choice() const { return choice_; }
    void pick(Choice c); // a button, as the user clicks it

protected:
    void reject() override; // any other way out leaves Nada

private:
    Choice choice_ = Nada;
};

} // namespace velmor
