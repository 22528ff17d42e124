/*
 * Fills two text boxes from the user row of a code, read from the store at each call.
 */
#include "ui/authorbox.h"

#include "core/credentials.h"
#include "core/masterviews.h"
#include "core/store.h"
#include "ui/formfields.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QGridLayout>
#include <QToolButton>

namespace velmor {

AuthorBox::AuthorBox(QWidget* parent) : QGroupBox("Elaborado por", parent) {
    auto* g = new QGridLayout(this);
    txtAutor = shownBox(this, g, 0, 0, "Nombre", "txtAutor");
    txtTipoAutor = shownBox(this, g, 1, 0, "Descripción", "txtTipoAutor");
    cmdUsuarios =
        pictureButton(this, "cmdUsuarios", "Asistente de Usuarios", "iconos/usuario.png", 40);
    g->addWidget(cmdUsuarios, 0, 2, 2, 1);
}

void AuthorBox::showUser(qint64 code) {
    const Row u = MasterViews::user(Store::current().db(), code);
    // An empty row skips desencript and leaves both boxes blank.
    txtAutor->setText(u.isEmpty() ? QString() : desencript(u.value("nombre").toString()));
    txtTipoAutor->setText(u.value("tipo").toString());
}

// The boxes stay as they are: the caller passes the code returned here to showUser() to see it.
qint64 AuthorBox::pick() { return Screens::call("frmusuarios", window(), {Screens::Mode::Picker}); }

} // namespace velmor
