// What a user types is what the screens take, on every screen the registry knows: a screen
// added later is covered without a test of its own.
#include "core/clock.h"
#include "core/globals.h"
#include "support/fixture.h"
#include "ui/documentform.h"
#include "ui/linemodel.h"
#include "ui/masterform.h"
#include "ui/recordlink.h"
#include "ui/screenregistry.h"
#include "ui/settingsform.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <iostream>

using namespace velmor;

namespace {

// What a run leaves: the value of what was typed into, and the questions asked, in order (a
// look-up's question before the command's own).
struct Seen {
    QString value;
    QStringList questions;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << '"' << s.value.toStdString() << "\" after {"
             << s.questions.join(" | ").toStdString() << "}";
}

// Brings forward the pages that hold `w`, with a click on their tabs.
void bringForward(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->currentWidget() == p) continue;
        const int i = tabs->indexOf(p);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          tabs->tabBar()->tabRect(i).center());
    }
}

// The tab widget around `w`, or the screen's first one, with a page to go to.
QTabWidget* tabsAround(QWidget* screen, QWidget* w) {
    for (QWidget* p = w; p && p != screen; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p); t && t->count() > 1) return t;
    for (auto* t : screen->findChildren<QTabWidget*>())
        if (t->count() > 1 && t->isVisible()) return t;
    return nullptr;
}

// What a user types into a cell of that kind, or into a box that shows that text.
QString valueFor(const QAbstractItemView* view, int column, const QString& shown) {
    if (const auto* m = qobject_cast<const LineModel*>(view->model())) {
        switch (m->columns()[column].kind) {
        case LineModel::Column::Kind::Date: return "07/03/2024";
        case LineModel::Column::Kind::Amount: return "7,25";
        default: return "7";
        }
    }
    static const QRegularExpression day("^\\d\\d/\\d\\d/\\d{4}$");
    return day.match(shown).hasMatch() ? "07/03/2024" : "7";
}

// The screen being swept: made to type anew before each run, then typed into and acted on.
class Sweep {
public:
    Sweep(QDialog* s, Msg::Script* msgs) : s_(s), msgs_(msgs) {}

    QToolButton* button(const char* name) const { return s_->findChild<QToolButton*>(name); }
    bool enabled(const char* name) const {
        QToolButton* b = button(name);
        return b && b->isEnabled() && b->isVisible();
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    bool open() const { return s_->isVisible(); }

    // A new record or document, or the shown one changed; false when the screen has none.
    bool enter() const {
        if (!open()) return false;
        if (enabled("cmdCancelar")) click("cmdCancelar");
        if (enabled("cmdNuevo"))
            click("cmdNuevo");
        else if (enabled("cmdModificar"))
            click("cmdModificar");
        return open() && enabled("cmdAceptar");
    }

    // The grids that take typing, each given a line to type into.
    QList<QAbstractItemView*> grids() const {
        QList<QAbstractItemView*> out;
        for (auto* v : s_->findChildren<QAbstractItemView*>()) {
            if (!v->model() || v->editTriggers() == QAbstractItemView::NoEditTriggers) continue;
            if (qobject_cast<QComboBox*>(v->parentWidget())) continue;
            out << v;
        }
        return out;
    }
    // The grid has a line: a line grid takes a blank one; another grid is given one by the
    // "Nuevo ..." button that stands beside it.
    bool lined(QAbstractItemView* v) const {
        if (v->model()->rowCount() > 0) return true;
        if (auto* m = qobject_cast<LineModel*>(v->model()))
            m->append(Line{});
        else if (QWidget* around = v->parentWidget())
            for (auto* b : around->findChildren<QToolButton*>())
                if (b->isEnabled() && b->toolTip().startsWith("Nuevo")) {
                    bringForward(b);
                    QTest::mouseClick(b, Qt::LeftButton);
                    break;
                }
        return v->model()->rowCount() > 0;
    }
    // The boxes a user types into while the screen types: shown on some page, not a grid's.
    QList<QLineEdit*> boxes() const {
        QList<QLineEdit*> out;
        for (auto* e : s_->findChildren<QLineEdit*>()) {
            if (!e->isEnabled() || e->isReadOnly() || e->focusPolicy() == Qt::NoFocus) continue;
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()) ||
                qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            bool inGrid = false, hidden = false;
            for (QWidget* p = e; p && p != s_; p = p->parentWidget()) {
                inGrid = inGrid || qobject_cast<QAbstractItemView*>(p);
                const bool page = qobject_cast<QStackedWidget*>(p->parentWidget());
                hidden = hidden || (p->isHidden() && !page);
            }
            if (!inGrid && !hidden) out << e;
        }
        return out;
    }

