#include "support/screentour.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace velmor::test {

QString screenAndMode(const QString& name, Screens::Mode mode) {
    return QStringLiteral("%1 (mode %2)").arg(name).arg(int(mode));
}

QStringList forEachScreen(const Visit& visit) {
    QStringList notShown;
    for (const QString& name : Screens::names())
        for (Screens::Mode mode : Screens::modes(name)) {
            bool seen = false;
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    auto* d = qobject_cast<QDialog*>(w);
                    if (!d || !d->isVisible() || !d->isModal() || qobject_cast<QMessageBox*>(d))
                        continue;
                    QPointer<QDialog> screen(d);
                    if (!seen) {
                        seen = true;
                        visit(name, mode, d);
                    }
                    if (screen) screen->reject();
                    if (screen && screen->isVisible()) screen->done(QDialog::Rejected);
                    return;
                }
            });
            poll.start();
            Screens::call(name, nullptr, Screens::Call(mode));
            poll.stop();
            if (!seen) notShown << screenAndMode(name, mode);
        }
    return notShown;
}

bool wholeIn(const QWidget* w, const QWidget* screen) {
    QRect r = w->rect();
    for (const QWidget* p = w; p && p != screen; p = p->parentWidget()) {
        r.translate(p->pos());
        const QWidget* parent = p->parentWidget();
        if (!parent) return false;
        if (!parent->rect().contains(r)) return false;
    }
    return true;
}

} // namespace velmor::test
