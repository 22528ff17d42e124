#pragma once

#include "core/store.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QLineEdit;
class QWidget;

namespace velmor {

// The boxes of one record: which widget shows which column, which ones are typed only while
// the record is edited, and the fields a save requires. The record screens, the settings
// screens and the document headers hold one each.
//
// A box shows the whole value it is given, whatever its length limit or range for typing
// (stock moved by the documents goes past the three digits its box takes, say), and a value
// the user did not change is gathered exactly as it was given, never as the box reads it back.
//
//   binder.bind("nombre", txtNombre);                         // text as typed
//   binder.bind("fecha_alta", txtFecha, Binder::date());      // dd/mm/yyyy <-> ISO date
//   binder.bind("provincia", txtProvincia, {}, Binder::Shown); // shown, never typed
//   binder.input(cmdClientes);                                // typed, not a column
//   binder.require("nombre", "Introduzca el nombre del cliente");
//   binder.require(cmdClientes, [this] { return owner_ != 0; }, "Introduzca el cliente");
class Binder {
public:
    using Getter = std::function<QVariant(QWidget*)>;
    using Setter = std::function<void(QWidget*, const QVariant&)>;
    // How a widget reads and shows a column's value (empty parts: by the widget's kind).
    struct Field {
        Getter get;
        Setter set;
    };
    enum Access {
        Typed, // typed while the record is edited
        Shown  // shown, never typed (the code, a derived value)
    };

    // Stored dates: a dd/mm/yyyy box and an ISO date; a text that is not a day gives "".
    static Field date();
    // Whole numbers: the box shows 0 as blank.
    static Field number();
    // Fixed-point amounts stored as integers at `scale` decimals ("21,50" <-> 2150).
    static Field decimal(int scale);

    void bind(const QString& column, QWidget* w, Field f = {}, Access a = Typed);
    // A widget typed or pressed only while editing that holds no column of its own (a key
    // box or a picker button of a linked record): it takes part in the editing state and the
    // first focus, but nothing is read from it or shown in it.
    void input(QWidget* w);
    // A widget enabled only while editing, outside the focus order (an assistant button).
    void editOnly(QWidget* w);
    // A required column, tested at the save in the order of these calls.
    void require(const QString& column, const QString& message);
    // A required value that is not a bound column: `filled` tells whether it is there;
    // the cursor goes to `focus` when it is not.
    void require(QWidget* focus, std::function<bool()> filled, const QString& message);

    QWidget* widget(const QString& column) const;
    // The bound columns, in the order of their binding.
    QStringList columns() const;
    // The column's value as its box reads it (a required value is tested so: a code list
    // showing no name reads empty).
    QVariant value(const QString& column) const;
    // The box of the column shows `v`, as given by the program.
    void setValue(const QString& column, const QVariant& v) const;
    // Every bound widget shows its column of `r` (a missing column shows blank).
    void show(const Row& r) const;
    // The values of the typed and shown columns, `except` left out: a box the user did not
    // change gives the value it was given.
    Row gather(const QString& except = {}) const;
    // Typed boxes editable or not: line boxes become read-only (still legible), others
    // disabled.
    void setEditing(bool on) const;
    // The first required value missing, or a typed date that is not a day of the calendar
    // (31/02/2024): its message is shown (closing after 3 s) and the cursor goes to its box,
    // with the page that holds it brought forward. True when the record may be saved.
    bool validate(QWidget* screen) const;
    // The cursor to the first typed widget (`enabledOnly`: the first one enabled).
    void focusFirst(bool enabledOnly) const;
    // Brings the page that holds `w` forward and gives it the cursor.
    static void focus(QWidget* w);

private:
    struct Entry {
        QString column; // empty: an input without a column
        QWidget* widget;
        Access access;
        Getter get;
        Setter set;
        // The value last given to the box and what the box read back just after (a user's
        // change makes the box read something else).
        mutable QVariant given = {};
        mutable QVariant readBack = {};
        mutable bool holds = false;
        // The box's own length limit or range for typing, kept while a longer value shows.
        mutable bool limitsKept = false;
        mutable int maxLength = 0, minimum = 0, maximum = 0;
    };
    void put(const Entry& e, const QVariant& v, bool given) const;
    QVariant take(const Entry& e) const;
    struct Required {
        QString column;
        QWidget* focus;
        std::function<bool()> filled;
        QString message;
    };
    QList<Entry> entries_;
    QList<QWidget*> editOnly_;
    QList<Required> required_;
};

// Shows `text` in a line box. A box that shows it already and was not typed into since is
// left as it is: setting a line box's text lays the text out again even when it is the same,
// and a screen that shows a record fills every box of it.
void showText(QLineEdit* box, const QString& text);

// The message of a typed date that is not a day of the calendar.
extern const QString invalidDateText;

} // namespace velmor
