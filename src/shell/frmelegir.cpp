/*
 * Offers three picture buttons over a background: two open other screens by their registered names
 * and the third closes this one. Opening goes through the screen registry, so this code needs no
 * header of the screens it opens.
 */
#include "shell/frmelegir.h"

#include "shell/screenlook.h"
#include "ui/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace velmor {

FrmElegir::FrmElegir(QWidget* parent) : Screen(parent, "frmelegir") {
    backdrop(this, "fondos/elegir.png");
    auto* grid = new QGridLayout(this);
    // The header band of the picture stays clear.
    grid->setContentsMargins(20, 66, 20, 10);
    grid->setHorizontalSpacing(18);
    // The title spans the three columns of row 0, and the buttons take one column each in row 1. A
    // fourth button would need the span widened too.
    grid->addWidget(
        screenTitle(this, "ALBARANES PENDIENTES /\nCONTROL DE PAGOS", 13, TitleLook::OverPicture),
        0, 0, 1, 3);
    auto* ventas = pictureButton(this, "cmdVentas", "Ventas", "paginas/ventas.png", 80, "VENTAS");
    auto* compras =
        pictureButton(this, "cmdCompras", "Compras", "paginas/compras.png", 80, "COMPRAS");
    auto* volver = pictureButton(this, "cmdVolver", "Volver", "paginas/volver.png", 80, "VOLVER");
    grid->addWidget(ventas, 1, 0, Qt::AlignCenter);
    grid->addWidget(compras, 1, 1, Qt::AlignCenter);
    grid->addWidget(volver, 1, 2, Qt::AlignCenter);
    // Neither handler closes the chooser; only "VOLVER" calls accept() here.
    connect(ventas, &QToolButton::clicked, this, [this] { Screens::open("frmiventa", this); });
    connect(compras, &QToolButton::clicked, this, [this] { Screens::open("frmicompra", this); });
    connect(volver, &QToolButton::clicked, this, &QDialog::accept);
    // The border applies to this class alone, the second rule to the tool buttons inside it.
    setStyleSheet("velmor--FrmElegir { border: 2px solid #1f3a5f; }"
                  "QToolButton { font-weight: bold; color: #16293f; }");
}

} // namespace velmor
