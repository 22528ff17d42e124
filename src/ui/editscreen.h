#pragma once

#include "ui/screen.h"

#include <QSqlDatabase>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QToolButton;

namespace velmor {

// A screen that edits what it shows through the six buttons of its edit bar: "Nuevo",
// "Modificar", "Eliminar", "Guardar", "Cancelar" and "Volver", each running the command of the
// same name. Escape acts as "Volver" only where "Volver" is enabled.
class EditScreen : public Screen {
    Q_OBJECT
public:
    // The commands, as the user triggers them.
    virtual void nuevo() = 0;
    virtual void modificar() = 0;
    virtual void eliminar() = 0;
    virtual void guardar() = 0;
    virtual void cancelar() = 0;
    virtual void volver() = 0;

protected:
    using Screen::Screen;
    // The bar, added to `outer`: the first five buttons, a stretch, then "Volver".
    void addEditBar(QBoxLayout* outer);
    void reject() override;
    // The delete of "Eliminar": with nothing `found` to delete, tells `nothing`; otherwise asks
    // `question` and runs `write` in one write transaction. A failed write is shown and the
    // screen left as after "Cancelar". Gives whether the row was deleted.
    bool deleteAsked(bool found, const QString& nothing, const QString& question,
                     const std::function<void(QSqlDatabase)>& write);

    QToolButton* cmdNuevo = nullptr;
    QToolButton* cmdModificar = nullptr;
    QToolButton* cmdBorrar = nullptr;
    QToolButton* cmdAceptar = nullptr;
    QToolButton* cmdCancelar = nullptr;
    QToolButton* cmdSalir = nullptr;
    QHBoxLayout* buttonBar = nullptr;
};

} // namespace velmor
