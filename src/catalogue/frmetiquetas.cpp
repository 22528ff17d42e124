#include "catalogue/frmetiquetas.h"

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
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Etiquetas a imprimir", this);
    txtCantidad = new QLineEdit(this);
    txtCantidad->setObjectName("txtCantidad");
    txtCantidad->setInputMask("999");
    txtCantidad->setText("0");
    txtCantidad->setAlignment(Qt::AlignRight);
    txtCantidad->setMaximumWidth(70);
    label->setBuddy(txtCantidad);
    row->addStretch(1);
    row->addWidget(label);
    row->addWidget(txtCantidad);
    row->addStretch(1);
    outer->addLayout(row);

    auto* buttons = new QHBoxLayout;
    auto* aceptar =
        pictureButton(this, "cmdAceptar", "Aceptar", "iconos/aceptar.png", 40, "&ACEPTAR");
    auto* cancelar =
        pictureButton(this, "cmdCancelar", "Cancelar", "iconos/cancelar.png", 40, "&CANCELAR");
    buttons->addStretch(1);
    buttons->addWidget(aceptar);
    buttons->addSpacing(20);
    buttons->addWidget(cancelar);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    connect(aceptar, &QToolButton::clicked, this, &FrmEtiquetas::aceptar);
    connect(cancelar, &QToolButton::clicked, this, &FrmEtiquetas::cancelar);
    connect(txtCantidad, &QLineEdit::returnPressed, this, &FrmEtiquetas::aceptar);
    setMinimumSize(340, 200);
    txtCantidad->setFocus();
    txtCantidad->selectAll();
}

int FrmEtiquetas::ask(QWidget* parent) {
    FrmEtiquetas d(parent);
    d.exec();
    return d.count();
}

void FrmEtiquetas::aceptar() {
    // The mask holds up to three digits; blanks are no digits.
    count_ = std::clamp(txtCantidad->text().remove(' ').toInt(), 0, 999);
    accept();
}

void FrmEtiquetas::cancelar() {
    count_ = 0;
    accept();
}

void FrmEtiquetas::reject() { cancelar(); }

} // namespace velmor
