#include "shell/frmelegir.h"

#include "ui/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace velmor {

FrmElegir::FrmElegir(QWidget* parent) : Screen(parent, "frmelegir") {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 18, 24, 18);
    grid->setHorizontalSpacing(28);
    auto* picture = new QLabel(this);
    picture->setObjectName("imgFondo");
    const QPixmap px(picturePath("fondos/elegir.png"));
    picture->setPixmap(px);
    picture->setAlignment(Qt::AlignCenter);
    picture->setVisible(!px.isNull());
    grid->addWidget(picture, 0, 0, 1, 3);
    auto* title = new QLabel("ALBARANES PENDIENTES /\nCONTROL DE PAGOS", this);
    title->setObjectName("lblTitulo");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 15pt; font-weight: bold; color: #1f3a5f;");
    grid->addWidget(title, 1, 0, 1, 3);

    auto* ventas = pictureButton(this, "cmdVentas", "Ventas", "iconos/ventas.png", 64, "VENTAS");
    auto* compras =
        pictureButton(this, "cmdCompras", "Compras", "iconos/compras.png", 64, "COMPRAS");
    auto* volver = pictureButton(this, "cmdVolver", "Volver", "iconos/volver.png", 64, "VOLVER");
    grid->addWidget(ventas, 2, 0, Qt::AlignCenter);
    grid->addWidget(compras, 2, 1, Qt::AlignCenter);
    grid->addWidget(volver, 2, 2, Qt::AlignCenter);
    connect(ventas, &QToolButton::clicked, this, [this] { Screens::open("frmiventa", this); });
    connect(compras, &QToolButton::clicked, this, [this] { Screens::open("frmicompra", this); });
    connect(volver, &QToolButton::clicked, this, &QDialog::accept);
    setStyleSheet("velmor--FrmElegir { border: 2px solid #1f3a5f; background: white; }");
}

} // namespace velmor
