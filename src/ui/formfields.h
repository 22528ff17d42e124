#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/binder.h"
#include "ui/boxtable.h"
#include "ui/upperlineedit.h"

namespace velmor {

// Small builders for the record boxes of the screens.

// `w` with its caption at (row, col) of a grid of two columns a field, over `span` fields.
template <class W>
W* labelled(QWidget* parent, QGridLayout* grid, int row, int col, const QString& label, W* w,
            int span = 1) {
    auto* l = new QLabel(label, parent);
    l->setBuddy(w);
    grid->addWidget(l, row, col * 2, Qt::AlignRight);
    grid->addWidget(w, row, col * 2 + 1, 1, span * 2 - 1);
    return w;
}

inline UpperLineEdit* addBox(QWidget* parent, QGridLayout* grid, int row, int col,
                             const QString& label, const QString& name, int maxLength,
                             bool upper = true, int span = 1) {
    auto* e = new UpperLineEdit(parent, maxLength, upper);
    e->setObjectName(name);
    return labelled(parent, grid, row, col, label, e, span);
}

// A box that only shows a value (a linked record's field, a total): read-only, no focus.
inline UpperLineEdit* shownBox(QWidget* parent, QGridLayout* grid, int row, int col,
                               const QString& label, const QString& name, int span = 1) {
    UpperLineEdit* e = addBox(parent, grid, row, col, label, name, 240, true, span);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Digits only, at most n.
inline void digitsOnly(QLineEdit* e, int n) {
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(n)), e));
    e->setMaxLength(n);
}

// A row that centres its widgets, `spacing` apart (0: the layout's own spacing).
inline QHBoxLayout* centredRow(const QList<QWidget*>& widgets, int spacing = 0) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (int i = 0; i < widgets.size(); ++i) {
        if (i > 0 && spacing > 0) row->addSpacing(spacing);
        row->addWidget(widgets[i]);
    }
    row->addStretch(1);
    return row;
}

// A row with one widget at its right end (a dialog's "Volver").
inline QHBoxLayout* rightRow(QWidget* w) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(w);
    return row;
}

// The heading at the top of a record page.
inline QLabel* pageHeading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet("font-size: 12pt; font-weight: bold; color: #1f3a5f;");
    return l;
}

// A page of notes: its heading, a caption and one text area (returned through `box`), which
// shows the record's column `observacion` when a binder is given.
inline QWidget* notesPage(QWidget* parent, const QString& caption, const QString& objectName,
                          QPlainTextEdit** box) {
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Observaciones"));
    v->addWidget(new QLabel(caption, page));
    *box = new QPlainTextEdit(page);
    (*box)->setObjectName(objectName);
    v->addWidget(*box, 1);
    return page;
}

// A labelled chooser at (row, col) of a two-column-per-field grid, with nothing chosen.
inline QComboBox* addCombo(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                           const QString& name, const QStringList& items = {}) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return labelled(parent, g, row, col, label, c);
}

// The three days of the month of a party's payments ("DIAS DE PAGO", "DIAS DE COBRO"): boxes
// txtDia1 to txtDia3 of two digits showing the columns dia1 to dia3 (0 as blank).
inline QGroupBox* paymentDays(QWidget* parent, const QString& title, Binder& fields) {
    using B = BoxTable::Box;
    BoxTable days{.title = title};
    for (int i = 1; i <= 3; ++i)
        days.boxes.append({QStringLiteral("%1'").arg(i),
                           QStringLiteral("txtDia%1").arg(i),
                           QStringLiteral("dia%1").arg(i),
                           B::Number,
                           B::Typed,
                           2,
                           {0, 2 * i - 1},
                           {0, 50}});
    return days.build(parent, fields).frame();
}

// A name chooser shows a stored name even when the list no longer holds it, so that a save
// never loses it.
inline void nameToCombo(QWidget* w, const QVariant& v) {
    auto* c = static_cast<QComboBox*>(w);
    const QString name = v.toString().trimmed();
    int i = name.isEmpty() ? -1 : c->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0 && !name.isEmpty()) {
        c->addItem(name);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

inline QVariant nameFromCombo(QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }

// The binding of a name chooser: the chosen text is the stored value.
inline Binder::Field nameList() { return {nameFromCombo, nameToCombo}; }

// The binding of a drop-down whose value is a record code kept in `*code` (the items carry
// the codes): a stored code that the list no longer offers shows no name but is saved again
// as stored; 0 is none (an empty value, so that a required code is missing).
inline Binder::Field codeList(qint64* code) {
    return {[code](QWidget*) { return *code == 0 ? QVariant(QString()) : QVariant(*code); },
            [code](QWidget* w, const QVariant& v) {
                auto* c = static_cast<QComboBox*>(w);
                *code = v.toLongLong();
                c->setCurrentIndex(*code == 0 ? -1 : c->findData(*code));
            }};
}

// `column` shown and chosen in `c` as a code list, the user's choice kept in `*code`.
inline void bindCode(Binder& fields, const QString& column, QComboBox* c, qint64* code) {
    QObject::connect(c, qOverload<int>(&QComboBox::activated), c,
                     [c, code](int i) { *code = i < 0 ? 0 : c->itemData(i).toLongLong(); });
    fields.bind(column, c, codeList(code));
}

} // namespace velmor
