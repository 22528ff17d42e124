#pragma once

#include "ui/messages.h"

#include <QApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace velmor::test {

// Drives a screen as a user does, through the controls' names:
//
//   ScreenDriver d(&f, msgs.get());
//   d.click("cmdNuevo");
//   d.typeAndLeave("txtDni", "12345678Z"); // the look-up that leaving the box runs, runs
//   d.answer(true);                        // the next question is answered "Sí"
//   d.click("cmdAceptar");
//
// A control that is not there fails the test (and the call does nothing more).
class ScreenDriver {
public:
    // The messages are answered through `messages`, or else through the script of the test
    // that runs (see setScript).
    explicit ScreenDriver(QWidget* screen, Msg::Script* messages = nullptr)
        : screen_(screen), msgs_(messages ? messages : script_) {}
    // The message script of the test that runs (the data-folder fixture sets it).
    static void setScript(Msg::Script* s) { script_ = s; }

    QWidget* screen() const { return screen_; }

    // The control of that name (null, with a failure, when there is none of that type).
    template <class T = QWidget> T* find(const QString& name) const {
        T* w = screen_->findChild<T*>(name);
        if (!w) ADD_FAILURE() << "no control " << name.toStdString();
        return w;
    }

    // Types into a box as a user: focus on it, what it holds rubbed out, the text key by key,
    // then a pause (the search of a record screen, which waits for one, runs).
    void type(const QString& name, const QString& text);
    // Types on at the end of what the box holds (as a scanner does into its box).
    void typeOn(const QString& name, const QString& text);
    // Puts a text into a box as a paste does: what it holds selected, the clipboard's text
    // pasted over it with Ctrl+V (a paste takes the text as it is, where typed keys may be
    // changed, e.g. into capitals); then the pause that lets a search run.
    void paste(const QString& name, const QString& text);
    // Types and then leaves the box with Tab (the screen must be shown), as a user moves on.
    void typeAndLeave(const QString& name, const QString& text);
    // Leaves the box with Tab.
    void leave(const QString& name);
    // A key pressed in the control.
    void key(const QString& name, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // A key pressed where the focus is in the screen (the screen itself when no control of it
    // has the focus), as Escape to leave it.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // A left click on the control; a disabled button ignores it, as on screen.
    void click(const QString& name);
    // A double click on the control (the screen must be shown).
    void doubleClick(const QString& name);
    // Chooses the entry of that text in a drop-down as a user does (false when not offered).
    bool choose(const QString& name, const QString& text);
    // A search of a record screen as a user makes it: "Buscar", the key chosen in the key
    // chooser (when the screen offers one), the text typed into the search box (an empty text
    // is typed and rubbed out, as to list every row).
    void search(int key, const QString& text);
    // Chooses the entry at that place of a drop-down (false when there is none there).
    bool chooseAt(const QString& name, int index);
    // A click on a cell of a list.
    void clickRow(const QString& name, int row, int column = 0);
    // A double click on a cell of a list, as the list reports it; on a row past the last, a
    // double click on the empty space below the rows (the list reports none).
    void doubleClickRow(const QString& name, int row, int column = 0);
    // Types into a cell of a grid as a user: the cell made current, its editor opened, what it
    // holds selected, the text key by key, then Tab or Enter (the editor hands the value over).
    void typeCell(const QString& grid, int row, int column, const QString& text,
                  Qt::Key leaveWith = Qt::Key_Tab);
    // As typeCell, but the cell is not left: the editor stays open with the text typed (the
    // editor, or null with a failure when the cell takes no typing).
    QWidget* typeInCell(const QString& grid, int row, int column, const QString& text);
    // Chooses in the drop-down that a cell of a grid opens (false when the text is not offered);
    // `offered`, when given, receives what the drop-down offers.
    bool chooseInCell(const QString& grid, int row, int column, const QString& text,
                      QStringList* offered = nullptr);
    // Whether the cell opens for typing (the editor, if it opens, is left with Escape).
    bool takesTyping(const QString& grid, int row, int column);
    // Chooses the tab of that caption (false when there is none).
    bool chooseTab(const QString& name, const QString& caption);
    // Closes the screen's window as its window manager does (a close event; the screen may
    // refuse it).
    void closeWindow();
    // Ticks (true) or clears a check box with a click, when it is not so already.
    void tick(const QString& name, bool on);
    // Picks a day for a date box in the date picker that a click on the box opens; the empty
    // date leaves the picker with "SALIR".
    void pickDate(const QString& name, const QDate& day);
    // The date picker that opens next (whatever opens it) is answered so.
    void answerDatePicker(const QDate& day);

    QString text(const QString& name) const;
    // The rows a list or grid shows, and the text a cell of it shows (empty past them).
    int rows(const QString& list) const;
    QString cell(const QString& list, int row, int column) const;
    bool enabled(const QString& name) const;
    bool shown(const QString& name) const;
    // Which of these controls are enabled, in the order given.
    QStringList enabledOf(const QStringList& names) const;

    // The next question is answered Yes (true) or No; the answers queue up in order.
    void answer(bool yes);
    // The texts of the messages shown so far.
    QStringList messages() const;

private:
    QWidget* screen_;
    Msg::Script* msgs_;
    static inline Msg::Script* script_ = nullptr;
};

// The driver of a screen.
inline ScreenDriver drive(QWidget* screen) { return ScreenDriver(screen); }

// The user pauses after typing: the searches of the screen, which wait for that, run.
void flushSearches(QWidget* screen);

// Runs `step` on the shown screen of type T as soon as the event loop of a modal screen runs
// (a screen opened with exec() is driven from inside its own loop).
template <class T> void whenUp(std::function<void(T*)> step) {
    QTimer::singleShot(0, [step] {
        if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget()); t && t->isVisible())
            return step(t);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return step(t);
        ADD_FAILURE() << "screen not up";
    });
}

} // namespace velmor::test
