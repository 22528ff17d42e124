/*
 * Tests the day picker (where it opens, which day it gives back), the date box that asks for it,
 * and a month view that stays on today. Calendario::pick returns only when the picker closes, so a
 * step is queued with whenUp before each call and runs inside the picker's own loop. That step has
 * to end with salir or takeSelected, or the test would hang. What it copies into locals is
 * compared after the call.
 */
#include "core/clock.h"
#include "support/fixture.h"
#include "ui/calendario.h"
#include "ui/calendarios.h"
#include "ui/datebox.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::whenUp;

namespace {

void salir(Calendario* c) { c->findChild<QPushButton*>("cmdSalir")->click(); }

// A double click on the day selected now (the calendar's own way to take a day).
void takeSelected(Calendario* c) {
    // The key goes to the table inside QCalendarWidget that holds the days; Return there activates
    // the selected day, as a double click does.
    auto* view = c->calendar()->findChild<QTableView*>();
    QTest::keyClick(view, Qt::Key_Return);
}

} // namespace

// Gives each test a main window already shown, with a fixed size and place away from the screen's
// corner, so that a spot inside the window cannot be mistaken for the same spot on the screen.
class CalendarioTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        main.setFixedSize(1000, 680);
        main.move(37, 21);
        main.show();
        QCoreApplication::processEvents();
    }
    QWidget main;
};

TEST_F(CalendarioTest, StandsAtTheSpotOfItsPositionCode) {
    // Indexed by position code, in the main window's coordinates. Entry 0 only fills the place, as
    // the codes with a spot of their own run from 1 to 16.
    const QPoint spots[17] = {{},         {205, 235}, {375, 235}, {163, 215}, {283, 457},
                              {540, 457}, {830, 55},  {617, 407}, {200, 235}, {345, 235},
                              {210, 235}, {385, 235}, {210, 235}, {435, 235}, {430, 235},
                              {229, 237}, {444, 237}};
    // A screen inside the main window: the spot is still taken inside the main window.
    QDialog inner(&main);
    inner.show();
    // -1, 0 and 17 lie outside the table and try the centred fallback.
    for (int pos = -1; pos <= 17; ++pos) {
        QPoint at, expected;
        QSize size;
        whenUp<Calendario>([&](Calendario* c) {
            at = c->pos();
            size = c->size();
            salir(c);
        });
        // Odd codes open over the inner dialog and even ones over the main window; -1 % 2 is -1,
        // which counts as true, so it goes to the inner one too.
        Calendario::pick(pos % 2 ? &inner : &main, pos);
        EXPECT_EQ(G().num("POS"), pos) << "nobody resets POS";
        if (pos >= 1 && pos <= 16)
            expected = main.mapToGlobal(spots[pos]);
        else // the design spot: centred on the main window
            expected = main.mapToGlobal(main.rect().center()) - QRect(QPoint(), size).center();
        EXPECT_EQ(at, expected) << "POS " << pos;
    }
    EXPECT_EQ(Calendario::position(10), Calendario::position(12));
}

TEST_F(CalendarioTest, DoubleClickTakesTheDayAndSalirGivesTheEmptyDate) {
    const QDate today = Clock::today();
    // At once on the marked day: today.
    whenUp<Calendario>(takeSelected);
    EXPECT_EQ(Calendario::pick(&main, 3), today);

    // A day clicked, then SALIR: the empty date, not the day.
    QDate followed;
    whenUp<Calendario>([&](Calendario* c) {
        c->calendar()->setSelectedDate(today.addDays(5));
        // Read before leaving, to show that the selection did move and that the empty date comes
        // from SALIR alone.
        followed = c->selected();
        salir(c);
    });
    EXPECT_EQ(Calendario::pick(&main, 3), QDate());
    EXPECT_EQ(followed, today.addDays(5));

    // Another month shown and a day taken there; the next opening starts at today again.
    whenUp<Calendario>([&](Calendario* c) {
        c->calendar()->showNextMonth();
        c->calendar()->setSelectedDate(today.addMonths(1));
        EXPECT_TRUE(c->isVisible()) << "changing the month does not close the picker";
        takeSelected(c);
    });
    EXPECT_EQ(Calendario::pick(&main, 3), today.addMonths(1));
    QDate reopened;
    whenUp<Calendario>([&](Calendario* c) {
        reopened = c->selected();
        EXPECT_EQ(c->calendar()->monthShown(), today.month());
        salir(c);
    });
    Calendario::pick(&main, 3);
    EXPECT_EQ(reopened, today);
}

