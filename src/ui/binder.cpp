/*
 * Moves a record between its stored columns and the widgets that show it. show() and setValue()
 * pass through put(), which fills a widget and notes both the value given and what the widget
 * reads back; gather() uses the pair, through take(), to tell a user's change from a value the
 * widget shows differently. Entries stay in binding order, which focusFirst() and the date check
 * of validate() follow. validate() belongs before gather(), since a typed date that is no day
 * reads as an empty text.
 */
#include "ui/binder.h"

#include "core/decimal.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <climits>

namespace velmor {

const QString invalidDateText =
    QStringLiteral("La fecha introducida no es válida. Introdúzcala como día/mes/año.");

namespace {

QVariant defaultGet(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An item that carries data gives that data, another its text, so a list of codes yields
        // the code.
        if (c->currentIndex() >= 0 && c->itemData(c->currentIndex()).isValid())
            return c->currentData();
        return c->currentText();
    }
    if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? 1 : 0;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
    return {};
}

void defaultSet(QWidget* w, const QVariant& v) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        showText(e, v.isValid() ? v.toString() : QString());
        e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        int i = -1;
        if (v.isValid()) {
            i = c->findData(v);
            // A list without item data is matched by its whole text, capitals included. A value
            // found neither way selects nothing, or becomes the text of an editable list.
            if (i < 0) i = c->findText(v.toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        }
        if (i < 0 && c->isEditable())
            c->setEditText(v.toString());
        else
            c->setCurrentIndex(i);
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        b->setChecked(v.toInt() != 0);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(v.toString());
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(v.toString());
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(v.toInt());
    }
}

void setTypable(QWidget* w, bool on) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Read-only rather than disabled, so the text stays legible.
        e->setReadOnly(!on);
        e->setEnabled(true);
        // A click can still enter a read-only box, but Tab passes over it.
        e->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        return;
    }
    w->setEnabled(on);
}

bool isDateBox(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    // Only the start is compared, because a mask may end in its blank character, as in
    // "99/99/9999;_".
    return e && e->inputMask().startsWith(QStringLiteral("99/99/9999"));
}

} // namespace

void showText(QLineEdit* box, const QString& text) {
    // Typing sets the modified mark and setText clears it, so a box typed back to the same text is
    // set again too.
    if (box->isModified() || box->text() != text)
        box->setText(text);
    else
        box->end(false); // where setting the text leaves the cursor, nothing selected
}

Binder::Field Binder::date() {
    return {[](QWidget* w) -> QVariant {
                const QString t = qobject_cast<QLineEdit*>(w)->text().trimmed();
                const QDate d = QDate::fromString(t, "dd/MM/yyyy");
                return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("");
            },
            [](QWidget* w, const QVariant& v) {
                const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
                showText(qobject_cast<QLineEdit*>(w),
                         d.isValid() ? d.toString("dd/MM/yyyy") : QString());
            }};
}

Binder::Field Binder::number() {
    return {[](QWidget* w) -> QVariant {
                // A blank box reads as 0, the counterpart of the setter, which shows 0 as blank.
                return qobject_cast<QLineEdit*>(w)->text().trimmed().toLongLong();
            },
            [](QWidget* w, const QVariant& v) {
                const qint64 n = v.toLongLong();
                showText(qobject_cast<QLineEdit*>(w), n == 0 ? QString() : QString::number(n));
            }};
}

Binder::Field Binder::decimal(int scale) {
    return {[scale](QWidget* w) -> QVariant {
                QString t = qobject_cast<QLineEdit*>(w)->text().trimmed();
                // The point counts as a decimal sign, not a thousands sign: at scale 2, "21.50"
                // becomes "21,50" and is stored as 2150. Text that cannot be parsed gives 0.
                t.replace(u'.', u',');
                const auto d = Decimal::parse(t);
                return d ? d->toStored(scale) : qint64(0);
            },
            [scale](QWidget* w, const QVariant& v) {
                showText(qobject_cast<QLineEdit*>(w),
                         Decimal::fromStored(v.toLongLong(), scale).toString(scale, false));
            }};
}

void Binder::bind(const QString& column, QWidget* w, Field f, Access a) {
    // Each half falls back by itself, so a Field with only a getter still shows by the widget's
    // kind.
    entries_.append(
        {column, w, a, f.get ? f.get : Getter(defaultGet), f.set ? f.set : Setter(defaultSet)});
}

void Binder::input(QWidget* w) { entries_.append({QString(), w, Typed, {}, {}}); }

void Binder::editOnly(QWidget* w) { editOnly_.append(w); }

void Binder::require(const QString& column, const QString& message) {
    required_.append({column, nullptr, {}, message});
}

void Binder::require(QWidget* focus, std::function<bool()> filled, const QString& message) {
    required_.append({QString(), focus, std::move(filled), message});
}

QWidget* Binder::widget(const QString& column) const {
    for (const auto& e : entries_)
        if (!column.isEmpty() && e.column == column) return e.widget;
    return nullptr;
}

