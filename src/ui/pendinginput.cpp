#include "ui/pendinginput.h"

#include "ui/guard.h"
#include "ui/linemodel.h"
#include "ui/recordlink.h"
#include "ui/scanbox.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>

namespace velmor::PendingInput {

namespace {

struct Editor {
    QAbstractItemView* view = nullptr;
    QWidget* widget = nullptr;
    QModelIndex index;
};

// The open cell editor that is `w` or holds it; none when `w` is in no editor.
Editor editorOf(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        QWidget* port = p->parentWidget();
        auto* view = port ? qobject_cast<QAbstractItemView*>(port->parentWidget()) : nullptr;
        if (!view || view->viewport() != port) continue;
        QModelIndex at = view->currentIndex();
        if (view->indexWidget(at) != p) {
            at = {};
            const QAbstractItemModel* m = view->model();
            for (int r = 0; m && r < m->rowCount() && !at.isValid(); ++r)
                for (int c = 0; c < m->columnCount() && !at.isValid(); ++c)
                    if (view->indexWidget(m->index(r, c)) == p) at = m->index(r, c);
        }
        // A widget in a cell that takes no typing is no editor. (A drop-down standing in a
        // cell that takes a choice is one: handing it over writes the name it shows.)
        if (!at.isValid() || !(at.flags() & Qt::ItemIsEditable)) return {};
        return {view, p, at};
    }
    return {};
}

// The editor's value to its grid and the editor closed, as Tab and Return do; false when the
// grid's check refused the value.
bool hand(const Editor& e, QAbstractItemDelegate::EndEditHint hint) {
    QAbstractItemDelegate* d = e.view->itemDelegateForIndex(e.index);
    if (!d) return true;
    bool refused = false;
    QMetaObject::Connection told;
    if (auto* m = qobject_cast<LineModel*>(e.view->model()))
        told = QObject::connect(m, &LineModel::refused, [&refused] { refused = true; });
    emit d->commitData(e.widget);
    emit d->closeEditor(e.widget, hint);
    QObject::disconnect(told);
    return !refused;
}

// The box left as a click elsewhere leaves it: what its screen runs on leaving it, runs.
void leave(QLineEdit* box) {
    if (QApplication::focusWidget() != box) {
        // A window that is not the active one sends no focus events: the box is told.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    box->window()->setFocus(Qt::OtherFocusReason);
}

// commit() inside the error boundary: a failure is shown and counts as a refusal.
bool committed(QWidget* w) {
    bool ok = false;
    if (!guard(w, [&] { ok = commit(w); })) return false;
    return ok;
}

class Watch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::MouseButtonRelease: {
            // The click of a button ends on its release: the command follows it.
            auto* b = qobject_cast<QAbstractButton*>(w);
            const auto* m = static_cast<QMouseEvent*>(e);
            if (!b || m->button() != Qt::LeftButton || !b->isEnabled() || !b->isDown() ||
                !b->rect().contains(m->position().toPoint()))
                return false;
            if (committed(b)) return false;
            b->setDown(false);
            return true;
        }
        case QEvent::Shortcut: return qobject_cast<QAbstractButton*>(w) && !committed(w);
        case QEvent::MouseButtonPress: {
            // A tab bar changes its page on the press.
            auto* bar = qobject_cast<QTabBar*>(w);
            const auto* m = static_cast<QMouseEvent*>(e);
            if (!bar || m->button() != Qt::LeftButton) return false;
            const int i = bar->tabAt(m->position().toPoint());
            if (i < 0 || i == bar->currentIndex() || !bar->isTabEnabled(i)) return false;
            return !committed(bar);
        }
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                const Editor ed = editorOf(w);
                if (!ed.view) return false;
                hand(ed, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
            // Escape that no box took closes the window.
            if (k == Qt::Key_Escape && w->isWindow() && qobject_cast<QDialog*>(w))
                return !committed(w);
            return false;
        }
        case QEvent::Close:
            if (!w->isWindow() || committed(w)) return false;
            e->ignore();
            return true;
        default: return false;
        }
    }
};

} // namespace

bool commit(QWidget* w) {
    if (!w) return true;
    QWidget* window = w->window();
    QWidget* focused = window->focusWidget();
    if (!focused) return true;
    if (const Editor e = editorOf(focused); e.view) return hand(e, QAbstractItemDelegate::NoHint);
    RecordLink::runPendingLookup(window);
    focused = window->focusWidget();
    if (auto* scan = qobject_cast<ScanBox*>(focused)) scan->flush();
    focused = window->focusWidget();
    // A box typed into since it was last filled is left; one the cursor only rests in keeps
    // it.
    if (auto* box = qobject_cast<QLineEdit*>(focused);
        box && box->isModified() && box->isEnabled() && !box->isReadOnly())
        leave(box);
    return true;
}

void watch() {
    static QObject* installed = [] {
        auto* w = new Watch(qApp);
        qApp->installEventFilter(w);
        return w;
    }();
    Q_UNUSED(installed);
}

} // namespace velmor::PendingInput
