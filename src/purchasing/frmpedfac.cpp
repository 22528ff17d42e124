/*
 * Asks for one invoice number in a modal prompt. ask() runs the prompt; si() keeps the trimmed
 * text and accepts, no() clears it and rejects, and ask() returns number() only after an
 * acceptance, so a number given back is not empty.
 */
#include "purchasing/frmpedfac.h"

#include "ui/buttonbars.h"
#include "ui/upperlineedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

FrmPedfac::FrmPedfac(QWidget* parent) : Screen(parent, "frmpedfac") {
    auto* v = new QVBoxLayout(this);
    auto* l = new QLabel("NUMERO DE FACTURA", this);
    l->setStyleSheet("font-weight: bold;");
    v->addWidget(l);
    txtNumero = new UpperLineEdit(this, 17);
    txtNumero->setObjectName("txtNumero");
    v->addWidget(txtNumero);
    auto* row = new QHBoxLayout;
    QToolButton* cmdSi = pictureButton(this, "cmdSi", "Si", "iconos/aceptar.png", 40);
    QToolButton* cmdNo = pictureButton(this, "cmdNo", "No", "iconos/cancelar.png", 40);
    row->addStretch(1);
    row->addWidget(cmdSi);
    row->addWidget(cmdNo);
    v->addLayout(row);
    buttons::onClick(cmdSi, this, &FrmPedfac::si);
    buttons::onClick(cmdNo, this, &FrmPedfac::no);
    setMinimumWidth(300);
    txtNumero->setFocus();
}

std::optional<QString> FrmPedfac::ask(QWidget* parent) {
    FrmPedfac f(parent);
    if (f.exec() != QDialog::Accepted) return std::nullopt;
    return f.number();
}

void FrmPedfac::si() {
    const QString t = txtNumero->text().trimmed();
    // Spaces alone count as empty, because the text was trimmed first.
    if (t.isEmpty()) {
        txtNumero->setFocus();
        return;
    }
    number_ = t;
    accept();
}

// Also reached through reject(), which the class overrides to call it. Hence done() below: a call
// to reject() would come back here without end.
void FrmPedfac::no() {
    number_.clear();
    done(QDialog::Rejected);
}

} // namespace velmor
