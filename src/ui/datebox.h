#pragma once

#include <QLineEdit>

class QAction;

namespace velmor {

// A date that is chosen in the date picker, never typed: the box shows the day as dd/mm/yyyy
// and, while it is pickable, acts as a button for the calendar (a click, or Space, Enter, F4
// or Alt+Down with the focus in it, or its calendar picture). Typed characters are ignored.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent);

    // Whether the box offers the calendar now (while its record is edited).
    void setPickable(bool on);
    bool pickable() const { return pickable_; }

signals:
    // The user asked for the calendar.
    void pickRequested();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QAction* calendar_;
    bool pickable_ = false;
};

} // namespace velmor
