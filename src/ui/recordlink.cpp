/*
 * Keeps one record linked to another through a key box, a picker button and a read-only panel.
 * Leaving the key box or pressing Enter arrives in eventFilter and runs lookup, while the button
 * runs pick; both hand a new code to link, which shows it and emits changed. A code set by the
 * screen or the binder goes through setCode alone and emits nothing. Two flags order this:
 * resolved_ stops a key from being looked up twice, and busy_ stops a second run while other
 * windows are open.
 */
#include "ui/recordlink.h"

#include "core/access.h"
#include "ui/binder.h"
#include "ui/guard.h"
#include "ui/linkbox.h"
#include "ui/messages.h"
#include "ui/pendinginput.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"
#include "ui/upperlineedit.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace velmor {

// The base class is initialised before def_, so def.title is read before def is moved from.
RecordLink::RecordLink(QWidget* parent, Definition def)
    : QGroupBox(def.title, parent), def_(std::move(def)) {
    setObjectName(def_.objectName);
    auto* g = new QGridLayout(this);
    auto* keyLabel = new QLabel(def_.key.label, this);
    key_ = new UpperLineEdit(this, def_.key.length);
    key_->setObjectName(def_.key.objectName);
    keyLabel->setBuddy(key_);
    key_->installEventFilter(this);
    g->addWidget(keyLabel, 0, 0, Qt::AlignRight);
    g->addWidget(key_, 0, 1);
    // textEdited fires for the user's edits and not for setText, so putting a key back from code
    // does not mark it as unresolved.
    connect(key_, &QLineEdit::textEdited, this, guarded(this, [this](const QString& typed) {
                resolved_ = false;
                if (def_.previewWhileTyping) preview(typed);
            }));

    const Picker& p = def_.picker;
    picker_ = pictureButton(this, p.objectName, p.tooltip, p.icon, 32, p.caption);
    if (!p.caption.isEmpty()) picker_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g->addWidget(picker_, 0, 2, 1, 2, Qt::AlignLeft);
    connect(picker_, &QToolButton::clicked, this, guarded(this, [this] {
                // The pending input is committed first, and the picker opens only if that
                // succeeds.
                if (PendingInput::commit(this)) pick();
            }));

    for (const Field& f : def_.fields) {
        QLineEdit* box = nullptr;
        if (f.kind == Field::Kind::Text) {
            box = new QLineEdit(this);
            box->setFocusPolicy(Qt::NoFocus);
        } else {
            // Read-only in every state, so that a click opens the address.
            auto* link = new LinkBox(
                this, f.kind == Field::Kind::Email ? LinkBox::Kind::Email : LinkBox::Kind::Web,
                f.kind == Field::Kind::Email ? 30 : 40);
            link->setFocusPolicy(Qt::ClickFocus);
            connect(link, &LinkBox::followed, this, [this, link] {
                if (!link->text().trimmed().isEmpty()) emit followed();
            });
            box = link;
        }
        box->setObjectName(f.objectName);
        box->setReadOnly(true);
        auto* label = new QLabel(f.label, this);
        label->setBuddy(box);
        // Each panel column takes two grid columns, label then box. With col 0 and span 2 the
        // label sits in grid column 0 and the box covers 2 * 2 - 1 = 3 columns, 1 to 3.
        g->addWidget(label, f.row, f.col * 2, Qt::AlignRight);
        g->addWidget(box, f.row, f.col * 2 + 1, 1, f.span * 2 - 1);
        boxes_.append({f.column, box});
    }
    setEditing(false);
}

QLineEdit* RecordLink::keyBox() const { return key_; }

// Gives the text on display, which during a preview can belong to the typed key rather than to the
// linked record. An unknown column gives an empty string.
QString RecordLink::field(const QString& column) const {
    for (const auto& [c, box] : boxes_)
        if (c == column) return box->text();
    return {};
}

void RecordLink::setCode(qint64 code) {
    code_ = code;
    showRecord(code);
}

// The key box's read-only flag is the only record of the editing state, so change it through
// setEditing, which keeps the picker in step.
bool RecordLink::editing() const { return !key_->isReadOnly(); }

void RecordLink::bindTo(Binder& binder, const QString& column, const QString& requiredMessage) {
    // The column is bound to the picker button but its value is code_; the key box is registered
    // only as an input, so typed text never becomes the column's value by itself.
    binder.bind(column, picker_,
                {[this](QWidget*) -> QVariant { return code_; },
                 [this](QWidget*, const QVariant& v) { setCode(v.toLongLong()); }});
    binder.input(key_);
    if (!requiredMessage.isEmpty())
        binder.require(
            picker_, [this] { return code_ != 0; }, requiredMessage);
}

void RecordLink::setEditing(bool on) {
    // Read-only rather than disabled outside editing, so that the key stays legible.
    key_->setReadOnly(!on);
    // Outside editing Tab skips the box, but a click can still enter it.
    key_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    picker_->setEnabled(on);
}