TEST_F(CalendarioTest, DigitsTypedIntoThePickerChangeNothingAndTheRangeIsSane) {
    const QDate today = Clock::today();
    QDate shown;
    QString how;
    whenUp<Calendario>([&](Calendario* c) {
        auto* view = c->calendar()->findChild<QTableView*>();
        // What a user types believing the date box takes it, then Tab.
        QTest::keyClicks(view, "0");
        // QCalendarWidget can take typed digits as the start of a date, so the key and the Tab
        // after it must leave today selected.
        QTest::keyClick(view, Qt::Key_Tab);
        shown = c->selected();
        EXPECT_EQ(c->calendar()->yearShown(), today.year());
        EXPECT_GE(c->calendar()->minimumDate(), QDate(1900, 1, 1));
        EXPECT_LE(c->calendar()->maximumDate(), QDate(2099, 12, 31));
        how = c->findChild<QLabel*>("lblComo")->text();
        salir(c);
    });
    Calendario::pick(&main, 7);
    EXPECT_EQ(shown, today);
    EXPECT_EQ(how, "Doble clic (o Intro) sobre el día para elegirlo");
}

TEST_F(CalendarioTest, DateBoxIsAButtonForTheCalendarWhilePickable) {
    DateBox box(&main);
    main.show();
    QSignalSpy asked(&box, &DateBox::pickRequested);
    box.setText("31/03/2026");
    // Not pickable (the record is not edited): clicks and keys do nothing.
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(asked.count(), 0);
    box.setPickable(true);
    EXPECT_EQ(box.placeholderText(), "Pulse para elegir el día");
    // Typing changes nothing: the day comes from the calendar only.
    QTest::keyClicks(&box, "12/12/2020");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "31/03/2026");
    EXPECT_EQ(asked.count(), 0);
    QTest::mouseClick(&box, Qt::LeftButton);
    for (auto [key, mod] : {std::pair{Qt::Key_Space, Qt::NoModifier},
                            {Qt::Key_Return, Qt::NoModifier},
                            {Qt::Key_F4, Qt::NoModifier},
                            {Qt::Key_Down, Qt::AltModifier}})
        QTest::keyClick(&box, key, mod);
    // One mouse click and four keys make five requests; the typing and the Backspace before them
    // added none.
    EXPECT_EQ(asked.count(), 5);
}

TEST_F(CalendarioTest, AnswerWrittenIntoADateBox) {
    QLineEdit box;
    whenUp<Calendario>([](Calendario* c) {
        c->calendar()->setSelectedDate(QDate(2024, 2, 9));
        takeSelected(c);
    });
    Calendario::pickInto(&main, 7, &box);
    EXPECT_EQ(box.text(), "09/02/2024");
    // The box still holds 09/02/2024 here, so leaving with SALIR must clear it, not just leave it
    // alone.
    whenUp<Calendario>(salir);
    Calendario::pickInto(&main, 7, &box);
    EXPECT_EQ(box.text(), "");
}

TEST_F(CalendarioTest, MonthViewShowsTodayAndCannotBeChanged) {
    Calendarios view(&main);
    // Both calls go straight to the calendar, past mouse and keyboard, so ignoring the user's
    // input would not be enough to pass: the view has to come back to today by itself.
    view.calendar()->setSelectedDate(Clock::today().addDays(-3));
    view.calendar()->showNextMonth();
    EXPECT_EQ(view.calendar()->selectedDate(), Clock::today());
    EXPECT_EQ(view.calendar()->monthShown(), Clock::today().month());
}
