#pragma once

#include "ui/screen.h"

class QCalendarWidget;
class QToolButton;

namespace velmor {

// The month view: the current month with today marked, which cannot be changed, and "Salir".
class Calendarios : public Screen {
    Q_OBJECT
public:
    explicit Calendarios(QWidget* parent);
    QCalendarWidget* calendar() const { return calendar_; }

protected:
    bool event(QEvent* e) override;

private:
    void showToday();
    QCalendarWidget* calendar_;
};

} // namespace velmor
