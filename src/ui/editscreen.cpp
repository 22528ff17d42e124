/*
 * Creates the edit bar's buttons from one table that pairs each member pointer with its picture
 * and command, and runs a confirmed delete as one transaction.
 */
#include "ui/editscreen.h"

#include "core/store.h"
#include "ui/buttonbars.h"
#include "ui/messages.h"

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
    // The button members are null until this loop fills them, so it has to run before row() and
    // onClick() read their values.
    for (const auto& b : bar)
        *b.button = b.picture(this);
    buttonBar =
        buttons::row(outer, {cmdNuevo, cmdModificar, cmdBorrar, cmdAceptar, cmdCancelar}, cmdSalir);
    for (const auto& b : bar)
        buttons::onClick(*b.button, this, b.command);
}

bool EditScreen::deleteAsked(bool found, const QString& nothing, const QString& question,
                             const std::function<void(QSqlDatabase)>& write) {
    if (!found) {
        Msg::info(this, nothing);
        return false;
    }
    if (!Msg::ask(this, question)) return false;
    // A StoreError from opening, writing or committing skips the remaining steps and ends in
    // cancelar() with false; an exception of another type passes on to the caller.
    try {
        QSqlDatabase db = Store::current().db();
        WriteTxn txn(db);
        write(db);
        txn.commit();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        cancelar();
        return false;
    }
    return true;
}

void EditScreen::reject() {
    // The enabled state of cmdSalir decides, so Escape does nothing while that button is disabled.
    if (cmdSalir->isEnabled()) volver();
}

} // namespace velmor
