/*
 * Asks the user for one day in a modal month calendar and returns it or writes it into a date box.
 * The static pick functions make a picker, run it and read result_, which a double click sets and
 * leaving without a day empties. The spot on the main window travels through the global POS: pick
 * stores it, the constructor reads it and showEvent uses it when the picker appears.
 */
#include "ui/calendario.h"

#include "core/clock.h"
#include "core/globals.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmor {

namespace {
// Left and top of the picker inside the main window, by position code 1..16.
constexpr QPoint spots[16] = {
    {205, 235}, {375, 235}, {163, 215}, {283, 457}, {540, 457}, {830, 55},  {617, 407}, {200, 235},
    {345, 235}, {210, 235}, {385, 235}, {210, 235}, {435, 235}, {430, 235}, {229, 237}, {444, 237}};
} // namespace

QWidget* outermostWindow(QWidget* w) {
    // Climbs past dialogs that have a parent, where QWidget::window() would stop at the first
    // window; null gives null.
    while (w && w->parentWidget())
        w = w->parentWidget();
    return w;
}

Calendario::Calendario(QWidget* parent) : Screen(parent, "calendario"), pos_(int(G().num("POS"))) {
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName("calMes");
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Days are picked with the mouse or the arrow keys, not typed into the calendar, within
    // the years a workshop's dates can take.
    calendar_->setDateEditEnabled(false);
    calendar_->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    const QDate today = Clock::today();
    calendar_->setSelectedDate(today);
    calendar_->setCurrentPage(today.year(), today.month());

    cmdSalir_ = new QPushButton("&SALIR", this);
    cmdSalir_->setObjectName("cmdSalir");
    cmdSalir_->setToolTip("Salir");
    // Push buttons in a QDialog are auto-default, so without this Enter could press SALIR instead
    // of picking the day.
    cmdSalir_->setAutoDefault(false);

    auto* how = new QLabel("Doble clic (o Intro) sobre el día para elegirlo", this);
    how->setObjectName("lblComo");
    how->setAlignment(Qt::AlignCenter);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(how);
    lay->addWidget(calendar_);
    lay->addWidget(cmdSalir_, 0, Qt::AlignHCenter);
    setStyleSheet("velmor--Calendario { border: 2px solid #1f3a5f; background: #f4f6fa; }");

    // A double click (or Enter) on a day closes the picker with that day.
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& day) {
        result_ = day;
        accept();
    });
    connect(cmdSalir_, &QPushButton::clicked, this, &Calendario::salir);
    // Escape leaves as "SALIR" does.
    connect(this, &QDialog::rejected, this, [this] { result_ = QDate(); });
    adjustSize();
}

std::optional<QPoint> Calendario::position(int pos) {
    if (pos < 1 || pos > 16) return std::nullopt;
    // Codes count from 1 and the table from 0: code 4 takes spots[3], (283, 457).
    return spots[pos - 1];
}

QDate Calendario::selected() const { return calendar_->selectedDate(); }

void Calendario::salir() {
    result_ = QDate();
    done(QDialog::Rejected);
}

void Calendario::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    QWidget* main = outermostWindow(parentWidget());
    if (!main) return;
    // Both spots are relative to the main window; mapToGlobal turns them into the screen
    // coordinates a window is moved by.
    if (const auto spot = position(pos_))
        move(main->mapToGlobal(*spot));
    else
        move(main->mapToGlobal(main->rect().center()) - rect().center());
}

QDate Calendario::pick(QWidget* parent, int pos) {
    // POS keeps this value afterwards, so a later pick without a code opens at the same spot.
    G().setNum("POS", pos);
    return pick(parent);
}

QDate Calendario::pick(QWidget* parent) {
    Calendario c(parent);
    c.exec();
    return c.result();
}

void Calendario::writeDate(QLineEdit* box, const QDate& day) {
    box->setText(day.isValid() ? day.toString("dd/MM/yyyy") : QString());
}

QDate Calendario::pickInto(QWidget* parent, int pos, QLineEdit* box) {
    const QDate day = pick(parent, pos);
    // Leaving by SALIR gives the empty date, so it clears what the box held.
    writeDate(box, day);
    return day;
}

} // namespace velmor
