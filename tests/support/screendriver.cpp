/*
 * Plays the user at a screen: a control is found by name, a test's step becomes key presses, mouse
 * clicks or the signals the control would emit, and what it shows is read back. Typing into a
 * named box ends with flushSearches, so a search that waits for a pause has run when the call
 * returns. Some actions press a button or raise a signal directly, which lets them work on a
 * screen that is not shown. The cell actions share openEditor, which starts the view's own
 * editing.
 */
#include "support/screendriver.h"

#include "ui/calendario.h"
#include "ui/searchpause.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace velmor::test {

namespace {

// Types the text key by key; a letter beyond ASCII (Spanish ones) comes as the key that a
// Spanish keyboard sends for it.
void keys(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        // "a" (97) goes as an ordinary key; "ñ" (241) has no key code here and travels as the text
        // of the event.
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

void flushSearches(QWidget* screen) {
    // The search runs at once instead of after its delay, so tests need no waiting. A screen
    // without such a pause is left alone.
    for (SearchPause* p : screen->findChildren<SearchPause*>())
        p->flush();
}

void ScreenDriver::type(const QString& name, const QString& text) {
    auto* w = find(name);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The old text goes by selection and Delete, as a user would remove it, so the box reports
        // an edit. An empty box gets no Delete, and empty `text` just clears the box.
        e->selectAll();
        if (!e->text().isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->selectAll();
        if (!p->toPlainText().isEmpty()) QTest::keyClick(p, Qt::Key_Delete);
    }
    keys(w, text);
    // The user pauses after typing: a record screen's search, which waits for that, runs.
    flushSearches(screen_);
}

void ScreenDriver::typeOn(const QString& name, const QString& text) {
    auto* w = find(name);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the end with nothing selected, so the old text stays: "12" typed on with
    // "3" gives "123".
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->end(false);
    QTest::keyClicks(w, text);
    flushSearches(screen_);
}

void ScreenDriver::paste(const QString& name, const QString& text) {
    auto* w = find(name);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    QApplication::clipboard()->setText(text);
    // Ctrl+A first, so that the paste replaces the content rather than joining it. The clipboard
    // keeps the text afterwards.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    flushSearches(screen_);
}

void ScreenDriver::typeAndLeave(const QString& name, const QString& text) {
    type(name, text);
    leave(name);
}

void ScreenDriver::leave(const QString& name) {
    auto* w = find(name);
    if (!w) return;
    // The failure is recorded but does not stop the method; the Tab is still sent.
    if (!screen_->isVisible()) ADD_FAILURE() << "a box is left only on a shown screen";
    // The screen a user works in is the active window: only there does the box lose the
    // focus (and run what leaving it runs).
    if (QWidget* window = screen_->window(); !window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) ADD_FAILURE() << "the screen is not active";
    }
    // A box that already has the focus keeps it, along with its cursor and selection. Tab then
    // moves on, which is what triggers the work done on leaving.
    if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key_Tab);
}

void ScreenDriver::key(const QString& name, int key, Qt::KeyboardModifiers mods) {
    auto* w = find(name);
    if (!w) return;
    if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason); // the key goes where the cursor is
    QTest::keyClick(w, Qt::Key(key), mods);
    flushSearches(screen_);
}

void ScreenDriver::press(int key, Qt::KeyboardModifiers mods) {
    // The key goes to the control in use. With no focused child, or with the focus on the screen
    // itself, the screen receives it.
    QWidget* w = screen_->focusWidget();
    if (!w || !screen_->isAncestorOf(w)) w = screen_;
    QTest::keyClick(w, Qt::Key(key), mods);
    flushSearches(screen_);
}

void ScreenDriver::click(const QString& name) {
    auto* w = find(name);
    if (!w) return;
    // A screen that is not shown cannot take a mouse click; its button is pressed instead
    // (still nothing when it is disabled).
    if (w->isVisible())
        QTest::mouseClick(w, Qt::LeftButton);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
}

