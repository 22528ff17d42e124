/*
 * Shows a month calendar pinned to today's date. The constructor connects the page guard and then
 * calls showToday, which narrows the calendar to the single day. event calls it again whenever the
 * window becomes active, so a screen left open past midnight moves on to the new day.
 */
#include "ui/calendarios.h"

#include "core/clock.h"

#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmor {

Calendarios::Calendarios(QWidget* parent) : Screen(parent, "calendarios") {
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName("calMes");
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    calendar_->setDateEditEnabled(false);
    calendar_->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* salir = new QPushButton("&Salir", this);
    salir->setObjectName("cmdSalir");
    salir->setToolTip("Salir");
    salir->setAutoDefault(false);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(calendar_);
    lay->addWidget(salir, 0, Qt::AlignHCenter);
    setStyleSheet("velmor--Calendarios { border: 2px solid #1f3a5f; background: #f4f6fa; }");
    connect(salir, &QPushButton::clicked, this, &QDialog::accept);
    // The month shown cannot be changed: any other page turns back to today's.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate today = Clock::today();
        // setCurrentPage emits this signal again, now with today's month, so the test is false the
        // second time and the calls end.
        if (year != today.year() || month != today.month())
            calendar_->setCurrentPage(today.year(), today.month());
    });
    showToday();
    adjustSize();
}

void Calendarios::showToday() {
    // Only today can be selected, so the month shown cannot be changed.
    const QDate today = Clock::today();
    // The range comes first: a selected date has to lie within it, and yesterday's range would not
    // admit today.
    calendar_->setDateRange(today, today);
    calendar_->setSelectedDate(today);
    calendar_->setCurrentPage(today.year(), today.month());
}

bool Calendarios::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) showToday();
    return Screen::event(e);
}

} // namespace velmor
