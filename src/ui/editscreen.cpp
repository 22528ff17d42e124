#include "ui/editscreen.h"

#include "ui/buttonbars.h"

namespace velmor {

void EditScreen::addEditBar(QBoxLayout* outer) {
    const struct {
        QToolButton** button;
        const buttons::Picture& picture;
        void (EditScreen::*command)();
    } bar[] = {{&cmdNuevo, buttons::nuevo, &EditScreen::nuevo},
               {&cmdModificar, buttons::modificar, &EditScreen::modificar},
               {&cmdBorrar, buttons::eliminar, &EditScreen::eliminar},
               {&cmdAceptar, buttons::guardar, &EditScreen::guardar},
               {&cmdCancelar, buttons::cancelar, &EditScreen::cancelar},
               {&cmdSalir, buttons::volver, &EditScreen::volver}};
    for (const auto& b : bar)
        *b.button = b.picture(this);
    buttonBar =
        buttons::row(outer, {cmdNuevo, cmdModificar, cmdBorrar, cmdAceptar, cmdCancelar}, cmdSalir);
    for (const auto& b : bar)
        buttons::onClick(*b.button, this, b.command);
}

void EditScreen::reject() {
    if (cmdSalir->isEnabled()) volver();
}

} // namespace velmor
