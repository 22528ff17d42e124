/*
 * Offers three print choices in a modal dialog and hands the chosen one back without printing
 * anything itself. The four buttons and reject() all go through pick(), which records the choice
 * and closes the dialog. choose() wraps the whole exchange for callers.
 */
#include "catalogue/frmimprep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

FrmImpRep::FrmImpRep(QWidget* parent) : Screen(parent, "frmimprep", "IMPRESIÓN DEL REPUESTO") {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* cerrar = pictureButton(this, "cmdCerrar", "Cerrar", "iconos/cerrar.png", 24);
    top->addWidget(screenTitle(this, "IMPRESIÓN DEL REPUESTO", 13), 1);
    top->addWidget(cerrar, 0, Qt::AlignTop);
    outer->addLayout(top);
    outer->addStretch(1);

    auto* row = new QHBoxLayout;
    auto* etiquetas =
        pictureButton(this, "cmdEtiquetas", "Etiquetas", "iconos/etiquetas.png", 64, "&Etiquetas");
    auto* repuesto =
        pictureButton(this, "cmdRepuesto", "Repuesto", "iconos/repuestos.png", 64, "&Repuesto");
    auto* cartel = pictureButton(this, "cmdCartel", "cartel", "iconos/cartel.png", 64, "&Cartel");
    // Equal stretches before and after the buttons keep the group in the middle when the dialog
    // widens.
    row->addStretch(1);
    for (QToolButton* b : {etiquetas, repuesto, cartel}) {
        row->addWidget(b);
        row->addSpacing(16);
    }
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);

    connect(etiquetas, &QToolButton::clicked, this, [this] { pick(Etiquetas); });
    connect(repuesto, &QToolButton::clicked, this, [this] { pick(Repuesto); });
    connect(cartel, &QToolButton::clicked, this, [this] { pick(Cartel); });
    connect(cerrar, &QToolButton::clicked, this, [this] { pick(Nada); });
    setMinimumSize(420, 220);
}

// The dialog lives on the stack, so the choice is copied out before it is destroyed.
FrmImpRep::Choice FrmImpRep::choose(QWidget* parent) {
    FrmImpRep d(parent);
    d.exec();
    return d.choice();
}

// Closes with accept() even for Nada, so the result of exec() does not tell a print choice from a
// closing; only choice() does.
void FrmImpRep::pick(Choice c) {
    choice_ = c;
    accept();
}

void FrmImpRep::reject() { pick(Nada); }

} // namespace velmor
