/*
 * Turns a table of box descriptions into widgets in a grid. For each box, build() makes the widget
 * by its kind, places it with its caption, binds it as its access asks and files it under its name
 * for Built::get(); the picture buttons come after. Table order is binding order, so it decides
 * which typed box gets the first focus.
 */
#include "ui/boxtable.h"

#include "ui/formfields.h"
#include "ui/screen.h"
#include "ui/upperlineedit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace velmor {

namespace {

using Box = BoxTable::Box;

QLineEdit* textBox(QWidget* parent, const Box& b) {
    const int length = b.length > 0 ? b.length : b.kind == Box::Date ? 10 : 240;
    QLineEdit* e = nullptr;
    if (b.more.plain) {
        e = new QLineEdit(parent);
        if (b.length > 0) e->setMaxLength(b.length);
    } else {
        const bool upper = b.kind == Box::Upper || b.kind == Box::Digits || b.kind == Box::Number;
        e = new UpperLineEdit(parent, length, upper);
    }
    const bool typed = b.access != Box::Shown && b.access != Box::Linked;
    if (b.kind == Box::Digits || (b.kind == Box::Number && typed)) digitsOnly(e, length);
    if (!b.more.mask.isEmpty()) e->setInputMask(b.more.mask);
    if (!b.more.pattern.isEmpty())
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(b.more.pattern), e));
    // A Linked box is not bound to the Binder, whose setEditing() would otherwise see to this, so
    // it is made read-only here.
    if (!typed) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QWidget* widgetOf(QWidget* parent, const Box& b) {
    switch (b.kind) {
    case Box::Names:
    case Box::Choice:
    case Box::Code: {
        auto* c = new QComboBox(parent);
        c->addItems(b.more.items);
        // addItems selects the first item of an empty list; a Free box keeps that choice, as no
        // Binder sets its value.
        if (b.access != Box::Free) c->setCurrentIndex(-1); // until the Binder shows a value
        return c;
    }
    case Box::Check: return new QCheckBox(b.caption, parent);
    case Box::Caption: return new QLabel(b.caption, parent);
    default: return textBox(parent, b);
    }
}

Binder::Field fieldOf(const Box& b) {
    // Either half set here replaces the kind's field whole: a half left empty then falls to the
    // Binder's default for the widget, not to the kind's.
    if (b.more.field.get || b.more.field.set) return b.more.field;
    switch (b.kind) {
    case Box::Number: return Binder::number();
    case Box::Date: return Binder::date();
    case Box::Amount: return Binder::decimal(2);
    case Box::Names: return nameList();
    default: return {};
    }
}

void bindBox(Binder& binder, const Box& b, QWidget* w) {
    switch (b.access) {
    case Box::Typed:
    case Box::Shown:
        Q_ASSERT(!b.column.isEmpty());
        if (b.kind == Box::Code && b.access == Box::Typed)
            bindCode(binder, b.column, static_cast<QComboBox*>(w), b.more.code);
        else
            binder.bind(b.column, w, fieldOf(b),
                        b.access == Box::Shown ? Binder::Shown : Binder::Typed);
        break;
    case Box::Input: binder.input(w); break;
    case Box::Linked:
    case Box::Free: break;
    }
}

} // namespace

// A bare grid belongs to no widget until it is added to a layout, here or through grid().
void BoxTable::Built::addTo(QBoxLayout* into, int stretch) const {
    if (frame_)
        into->addWidget(frame_, stretch);
    else
        into->addLayout(grid_, stretch);
}

BoxTable::Built BoxTable::build(QWidget* parent, Binder& binder) const {
    Built built;
    QWidget* owner = parent;
    if (framed) {
        built.frame_ = new QGroupBox(title, parent);
        built.grid_ = new QGridLayout(built.frame_);
        owner = built.frame_;
    } else {
        built.grid_ = new QGridLayout;
    }
    QGridLayout* g = built.grid_;
    for (const Box& b : boxes) {
        QWidget* w = widgetOf(owner, b);
        w->setObjectName(b.name);
        if (b.width.min > 0) w->setMinimumWidth(b.width.min);
        if (b.width.max > 0) w->setMaximumWidth(b.width.max);
        const Cell& c = b.at;
        if (b.kind == Box::Caption) {
            g->addWidget(w, c.row, c.column, c.rows, c.columns, Qt::AlignRight);
        } else {
            if (!b.caption.isEmpty() && b.kind != Box::Check) {
                auto* l = new QLabel(b.caption, owner);
                l->setBuddy(w);
                // The caption takes the cell to the left, so a captioned box needs column 1 or
                // more: a box at {0, 3} has its label at row 0, column 2.
                g->addWidget(l, c.row, c.column - 1, Qt::AlignRight);
            }
            g->addWidget(w, c.row, c.column, c.rows, c.columns);
        }
        bindBox(binder, b, w);
        // The cast is not checked: Linked is for the kinds that textBox() makes.
        if (b.access == Box::Linked) built.linked_.append({b.column, static_cast<QLineEdit*>(w)});
        // Names must differ within a table, or the later widget hides the earlier one from get().
        built.widgets_.insert(b.name, w);
    }
    for (const Button& b : buttons) {
        QToolButton* t = pictureButton(owner, b.name, b.tooltip, b.icon, b.size);
        g->addWidget(t, b.at.row, b.at.column, b.at.rows, b.at.columns);
        // Buttons go to editOnly(), not input(), so focusFirst() does not stop at them.
        binder.editOnly(t);
        built.widgets_.insert(b.name, t);
    }
    for (int column : stretch)
        g->setColumnStretch(column, 1);
    return built;
}

} // namespace velmor
