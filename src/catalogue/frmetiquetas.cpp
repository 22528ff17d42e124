/*
 * Asks for a number of labels in a small modal dialog. The buttons and the Enter key lead to
 * aceptar() or cancelar(), which set count_ and then close the dialog through accept(). Both ways
 * out therefore end alike, and ask() reads the answer from count(), not from the result of exec().
 */
#include "catalogue/frmetiquetas.h"

#include "ui/formfields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

FrmEtiquetas::FrmEtiquetas(QWidget* parent)
    : Screen(parent, "frmetiquetas", "NÚMERO DE ETIQUETAS") {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "NÚMERO DE ETIQUETAS", 13));
    auto* label = new QLabel("Etiquetas a imprimir", this);
    txtCantidad = new QLineEdit(this);
    txtCantidad->setObjectName("txtCantidad");
    // Each 9 in the mask allows a digit without requiring it, so one or two digits, or none, can
    // also be accepted.
    txtCantidad->setInputMask("999");
    txtCantidad->setText("0");
    txtCantidad->setAlignment(Qt::AlignRight);
    txtCantidad->setMaximumWidth(70);
    label->setBuddy(txtCantidad);
    outer->addLayout(centredRow({label, txtCantidad}));

    auto* aceptar =
        pictureButton(this, "cmdAceptar", "Aceptar", "iconos/aceptar.png", 40, "&ACEPTAR");
    auto* cancelar =
        pictureButton(this, "cmdCancelar", "Cancelar", "iconos/cancelar.png", 40, "&CANCELAR");
    outer->addLayout(centredRow({aceptar, cancelar}, 20));
    connect(aceptar, &QToolButton::clicked, this, &FrmEtiquetas::aceptar);
    connect(cancelar, &QToolButton::clicked, this, &FrmEtiquetas::cancelar);
    connect(txtCantidad, &QLineEdit::returnPressed, this, &FrmEtiquetas::aceptar);
    setMinimumSize(340, 200);
    // With the 0 selected, the first digit typed replaces it.
    txtCantidad->setFocus();
    txtCantidad->selectAll();
}

int FrmEtiquetas::ask(QWidget* parent) {
    FrmEtiquetas d(parent);
    d.exec();
    return d.count();
}

// An empty box converts to 0, the same answer as cancelling.
void FrmEtiquetas::aceptar() {
    // The mask holds up to three digits; blanks are no digits.
    count_ = std::clamp(txtCantidad->text().remove(' ').toInt(), 0, 999);
    accept();
}

void FrmEtiquetas::cancelar() {
    count_ = 0;
    accept();
}

// Sends a dismissal such as the Escape key through cancelar(), so the count is 0 there too.
void FrmEtiquetas::reject() { cancelar(); }

} // namespace velmor
