#pragma once

#include "ui/guard.h"
#include "ui/pendinginput.h"
#include "ui/screen.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace velmor {

// The standard picture buttons of the editing screens, known by their tooltips, in one row
// with "Volver" at its right end, each connected to the screen's method of the same name.
namespace buttons {

// A standard button: its name, tooltip and picture; called with a screen, it makes the button.
struct Picture {
    const char* name;
    const char* tooltip;
    const char* icon;
    QToolButton* operator()(QWidget* s) const { return pictureButton(s, name, tooltip, icon); }
};
inline constexpr Picture nuevo{"cmdNuevo", "Nuevo", "iconos/nuevo.png"};
inline constexpr Picture modificar{"cmdModificar", "Modificar", "iconos/modificar.png"};
inline constexpr Picture eliminar{"cmdBorrar", "Eliminar", "iconos/eliminar.png"};
inline constexpr Picture guardar{"cmdAceptar", "Guardar", "iconos/guardar.png"};
inline constexpr Picture cancelar{"cmdCancelar", "Cancelar", "iconos/cancelar.png"};
inline constexpr Picture volver{"cmdSalir", "Volver", "iconos/volver.png"};

// A row of buttons, "Volver" last after a stretch; the row is added to `outer`.
inline QHBoxLayout* row(QBoxLayout* outer, std::initializer_list<QToolButton*> left,
                        QToolButton* last) {
    auto* r = new QHBoxLayout;
    for (QToolButton* b : left)
        r->addWidget(b);
    r->addStretch(1);
    r->addWidget(last);
    outer->addLayout(r);
    return r;
}

// A command of a screen: what is being typed is committed first (see PendingInput; a user's
// click or shortcut has done so already, a click made by the program does it here), then the
// command runs, unless a check refused what was typed.
// The command runs inside the error boundary: a store failure is shown, never thrown on.
template <class F> void onCommand(QToolButton* b, QWidget* screen, F f) {
    QObject::connect(b, &QToolButton::clicked, screen, guarded(screen, [screen, f] {
                         if (PendingInput::commit(screen)) f();
                     }));
}

template <class S, class F> void onClick(QToolButton* b, S* screen, F f) {
    onCommand(b, screen, [screen, f] { (screen->*f)(); });
}

} // namespace buttons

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

    template <class S> static SettingsBar add(S* s, QBoxLayout* outer) {
        SettingsBar b{buttons::modificar(s), buttons::guardar(s), buttons::cancelar(s),
                      buttons::volver(s)};
        buttons::row(outer, {b.modificar, b.guardar, b.cancelar}, b.volver);
        buttons::onClick(b.modificar, s, &S::modificar);
        buttons::onClick(b.guardar, s, &S::guardar);
        buttons::onClick(b.cancelar, s, &S::cancelar);
        buttons::onClick(b.volver, s, &S::volver);
        return b;
    }
};

} // namespace velmor
