/*
 * Builds one button per entry, each opening its screen by name through the registry, and disables
 * those the user may not maintain, at construction and again whenever the window is shown or
 * activated.
 */
#include "ui/chooser.h"

#include "core/access.h"
#include "ui/guard.h"
#include "ui/screenregistry.h"

#include <QEvent>
#include <QToolButton>

namespace velmor {

Chooser::Chooser(QWidget* parent, Definition def)
    : SmallDialog(parent, def.name, def.heading), def_(std::move(def)) {
    for (const Entry& e : def_.entries) {
        auto* b = addChoice(e.objectName, e.tooltip, e.picture, e.caption.join('\n'));
        // buttons_ runs parallel to def_.entries, since applyPermissions pairs them by index;
        // "Volver" stays out of it and is not disabled there.
        buttons_ << b;
        const QString screen = e.screen;
        connect(b, &QToolButton::clicked, this,
                guarded(this, [this, screen] { Screens::open(screen, this); }));
    }
    auto* volver = addChoice("cmdVolver", "Volver", "paginas/volver.png", "VOLVER");
    connect(volver, &QToolButton::clicked, this, &QDialog::accept);
    applyPermissions();
}

void Chooser::applyPermissions() {
    for (int i = 0; i < def_.entries.size(); ++i)
        if (!mayMaintain(def_.entries[i].screen)) buttons_[i]->setEnabled(false);
}

bool Chooser::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) applyPermissions();
    return SmallDialog::event(e);
}

} // namespace velmor