    // Types `text` into the first line's cell of `column`, not leaving it; false when the
    // cell takes no typing now (or takes a choice, which is handed over as it is made).
    bool typeCell(QAbstractItemView* v, int column, const QString& text) const {
        if (!lined(v)) return false;
        bringForward(v);
        const QModelIndex i = v->model()->index(0, column);
        if (!v->isVisible() || !(i.flags() & Qt::ItemIsEditable)) return false;
        v->setFocus(Qt::MouseFocusReason);
        v->setCurrentIndex(i);
        v->edit(i);
        auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(i));
        if (!editor) {
            if (QWidget* other = v->indexWidget(i)) QTest::keyClick(other, Qt::Key_Escape);
            return false;
        }
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return true;
    }
    bool typeBox(QLineEdit* e, const QString& text) const {
        bringForward(e);
        if (!e->isVisible() || !e->isEnabled() || e->isReadOnly()) return false;
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        return true;
    }

    // One run from a fresh typing state; nothing when the run could not be made.
    std::optional<Seen> run(const std::function<bool()>& type, const std::function<void()>& act,
                            const std::function<QString()>& read) const {
        if (!enter()) return std::nullopt;
        msgs_->shown.clear();
        if (!type()) return std::nullopt;
        act();
        QStringList asked;
        for (const Msg::Shown& m : msgs_->shown)
            if (m.kind == Msg::Kind::Question || m.kind == Msg::Kind::WarningQuestion)
                asked << m.text;
        return Seen{read(), asked};
    }

    QDialog* screen() const { return s_; }

private:
    QDialog* s_;
    Msg::Script* msgs_;
};

void leaveBy(Qt::Key key) {
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, key);
}

// Leaves what is being typed without entering anything else (entering a box may run things
// of its own).
void leave() {
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
}

// Each command given with what was typed left first, then not left: the two runs must leave
// the same. "Guardar" always; a click on another page's tab and the window closed as well
// where `every`.
void commands(const Sweep& sw, QWidget* target, const std::function<bool()>& type,
              const std::function<QString()>& read, bool every) {
    QDialog* s = sw.screen();
    const std::pair<const char*, std::function<void()>> all[] = {
        {"Guardar", [&] { sw.click("cmdAceptar"); }},
        {"a tab",
         [&] {
             if (QTabWidget* t = tabsAround(s, target))
                 QTest::mouseClick(t->tabBar(), Qt::LeftButton, Qt::NoModifier,
                                   t->tabBar()->tabRect(t->currentIndex() == 0 ? 1 : 0).center());
         }},
        {"the window closed", [s] { s->close(); }}};
    for (const auto& [what, act] : all) {
        if (!every && QString(what) != "Guardar") continue;
        SCOPED_TRACE(what);
        const auto left = sw.run(
            type,
            [&] {
                leave();
                act();
            },
            read);
        const auto notLeft = sw.run(type, act, read);
        if (left && notLeft) {
            EXPECT_EQ(*notLeft, *left);
        }
    }
}

// The boxes of the record, the settings row or the document header that a screen shows.
const Binder* boxesOf(QDialog* s) {
    if (auto* m = qobject_cast<MasterForm*>(s)) return &m->boxes();
    if (auto* f = qobject_cast<SettingsForm*>(s)) return &f->boxes();
    if (auto* d = qobject_cast<DocumentForm*>(s)) return &d->boxes();
    return nullptr;
}

QString digits(const QString& text) {
    static const QRegularExpression other("[^0-9]");
    return QString(text).remove(other);
}

} // namespace

class EveryScreenTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", Clock::today().year());
    }

    // Opens each registered screen for maintenance and runs `step` on it once it is up; the
    // screens a command opens meanwhile (pickers, the date picker, notices) are closed at once.
    void everyScreen(const std::function<void(const QString&, QDialog*)>& step) {
        for (const QString& name : Screens::names()) {
            SCOPED_TRACE(name.toStdString());
            QPointer<QDialog> top;
            QTimer strays;
            strays.setInterval(20);
            QObject::connect(&strays, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w);
                        d && d != top && d->isVisible() && d->isModal())
                        d->reject();
            });
            QTimer::singleShot(0, [&] {
                top = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!top) return;
                top->activateWindow();
                if (QTest::qWaitForWindowActive(top)) {
                    strays.start();
                    step(name, top);
                    strays.stop();
                }
                if (top) top->done(0);
            });
            Screens::call(name, nullptr, Screens::Call());
            test::settle();
        }
    }
};