void RecordLink::showRecord(qint64 code) {
    // For code 0, or after a failed read, the row stays empty and the loop blanks the boxes. A
    // failed read leaves code_ as it was.
    Row r;
    if (code != 0) {
        try {
            r = def_.read(Store::current().db(), code);
        } catch (const StoreError& e) {
            Msg::info(this, e.message());
        }
    }
    for (const auto& [column, box] : boxes_) {
        showText(box, r.value(column).toString());
        box->setCursorPosition(0);
    }
    // Remembered so that lookup can put the key back after a miss.
    shownKey_ = r.value(def_.key.column).toString();
    showText(key_, shownKey_);
}

// Fills only the panel: code_, shownKey_ and the key box stay untouched, so typing alone never
// changes the link.
void RecordLink::preview(const QString& typed) {
    Row r;
    const QString key = typed.trimmed();
    if (!key.isEmpty()) {
        try {
            const qint64 code = def_.find(Store::current().db(), key);
            if (code != 0) r = def_.read(Store::current().db(), code);
        } catch (const StoreError&) {
            // Shown when the box is left, where the look-up runs again.
        }
    }
    for (const auto& [column, box] : boxes_) {
        showText(box, r.value(column).toString());
        box->setCursorPosition(0);
    }
}

// Runs while busy_ is still set, so a slot of changed that calls lookup or pick returns at once.
// The signal is emitted even when the code is the same as before.
void RecordLink::link(qint64 code) {
    setCode(code);
    emit changed(code);
}

bool RecordLink::pending() const { return editing() && !busy_ && !resolved_; }

bool RecordLink::mayCreate() const {
    // Only a user who may keep the linked records is offered to create one.
    return !def_.createQuestion.isEmpty() && Screens::has(def_.screen) && mayMaintain(def_.screen);
}

void RecordLink::lookup() {
    if (!editing() || busy_) return;
    // Set before the blank test, so a blank box also counts as looked up.
    resolved_ = true;
    const QString typed = key_->text().trimmed();
    if (typed.isEmpty()) return; // a blank box keeps the link
    // Held across the message boxes and the screen opened below, whose taking of the focus could
    // otherwise start another look-up.
    busy_ = true;
    qint64 found = 0;
    bool answered = true;
    try {
        found = def_.find(Store::current().db(), typed);
    } catch (const StoreError& e) {
        // A look-up that could not be made is no miss: nothing is offered for creation.
        Msg::info(this, e.message());
        answered = false;
    }
    picked_ = false;
    if (found != 0)
        link(found);
    else if (answered && mayCreate() && Msg::ask(this, def_.createQuestion))
        link(Screens::call(def_.screen, window(), {Screens::Mode::CreateOnMiss, typed}));
    else if (def_.previewWhileTyping)
        showRecord(code_); // the panel showed what was typed
    else
        key_->setText(shownKey_);
    busy_ = false;
}

void RecordLink::pick() {
    if (!editing() || busy_ || !Screens::has(def_.screen)) return;
    busy_ = true;
    // Both ways out below end in showRecord, which refills these boxes and shownKey_.
    for (const auto& [column, box] : boxes_)
        box->clear();
    shownKey_.clear();
    const qint64 chosen = Screens::call(def_.screen, window(), {def_.pickerMode});
    picked_ = true;
    if (chosen != 0 || def_.pickerNoneUnlinks)
        link(chosen);
    else
        showRecord(code_); // left without a choice: the panel shows the link again
    busy_ = false;
    // Comes after busy_ is cleared. If the box gains the focus here, FocusIn resets resolved_, so
    // leaving it looks the key up.
    if (def_.focusKeyAfterPicker) key_->setFocus();
}

bool RecordLink::eventFilter(QObject* o, QEvent* e) {
    if (o == key_) {
        switch (e->type()) {
        // Any gain of focus makes the key pending again, even when its text has not changed.
        case QEvent::FocusIn: resolved_ = false; break;
        case QEvent::FocusOut: {
            // Another window taking the focus (a question, a picker) is no leaving.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                pending())
                lookup();
            break;
        }
        case QEvent::KeyPress: {
            // Enter looks the key up and moves on, as Tab does.
            const int k = static_cast<QKeyEvent*>(e)->key();
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && editing()) {
                // Looking up before the Tab is sent sets resolved_, so the FocusOut that the Tab
                // causes does not normally repeat it.
                if (pending()) lookup();
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // sendEvent delivers at once and takes no ownership, so the event can live on the
                // stack. Returning true then keeps Enter from the box and the dialog.
                QCoreApplication::sendEvent(key_, &tab);
                return true;
            }
            break;
        }
        default: break;
        }
    }
    return QGroupBox::eventFilter(o, e);
}

bool RecordLink::runPendingLookup(QWidget* screen) {
    if (!screen) return false;
    // Asks the window for its own focus widget, which it remembers even while another window is
    // active.
    QWidget* focused = screen->window()->focusWidget();
    if (!focused) return false;
    for (RecordLink* l : screen->window()->findChildren<RecordLink*>())
        if (l->key_ == focused && l->pending()) {
            l->lookup();
            return true;
        }
    return false;
}

} // namespace velmor
