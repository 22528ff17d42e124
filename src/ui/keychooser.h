#pragma once

#include <QComboBox>

namespace velmor {

// The chooser of a search key. A key is chosen only by a deliberate act: a click in the open
// list, or Enter on the highlighted key. On the closed chooser the arrow keys and the typed
// letters open the list and move in it, so that each key can be reached from the keyboard
// (a plain combo box would take the first key the arrow lands on).
class KeyChooser : public QComboBox {
    Q_OBJECT
public:
    explicit KeyChooser(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

} // namespace velmor