void ScreenDriver::doubleClick(const QString& name) {
    auto* w = find(name);
    if (!w) return;
    if (!w->isVisible()) {
        ADD_FAILURE() << "a double click needs the control shown: " << name.toStdString();
        return;
    }
    QTest::mouseDClick(w, Qt::LeftButton);
}

void ScreenDriver::search(int key, const QString& text) {
    click("cmdBuscar");
    // `key` is a position in this list. isHidden is asked rather than isVisible because a control
    // of an unshown screen is not visible, yet counts as hidden only if it was hidden itself.
    auto* chooser = screen_->findChild<QComboBox*>("cboBuscar");
    if (chooser && !chooser->isHidden()) {
        chooser->setCurrentIndex(key);
        // setCurrentIndex does not emit activated, the signal for a user's choice, so it is
        // emitted by hand; the other choosing methods do the same.
        emit chooser->activated(key);
    }
    auto* box = find<QLineEdit>("txtBuscar");
    if (!box) return;
    if (text.isEmpty()) {
        // Typing nothing would change nothing and start no search. One letter typed and removed
        // makes the box report changes and end as it was.
        QTest::keyClick(box, Qt::Key_X);
        QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(box, text);
    }
    // The user pauses after typing: the search, which waits for that, runs.
    flushSearches(screen_);
}

bool ScreenDriver::choose(const QString& name, const QString& text) {
    auto* c = find<QComboBox>(name);
    if (!c) return false;
    // The match is on the whole text and its case. A missing entry returns false without failing
    // the test, so the caller must check the result.
    const int i = c->findText(text);
    if (i < 0) return false;
    c->setCurrentIndex(i);
    emit c->activated(i);
    return true;
}

bool ScreenDriver::chooseAt(const QString& name, int index) {
    auto* c = find<QComboBox>(name);
    // Positions run from 0 to count - 1; one outside is refused before anything changes. This
    // reaches entries whose captions repeat.
    if (!c || index < 0 || index >= c->count()) return false;
    c->setCurrentIndex(index);
    emit c->activated(index);
    return true;
}

void ScreenDriver::clickRow(const QString& name, int row, int column) {
    // A list widget or a list over a model alike.
    auto* v = find<QAbstractItemView>(name);
    if (!v) return;
    const QModelIndex i = v->model() ? v->model()->index(row, column) : QModelIndex();
    if (!i.isValid()) {
        ADD_FAILURE() << "no row " << row << " in " << name.toStdString();
        return;
    }
    // The cell becomes current before the signal, as with a real click, so a handler that reads
    // the current row finds this one. No mouse is involved, so the list need not be shown.
    v->setCurrentIndex(i);
    emit v->clicked(i);
}

void ScreenDriver::doubleClickRow(const QString& name, int row, int column) {
    auto* v = find<QAbstractItemView>(name);
    if (!v) return;
    const QModelIndex i = v->model() ? v->model()->index(row, column) : QModelIndex();
    // An existing cell gets the signal alone, which works on a hidden list too; the empty space
    // below needs a real mouse event and so a shown list.
    if (i.isValid()) return emit v->doubleClicked(i);
    // Past the last row: the click lands on the list's empty space, below its rows.
    if (!v->isVisible()) {
        ADD_FAILURE() << "no row " << row << " in " << name.toStdString();
        return;
    }
    const int rows = v->model() ? v->model()->rowCount() : 0;
    const QRect last = rows ? v->visualRect(v->model()->index(rows - 1, 0)) : QRect();
    // If the last row ends at 59, the click lands at (2, 61); with no rows it lands at (2, 2).
    const QPoint below(2, rows ? last.bottom() + 2 : 2);
    // Rows that fill the view leave no space to click, and a click outside the viewport would
    // prove nothing.
    if (!v->viewport()->rect().contains(below)) {
        ADD_FAILURE() << "no empty space below the rows of " << name.toStdString();
        return;
    }
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, below);
}