// In every grid and box of every screen, a value typed and not left is taken by a command as
// if the user had left it first: "Guardar" clicked with the mouse, a click on another page's
// tab, the window closed (for the grids and the look-up boxes). Each grid cell takes what is
// typed alike when it is left by Tab and by Return, at once.
TEST_F(EveryScreenTest, ACommandTakesWhatIsTypedAsLeavingItWould) {
    int screens = 0, cells = 0, taken = 0, boxes = 0, lookUps = 0;
    const bool tell = qEnvironmentVariableIsSet("VELMOR_SWEEP");
    everyScreen([&](const QString& name, QDialog* s) {
        Sweep sw(s, msgs.get());
        if (!sw.button("cmdAceptar") || !sw.enter()) return;
        ++screens;
        for (QAbstractItemView* v : sw.grids()) {
            for (int c = 0; c < v->model()->columnCount() && sw.open(); ++c) {
                SCOPED_TRACE(
                    QStringLiteral("%1, column %2").arg(v->objectName()).arg(c).toStdString());
                QString text;
                const auto type = [&] {
                    if (!sw.lined(v)) return false;
                    text = valueFor(v, c, v->model()->index(0, c).data().toString());
                    return sw.typeCell(v, c, text);
                };
                const auto read = [&] {
                    return v->model()->rowCount() ? v->model()->index(0, c).data().toString()
                                                  : QString();
                };
                const auto before = sw.run(
                    type, [] {}, [] { return QString(); });
                if (!before) continue; // no typing in this column
                ++cells;
                const auto byTab = sw.run(
                    type, [] { leaveBy(Qt::Key_Tab); }, read);
                const auto byReturn = sw.run(
                    type, [] { leaveBy(Qt::Key_Return); }, read);
                ASSERT_TRUE(byTab && byReturn);
                EXPECT_EQ(*byReturn, *byTab);
                if (byTab->value.contains(text.left(1))) ++taken;
                commands(sw, v, type, read, true);
            }
        }
        for (QLineEdit* e : sw.boxes()) {
            if (!sw.open()) break;
            SCOPED_TRACE(e->objectName().toStdString());
            const QString text = e->inputMask().startsWith("99/99/9999") ? "07032024" : "7";
            const auto type = [&] { return sw.typeBox(e, text); };
            const auto read = [&] { return e->text(); };
            auto* link = qobject_cast<RecordLink*>(e->parentWidget());
            const bool lookUp = link && link->keyBox() == e;
            ++boxes;
            lookUps += lookUp;
            if (tell)
                std::cout << "  " << e->objectName().toStdString() << (lookUp ? " (look-up)" : "")
                          << "\n";
            commands(sw, e, type, read, lookUp);
        }
        if (tell) std::cout << name.toStdString() << " swept\n";
    });
    std::cout << screens << " screens, " << cells << " grid cells (" << taken
              << " taking the value), " << boxes << " boxes (" << lookUps << " look-ups)\n";
    EXPECT_GT(screens, 20);
    EXPECT_GT(taken, 20);
}

// Every bound box of every screen shows the whole of a stored value past what the box takes
// for typing (its length, its digits, its range), and gives it back as stored while the user
// has not changed it, so that a save of a change elsewhere writes it back untouched; what the
// box takes for typing stays as it was.
TEST_F(EveryScreenTest, ABoxShowsTheWholeStoredValueAndGivesItBackUntouched) {
    int boxes = 0;
    everyScreen([&](const QString& name, QDialog* s) {
        const Binder* b = boxesOf(s);
        if (!b) return;
        if (qEnvironmentVariableIsSet("VELMOR_SWEEP")) std::cout << name.toStdString() << "\n";
        for (const QString& column : b->columns()) {
            QWidget* w = b->widget(column);
            auto* line = qobject_cast<QLineEdit*>(w);
            auto* spin = qobject_cast<QSpinBox*>(w);
            if (!(line && line->inputMask().isEmpty()) && !spin) continue;
            SCOPED_TRACE((column + " in " + w->objectName()).toStdString());
            const int room = line ? line->maxLength() : spin->maximum();
            // A day, a number or a text: what the box shows of a stored day tells.
            b->show({{column, "2024-03-07"}});
            if (line && line->text() == "07/03/2024") continue; // no day is longer
            const bool number = spin || b->value(column).typeId() != QMetaType::QString;
            QList<QVariant> stored;
            if (spin) {
                if (room > 100000) continue;
                stored = {qlonglong(room) * 10 + 7};
            } else if (number) {
                const qlonglong past = qlonglong(std::pow(10.0, std::min(room, 12) + 1)) + 7;
                stored = {past, -past};
            } else {
                if (room > 1000) continue; // a text box without a limit
                stored = {QString(room + 5, u'W')};
            }
            ++boxes;
            if (qEnvironmentVariableIsSet("VELMOR_SWEEP"))
                std::cout << "  " << w->objectName().toStdString() << " " << room
                          << (number ? " number" : " text") << "\n";
            for (const QVariant& v : stored) {
                b->show({{column, v}});
                if (spin)
                    EXPECT_EQ(spin->value(), v.toLongLong());
                else if (number)
                    EXPECT_TRUE(digits(line->text()) == QString::number(std::abs(v.toLongLong())) &&
                                line->text().startsWith('-') == (v.toLongLong() < 0))
                        << line->text().toStdString() << " for " << v.toLongLong();
                else // whole, as the box shows it (an account name is stored scrambled)
                    EXPECT_EQ(line->text().size(), v.toString().size())
                        << line->text().toStdString();
                EXPECT_EQ(b->gather().value(column), v);
            }
            b->show({});
            EXPECT_EQ(line ? line->maxLength() : spin->maximum(), room);
        }
    });
    std::cout << boxes << " bound boxes\n";
    EXPECT_GT(boxes, 50);
}
