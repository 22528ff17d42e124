/*
 * Turns input into upper case on two paths: typed keys are changed before the base class sees
 * them, and other edits, such as a paste, are corrected in textEdited.
 */
#include "ui/upperlineedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace velmor {

UpperLineEdit::UpperLineEdit(QWidget* parent, int maxLength, bool upper)
    : QLineEdit(parent), upper_(upper) {
    setMaxLength(maxLength);
    if (upper_) {
        // Pasted or programmatic text becomes upper case too.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
            const QString u = t.toUpper();
            if (u != t) {
                // setText moves the cursor to the end, so its position is kept and put back.
                const int pos = cursorPosition();
                setText(u);
                setCursorPosition(pos);
                // setText does not send textEdited, so it is sent here. This handler then runs
                // again, finds the text already upper case and stops.
                emit textEdited(u);
            }
        });
    }
}

void UpperLineEdit::maskWithStars() {
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void UpperLineEdit::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (upper_ && !t.isEmpty() && t != t.toUpper()) {
        QKeyEvent up(e->type(), e->key(), e->modifiers(), t.toUpper(), e->isAutoRepeat(),
                     ushort(e->count()));
        QLineEdit::keyPressEvent(&up);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void UpperLineEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Delayed until the event loop runs again, since the mouse press that gave the focus would
    // otherwise clear the selection.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
    emit focusIn(e->reason());
}

void UpperLineEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit focusOut();
}

} // namespace velmor