namespace {

// The editor a view opened on its current cell (null when the cell takes no typing).
QWidget* openEditor(QAbstractItemView* v, const QModelIndex& i) {
    // Focus and current cell are set before editing starts. The editor is expected to hold the
    // focus inside the viewport; failing that, a line edit is looked for first and then a
    // drop-down.
    v->setFocus(Qt::OtherFocusReason);
    v->setCurrentIndex(i);
    v->edit(i);
    QWidget* editor = v->viewport()->focusWidget();
    if (editor && editor != v->viewport()) return editor;
    if (auto* e = v->viewport()->findChild<QLineEdit*>()) return e;
    return v->viewport()->findChild<QComboBox*>();
}

} // namespace

void ScreenDriver::typeCell(const QString& grid, int row, int column, const QString& text,
                            Qt::Key leaveWith) {
    // The last key decides the outcome: with the usual delegates Tab or Enter stores the text and
    // Escape drops it. Nothing is sent when no editor opened.
    if (QWidget* editor = typeInCell(grid, row, column, text)) QTest::keyClick(editor, leaveWith);
}

QWidget* ScreenDriver::typeInCell(const QString& grid, int row, int column, const QString& text) {
    auto* v = find<QAbstractItemView>(grid);
    if (!v) return nullptr;
    const QModelIndex i = v->model() ? v->model()->index(row, column) : QModelIndex();
    if (!i.isValid()) {
        ADD_FAILURE() << "no cell " << row << "," << column << " in " << grid.toStdString();
        return nullptr;
    }
    QWidget* editor = openEditor(v, i);
    if (!editor) {
        ADD_FAILURE() << "the cell " << row << "," << column << " of " << grid.toStdString()
                      << " takes no typing";
        return nullptr;
    }
    // Selecting the old value makes the typed text replace it; other kinds of editor just receive
    // the keys.
    if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
    QTest::keyClicks(editor, text);
    // The editor is still open and belongs to the view: the caller may use the pointer until the
    // editing ends.
    return editor;
}

bool ScreenDriver::chooseInCell(const QString& grid, int row, int column, const QString& text,
                                QStringList* offered) {
    auto* v = find<QAbstractItemView>(grid);
    const QModelIndex i = v && v->model() ? v->model()->index(row, column) : QModelIndex();
    if (!i.isValid()) {
        ADD_FAILURE() << "no cell " << row << "," << column << " in " << grid.toStdString();
        return false;
    }
    auto* c = qobject_cast<QComboBox*>(openEditor(v, i));
    if (!c) {
        ADD_FAILURE() << "the cell " << row << "," << column << " of " << grid.toStdString()
                      << " offers no drop-down";
        return false;
    }
    // The list is copied before the search for `text`, so a test can examine what was offered even
    // when the choice fails.
    if (offered) {
        offered->clear();
        for (int k = 0; k < c->count(); ++k)
            *offered << c->itemText(k);
    }
    const int k = c->findText(text);
    if (k < 0) {
        // Escape ends the editing, so a choice that is not offered leaves no open editor behind.
        QTest::keyClick(c, Qt::Key_Escape);
        return false;
    }
    c->setCurrentIndex(k);
    emit c->activated(k);
    return true;
}

bool ScreenDriver::takesTyping(const QString& grid, int row, int column) {
    auto* v = find<QAbstractItemView>(grid);
    const QModelIndex i = v && v->model() ? v->model()->index(row, column) : QModelIndex();
    if (!i.isValid()) return false;
    // The answer comes from really trying to edit, which also makes this the current cell. A cell
    // that does not exist counts as false, with no test failure, unlike in typeInCell.
    QWidget* editor = openEditor(v, i);
    if (editor) QTest::keyClick(editor, Qt::Key_Escape); // left without a change
    return editor != nullptr;
}

