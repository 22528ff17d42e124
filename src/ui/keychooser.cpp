/*
 * Changes how a combo box reacts to keys and wheel, so that moving or typing opens the list and
 * Enter reports the current item through activated().
 */
#include "ui/keychooser.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace velmor {

KeyChooser::KeyChooser(QWidget* parent) : QComboBox(parent) {}

void KeyChooser::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Arrows on the keypad carry KeypadModifier and count as plain; with Alt or Ctrl the key
        // goes on to QComboBox.
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
            showPopup();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentIndex() >= 0) {
            emit activated(currentIndex());
            return;
        }
        break;
    default:
        if (!e->text().isEmpty() && e->text().at(0).isLetterOrNumber()) {
            showPopup();
            view()->keyboardSearch(e->text());
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

// The wheel passing over the closed chooser chooses nothing.
void KeyChooser::wheelEvent(QWheelEvent* e) { e->ignore(); }

} // namespace velmor
