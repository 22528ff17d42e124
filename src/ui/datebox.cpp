/*
 * Makes a read-only line edit act as a button for a calendar: a click, certain keys and the
 * picture in the box end in pickRequested(), while the box itself neither opens a picker nor
 * changes its date.
 */
#include "ui/datebox.h"

#include "ui/screen.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velmor {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setMaxLength(10);
    calendar_ = addAction(pictureIcon("iconos/calendario.png"), TrailingPosition);
    calendar_->setToolTip(QStringLiteral("Elegir el día en el calendario"));
    connect(calendar_, &QAction::triggered, this, [this] {
        if (pickable_) emit pickRequested();
    });
    // Comes after calendar_ is created, because it shows or hides that action.
    setPickable(false);
}

void DateBox::setPickable(bool on) {
    pickable_ = on;
    setReadOnly(true);
    calendar_->setVisible(on);
    setCursor(on ? Qt::PointingHandCursor : Qt::IBeamCursor);
    // ClickFocus takes the box out of the Tab order while there is nothing to pick; a click can
    // still focus it to copy its text.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    setPlaceholderText(on ? QStringLiteral("Pulse para elegir el día") : QString());
    setToolTip(on ? QStringLiteral("Pulse (o Espacio) para elegir el día en el calendario; "
                                   "allí, doble clic o Intro sobre el día")
                  : QString());
}

void DateBox::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (pickable_ && e->button() == Qt::LeftButton) emit pickRequested();
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    const bool opens = k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter ||
                       k == Qt::Key_F4 || (k == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
    if (pickable_ && opens) {
        emit pickRequested();
        return;
    }
    // Navigation (Tab, Escape...) goes on as usual; nothing is typed.
    if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
        // Accepted, so the character does not travel on to the parent; Ctrl+C has no printable
        // text and still reaches QLineEdit.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace velmor