bool ScreenDriver::chooseTab(const QString& name, const QString& caption) {
    auto* t = find<QTabWidget>(name);
    if (!t) return false;
    for (int i = 0; i < t->count(); ++i) {
        // The mnemonic mark is ignored: "&Datos" matches "Datos".
        if (t->tabText(i).remove('&') != caption) continue;
        QTabBar* bar = t->tabBar();
        if (bar->isVisible())
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        else { // a hidden screen takes no mouse click: the bar reports one all the same
            emit bar->tabBarClicked(i);
            t->setCurrentIndex(i);
        }
        // The click may have no effect, for instance on a disabled tab, so the page now showing
        // decides the result.
        return t->currentIndex() == i;
    }
    return false;
}

// The top-level window is closed, since the screen may be embedded in it; its close handler may
// still refuse.
void ScreenDriver::closeWindow() { screen_->window()->close(); }

void ScreenDriver::tick(const QString& name, bool on) {
    auto* b = find<QAbstractButton>(name);
    // A click toggles, so a button already in the wanted state is left alone.
    if (!b || b->isChecked() == on) return;
    // On a check box the click lands on its square (its middle may lie past the caption).
    if (auto* c = qobject_cast<QCheckBox*>(b); c && c->isVisible()) {
        QStyleOptionButton o;
        o.initFrom(c);
        const QRect square = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c);
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, square.center());
    } else {
        click(name);
    }
    // A disabled button may rightly ignore the click, so only an enabled one that did not change
    // fails the test.
    if (b->isEnabled() && b->isChecked() != on)
        ADD_FAILURE() << name.toStdString() << " not ticked";
}

void ScreenDriver::pickDate(const QString& name, const QDate& day) {
    // The answer is set up before the click: a picker that keeps the click waiting until it closes
    // could not be answered afterwards.
    answerDatePicker(day);
    click(name);
}

void ScreenDriver::answerDatePicker(const QDate& day) {
    whenUp<Calendario>([day](Calendario* c) {
        // An invalid date, such as QDate(), stands for leaving the picker without choosing.
        if (!day.isValid()) {
            if (auto* salir = c->findChild<QPushButton*>("cmdSalir")) return salir->click();
            ADD_FAILURE() << "the date picker has no SALIR";
            return;
        }
        // A double click on the day: the calendar reports it as the day activated.
        c->calendar()->setSelectedDate(day);
        emit c->calendar()->activated(day);
    });
}

QString ScreenDriver::text(const QString& name) const {
    auto* w = find(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    // Other controls, such as labels, are read through their `text` property. A control that is
    // not found also gives an empty string.
    return w ? w->property("text").toString() : QString();
}

int ScreenDriver::rows(const QString& list) const {
    auto* v = find<QAbstractItemView>(list);
    if (!v || !v->model()) return 0;
    // What the grid lays out, which is what the user sees, whatever its model says now.
    if (auto* t = qobject_cast<QTableView*>(v)) return t->verticalHeader()->count();
    return v->model()->rowCount();
}

QString ScreenDriver::cell(const QString& list, int row, int column) const {
    auto* v = find<QAbstractItemView>(list);
    // A row or column out of range gives an invalid index, whose text is empty; no failure is
    // raised.
    return v && v->model() ? v->model()->index(row, column).data().toString() : QString();
}

bool ScreenDriver::enabled(const QString& name) const {
    auto* w = find(name);
    return w && w->isEnabled();
}

bool ScreenDriver::shown(const QString& name) const {
    auto* w = find(name);
    // True also on a screen not yet shown, provided the control itself was not hidden.
    return w && !w->isHidden();
}

QStringList ScreenDriver::enabledOf(const QStringList& names) const {
    QStringList out;
    for (const QString& n : names)
        if (enabled(n)) out << n;
    return out;
}

void ScreenDriver::answer(bool yes) {
    if (!msgs_) {
        ADD_FAILURE() << "this driver has no message script";
        return;
    }
    // Answers queue up behind earlier ones, so they must be added in the order the questions will
    // come, before the step that asks.
    msgs_->answers << yes;
}

QStringList ScreenDriver::messages() const { return msgs_ ? msgs_->texts() : QStringList(); }

} // namespace velmor::test
