/*
 * Opens registered screens one at a time, runs a caller's function on each while it is up and
 * closes it again; two geometry checks for widgets stand beside this. forEachScreen takes every
 * name and mode to onScreen, where a timer finds the dialog from inside the event loop that
 * Screens::call runs. screenStates gives a dialog's commands as named steps, to be run in order on
 * that same live dialog, so they must not outlive it.
 */
#include "support/screentour.h"

#include "ui/documentform.h"
#include "ui/masterform.h"
#include "ui/settingsform.h"
#include "ui/simplelistform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmor::test {

QString screenAndMode(const QString& name, Screens::Mode mode) {
    return QStringLiteral("%1 (mode %2)").arg(name).arg(int(mode));
}

bool onScreen(const QString& name, Screens::Mode mode, const std::function<void(QDialog*)>& visit,
              QWidget* parent) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    // The timer is started before the call, as the code after Screens::call is reached only once
    // the screen has closed. Each tick handles one dialog, and a screen still up at a later tick
    // is closed again but not visited twice.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            // Message boxes are dialogs too: one standing over the screen is neither taken for it
            // nor closed here.
            if (!d || !d->isVisible() || !d->isModal() || qobject_cast<QMessageBox*>(d)) continue;
            // The visit or reject() may delete the dialog; the guarded pointer then turns null and
            // the closing steps are skipped.
            QPointer<QDialog> screen(d);
            if (!seen) {
                seen = true;
                visit(d);
            }
            if (screen) screen->reject();
            if (screen && screen->isVisible()) screen->done(QDialog::Rejected);
            return;
        }
    });
    poll.start();
    Screens::call(name, parent, Screens::Call(mode));
    poll.stop();
    return seen;
}

QStringList forEachScreen(const Visit& visit, QWidget* parent) {
    QStringList notShown;
    for (const QString& name : Screens::names())
        for (Screens::Mode mode : Screens::modes(name))
            if (!onScreen(
                    name, mode, [&](QDialog* d) { visit(name, mode, d); }, parent))
                notShown << screenAndMode(name, mode);
    // A screen that no longer comes up in a mode it declares would leave a tour that passes on
    // fewer screens: every tour fails on it.
    for (const QString& s : notShown)
        ADD_FAILURE() << s.toStdString() << " did not come up";
    return notShown;
}

// The states a screen goes through from its buttons, each named.
QList<std::pair<const char*, std::function<void()>>> screenStates(QDialog* d) {
    // The first search key that is typed (a date key opens the calendar).
    const auto typedKey = [d] {
        auto* keys = d->findChild<QComboBox*>("cboBuscar");
        for (int i = 0; keys && i < keys->count(); ++i)
            if (!keys->itemText(i).contains("FECHA")) return i;
        // There is no search box, or each of its keys has FECHA in its text.
        return -1;
    };
    if (auto* m = qobject_cast<MasterForm*>(d))
        return {{"Buscar", [m] { m->buscarPressed(); }},
                {"a search key", [m, typedKey] { m->chooseKey(typedKey()); }},
                {"Nuevo", [m] { m->nuevo(); }},
                {"Cancelar", [m] { m->cancelar(); }}};
    if (auto* f = qobject_cast<DocumentForm*>(d))
        return {{"Buscar", [f] { f->buscarPressed(); }},
                {"a search key",
                 [f, typedKey] {
                     f->chooseState(0);
                     f->chooseKey(typedKey());
                 }},
                {"Nuevo", [f] { f->nuevo(); }},
                {"Cancelar", [f] { f->cancelar(); }}};
    if (auto* l = qobject_cast<SimpleListForm*>(d))
        return {{"Nuevo", [l] { l->nuevo(); }}, {"Cancelar", [l] { l->cancelar(); }}};
    if (auto* s = qobject_cast<SettingsForm*>(d))
        return {{"Modificar", [s] { s->modificar(); }}, {"Cancelar", [s] { s->cancelar(); }}};
    return {};
}

bool opensAtItsBox(QComboBox* c) {
    c->showPopup();
    const QRect box(c->mapToGlobal(QPoint(0, 0)), c->size());
    const QRect list = c->view()->window()->frameGeometry();
    c->hidePopup();
    // For a box 24 high with its top at y 100, the bottom is 123: the list may start as low as 127
    // and must reach at least 96, so it can open downwards or upwards but not stand apart.
    const bool at = std::abs(list.left() - box.left()) <= 8 && list.top() <= box.bottom() + 4 &&
                    list.bottom() >= box.top() - 4;
    if (!at) qInfo() << c->objectName() << "box" << box << "list" << list;
    return at;
}

bool wholeIn(const QWidget* w, const QWidget* screen) {
    QRect r = w->rect();
    // At each step r moves into the parent's coordinates. A widget 50 wide at x 80 covers 80 to
    // 129, so a parent 120 wide cuts it and the answer is false. It is also false when `screen` is
    // not among the parents.
    for (const QWidget* p = w; p && p != screen; p = p->parentWidget()) {
        r.translate(p->pos());
        const QWidget* parent = p->parentWidget();
        if (!parent) return false;
        if (!parent->rect().contains(r)) return false;
    }
    return true;
}

} // namespace velmor::test
