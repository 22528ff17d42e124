#pragma once

#include "ui/screen.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace velmor {

// The buttons of the settings screens that keep one row and have no record list (company
// data, printers, series counters): "Modificar", "Guardar", "Cancelar" and "Volver", with two
// states, viewing and editing.
struct SettingsBar {
    QToolButton* modificar = nullptr;
    QToolButton* guardar = nullptr;
    QToolButton* cancelar = nullptr;
    QToolButton* volver = nullptr;

    // Viewing: Modificar and Volver; editing: Guardar and Cancelar.
    void setEditing(bool on) const {
        modificar->setEnabled(!on);
        volver->setEnabled(!on);
        guardar->setEnabled(on);
        cancelar->setEnabled(on);
    }

    // Adds the bar to the screen's layout and connects it to the screen's own modificar(),
    // guardar(), cancelar() and volver().
    template <class S> static SettingsBar add(S* screen, QBoxLayout* outer) {
        SettingsBar b;
        b.modificar = pictureButton(screen, "cmdModificar", "Modificar", "iconos/modificar.png");
        b.guardar = pictureButton(screen, "cmdAceptar", "Guardar", "iconos/guardar.png");
        b.cancelar = pictureButton(screen, "cmdCancelar", "Cancelar", "iconos/cancelar.png");
        b.volver = pictureButton(screen, "cmdSalir", "Volver", "iconos/volver.png");
        auto* row = new QHBoxLayout;
        row->addWidget(b.modificar);
        row->addWidget(b.guardar);
        row->addWidget(b.cancelar);
        row->addStretch(1);
        row->addWidget(b.volver);
        outer->addLayout(row);
        QObject::connect(b.modificar, &QToolButton::clicked, screen,
                         [screen] { screen->modificar(); });
        QObject::connect(b.guardar, &QToolButton::clicked, screen, [screen] { screen->guardar(); });
        QObject::connect(b.cancelar, &QToolButton::clicked, screen,
                         [screen] { screen->cancelar(); });
        QObject::connect(b.volver, &QToolButton::clicked, screen, [screen] { screen->volver(); });
        return b;
    }
};

} // namespace velmor
