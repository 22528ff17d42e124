/*
 * Puts the exit question and hands the answer back in the global number entrar, not in the
 * dialog's result: both buttons end in accept(), so the caller has to read entrar.
 */
#include "shell/frmsalir.h"

#include "core/globals.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace velmor {

FrmSalir::FrmSalir(QWidget* parent) : Screen(parent, "frmsalir") {
    // Set before the buttons exist: until cmdNo is pressed, entrar holds the same value as after
    // cmdSi.
    G().setNum("entrar", 0);
    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName("imgFondo");
    const QPixmap px(picturePath("fondos/salir.png"));
    // Without the picture the question would be missing, so a text takes its place.
    if (px.isNull()) {
        picture->setText("¿Desea salir del programa?");
        picture->setStyleSheet("font-size: 16pt; font-weight: bold; padding: 24px;");
    } else {
        picture->setPixmap(px);
    }
    picture->setAlignment(Qt::AlignCenter);
    grid->addWidget(picture, 0, 0, 1, 2);
    auto* si = pictureButton(this, "cmdSi", "Si", "iconos/si.png", 48);
    auto* no = pictureButton(this, "cmdNo", "No", "iconos/no.png", 48);
    grid->addWidget(si, 1, 0, Qt::AlignCenter);
    grid->addWidget(no, 1, 1, Qt::AlignCenter);
    connect(si, &QToolButton::clicked, this, [this] {
        G().setNum("entrar", 0);
        accept();
    });
    connect(no, &QToolButton::clicked, this, [this] {
        G().setNum("entrar", 1);
        accept();
    });
    setStyleSheet("velmor--FrmSalir, QDialog { border: 2px solid #1f3a5f; background: white; }");
}

} // namespace velmor