QStringList Binder::columns() const {
    QStringList out;
    for (const auto& e : entries_)
        if (!e.column.isEmpty()) out << e.column;
    return out;
}

QVariant Binder::value(const QString& column) const {
    // An input has an empty column and an empty getter; the test keeps an empty name from matching
    // it, since calling that getter would throw.
    for (const auto& e : entries_)
        if (!column.isEmpty() && e.column == column) return e.get(e.widget);
    return {};
}

void Binder::setValue(const QString& column, const QVariant& v) const {
    for (const auto& e : entries_)
        if (!column.isEmpty() && e.column == column) put(e, v, true);
}

void Binder::show(const Row& r) const {
    for (const auto& e : entries_)
        if (!e.column.isEmpty()) put(e, r.value(e.column), r.contains(e.column));
}

void Binder::put(const Entry& e, const QVariant& v, bool given) const {
    // The limits are for typing: while the value is set they make room for it, and then
    // they are as declared again, or as wide as what the box shows.
    auto* box = qobject_cast<QLineEdit*>(e.widget);
    auto* spin = qobject_cast<QSpinBox*>(e.widget);
    // Taken once, before the first widening, or a widened limit would later pass for the declared
    // one. A limit the screen sets after that is replaced at the next value.
    if (!e.limitsKept) {
        e.limitsKept = true;
        if (box) e.maxLength = box->maxLength();
        if (spin) {
            e.minimum = spin->minimum();
            e.maximum = spin->maximum();
        }
    }
    if (box) {
        // Setting a limit, even the one it has, sets the box's text again: only a change is set.
        constexpr int unlimited = 32767;
        if (box->maxLength() != unlimited) box->setMaxLength(unlimited);
        e.set(e.widget, v);
        // With a declared limit of 3, "12345" raises it to 5, and a following "7" brings it back
        // to 3.
        const int limit = std::max<int>(e.maxLength, box->text().size());
        if (box->maxLength() != limit) {
            const int pos = box->cursorPosition(); // setting the limit puts the cursor at the end
            box->setMaxLength(limit);
            box->setCursorPosition(pos);
        }
    } else if (spin) {
        bool number = false;
        const qint64 n = v.toLongLong(&number);
        const int shown = int(std::clamp<qint64>(n, INT_MIN, INT_MAX));
        // Widened before the value is set, because setValue clamps to the range: in 0 to 999, 1500
        // makes the top 1500, and a following 20 restores 999.
        spin->setRange(number ? std::min(e.minimum, shown) : e.minimum,
                       number ? std::max(e.maximum, shown) : e.maximum);
        e.set(e.widget, v);
    } else {
        e.set(e.widget, v);
    }
    e.given = v;
    e.holds = given;
    e.readBack = e.get(e.widget);
}

QVariant Binder::take(const Entry& e) const {
    const QVariant now = e.get(e.widget);
    // The same reading as just after the fill means untouched: a null in a number() box reads 0
    // both times, so the null is returned, not 0. For a column the shown row did not contain, the
    // reading itself is returned.
    return e.holds && now == e.readBack ? e.given : now;
}

Row Binder::gather(const QString& except) const {
    Row r;
    for (const auto& e : entries_)
        if (!e.column.isEmpty() && e.column != except) r.insert(e.column, take(e));
    return r;
}

void Binder::setEditing(bool on) const {
    // Shown entries are held read-only or disabled in either state; inputs are stored as Typed and
    // follow `on`.
    for (const auto& e : entries_)
        setTypable(e.widget, on && e.access == Typed);
    for (QWidget* w : editOnly_)
        w->setEnabled(on);
}

bool Binder::validate(QWidget* screen) const {
    for (const auto& r : required_) {
        const bool filled = r.filled ? r.filled() : !value(r.column).toString().trimmed().isEmpty();
        if (filled) continue;
        Msg::info(screen, r.message, 3000);
        if (QWidget* w = r.focus ? r.focus : widget(r.column)) focus(w);
        return false;
    }
    for (const auto& e : entries_) {
        if (e.access != Typed || !isDateBox(e.widget)) continue;
        auto* box = qobject_cast<QLineEdit*>(e.widget);
        // A blank masked box still reads "//", so the slashes are removed before the test. A blank
        // date passes here; only require() can demand one.
        if (QString(box->text()).remove('/').trimmed().isEmpty() ||
            QDate::fromString(box->text(), "dd/MM/yyyy").isValid())
            continue;
        Msg::info(screen, invalidDateText, 3000);
        focus(box);
        return false;
    }
    return true;
}

void Binder::focusFirst(bool enabledOnly) const {
    for (const auto& e : entries_)
        if (e.access == Typed && (!enabledOnly || e.widget->isEnabled())) {
            focus(e.widget);
            return;
        }
}

void Binder::focus(QWidget* w) {
    // A tab page's parent is the stack inside its QTabWidget, so each ancestor placed that way is
    // made current. Going on to the top also opens the outer page when tabs are nested.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(p);
        }
    }
    w->setFocus();
}

} // namespace velmor
