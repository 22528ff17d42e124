// What every screen of the registry shares, checked on each screen in each mode it opens in.
#include "support/fixture.h"
#include "support/screentour.h"
#include "ui/appstyle.h"
#include "ui/documentform.h"
#include "ui/linegrid.h"
#include "ui/simplelistform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

using namespace velmor;
using namespace velmor::test;

class EveryScreen : public DataFolderTest {};

namespace {

// Where each shown button and box of the screen stands (a box with its width), and the
// screen's size.
struct Placing {
    QSize size;
    QHash<QString, QString> places; // "x,y" in the screen, by button or box
};

Placing placing(QDialog* d) {
    QCoreApplication::sendPostedEvents(); // the layouts of what was shown or hidden
    Placing p{d->size(), {}};
    const auto at = [d](QWidget* w) {
        const QPoint o = w->mapTo(d, QPoint(0, 0));
        return QStringLiteral("%1,%2").arg(o.x()).arg(o.y());
    };
    // The tabs of the pages are clicked as the buttons are.
    for (QTabBar* t : d->findChildren<QTabBar*>())
        if (t->isVisibleTo(d)) p.places.insert("tabs of " + t->parentWidget()->objectName(), at(t));
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(d) && !b->objectName().isEmpty())
            p.places.insert(b->objectName(), at(b));
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
        if (!w->isVisibleTo(d) || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        p.places.insert("box " + w->objectName(),
                        at(w) + QStringLiteral(" %1 wide").arg(w->width()));
    }
    return p;
}

// `count` delivery notes and as many purchase orders of the working year, each with its
// amounts, for the period screens to list.
void documentsOfTheYear(QSqlDatabase db, int count) {
    for (int i = 1; i <= count; ++i) {
        insertRow(db, "albaran",
                  {{"cod_alb", i},
                   {"albaran", i},
                   {"fecha", "2026-03-01"},
                   {"coste", 1000},
                   {"total", 250000},
                   {"fpago", "CONTADO"},
                   {"estado", "PENDIENTE"}});
        insertRow(db, "pedido",
                  {{"cod_pedido", i},
                   {"fecha", "2026-03-01"},
                   {"base", 1000},
                   {"iva", 210},
                   {"total", 1210},
                   {"fpago", "CONTADO"}});
    }
}

} // namespace

// The buttons and boxes of a screen keep their place, and the screen its size, in every
// state: nothing moves under the mouse when a search, a new record or an edit begins or ends.
TEST_F(EveryScreen, KeepsItsButtonsAndBoxesInPlaceInEveryState) {
    forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
        const Placing first = placing(d);
        for (const auto& [what, act] : screenStates(d)) {
            act();
            if (!d->isVisible()) return; // closed by the command (a show-one screen)
            const Placing now = placing(d);
            const std::string where = (screenAndMode(name, mode) + " after " + what).toStdString();
            EXPECT_EQ(now.size.height(), first.size.height()) << where;
            EXPECT_EQ(now.size.width(), first.size.width()) << where;
            for (auto it = now.places.begin(); it != now.places.end(); ++it) {
                if (!first.places.contains(it.key())) continue;
                EXPECT_EQ(it.value().toStdString(), first.places.value(it.key()).toStdString())
                    << where << ": " << it.key().toStdString();
            }
        }
    });
}

// Every drop-down of a screen opens at its box, in each mode the screen opens in and in each
// state its buttons lead to (the search's drop-downs after "Buscar"), not at a corner of the
// display, away from the box it belongs to.
TEST_F(EveryScreen, OpensEachDropDownAtItsBox) {
    forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
        auto check = [&](const char* when) {
            QCoreApplication::sendPostedEvents();
            for (QComboBox* c : d->findChildren<QComboBox*>()) {
                if (!c->isVisibleTo(d) || !c->isEnabled() || c->count() == 0) continue;
                EXPECT_TRUE(opensAtItsBox(c)) << screenAndMode(name, mode).toStdString() << " "
                                              << when << ": " << c->objectName().toStdString();
            }
        };
        check("opened");
        for (const auto& [what, act] : screenStates(d)) {
            act();
            if (!d->isVisible()) return;
            check(what);
            // The search of a document: the state chosen, then the key's drop-down.
            if (auto* f = qobject_cast<DocumentForm*>(d);
                f && f->state() == DocumentForm::State::Searching) {
                f->chooseState(0);
                check("the state chosen");
            }
        }
    });
}

// Every simple list shows every row again after "Guardar", the first one current, whichever
// row was saved: a new row or a changed one.
TEST_F(EveryScreen, SimpleListShowsTheFirstRowCurrentAfterASave) {
    insertRow(db(), "tipop", {{"tipo", "MOTOR"}}); // a type for the short descriptions
    QStringList lists;
    forEachScreen([&](const QString& name, Screens::Mode, QDialog* d) {
        auto* f = qobject_cast<SimpleListForm*>(d);
        if (!f) return;
        lists << name;
        auto save = [&](const QString& text) {
            if (d->findChild<QComboBox*>("cboTipo")) drive(d).chooseAt("cboTipo", 0);
            drive(d).type("txtNombre", text);
            drive(d).click("cmdAceptar");
        };
        struct Step {
            const char* what;
            std::function<void()> act;
        };
        const Step steps[] = {{"a new row",
                               [&] {
                                   drive(d).click("cmdNuevo");
                                   save("ZZ UNO");
                                   drive(d).click("cmdNuevo");
                                   save("ZZ DOS");
                               }},
                              {"a changed row", [&] {
                                   f->clickRow(f->names().size() - 1);
                                   drive(d).click("cmdModificar");
                                   save("ZZ TRES");
                               }}};
        for (const Step& s : steps) {
            s.act();
            const std::string where = name.toStdString() + " after saving " + s.what;
            ASSERT_FALSE(f->editing()) << where;
            EXPECT_GE(f->names().size(), 2) << where;
            EXPECT_EQ(f->currentRow(), 0) << where;
            EXPECT_EQ(drive(d).text("txtNombre"), f->names().value(0)) << where;
        }
    });
    EXPECT_TRUE(lists.contains("frmtipro") && lists.contains("frmtipo") &&
                lists.contains("frmcorta"))
        << lists.join(' ').toStdString();
}

namespace {
// The contrast of the darkest against the lightest colour of the left part of a widget's
// picture (where a box shows its text).
double textContrast(QWidget* w) {
    const QImage img = w->grab().toImage();
    QColor dark(Qt::white), light(Qt::black);
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 4; x < img.width() * 2 / 3; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.lightness() < dark.lightness()) dark = c;
            if (c.lightness() > light.lightness()) light = c;
        }
    return AppStyle::contrast(dark, light);
}
} // namespace

// A read-only drop-down reads as well as a read-only text box: its text as dark on its ground.
TEST_F(EveryScreen, ReadOnlyDropDownsReadAsReadOnlyBoxes) {
    int seen = 0;
    forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
        for (QComboBox* c : d->findChildren<QComboBox*>()) {
            if (!c->isVisibleTo(d) || c->isEnabled() || c->currentText().trimmed().isEmpty())
                continue;
            ++seen;
            EXPECT_GE(textContrast(c), 7.0)
                << screenAndMode(name, mode).toStdString() << ": " << c->objectName().toStdString();
        }
    });
    EXPECT_GT(seen, 0);
    // The read-only text box it is measured against.
    QLineEdit box("2026");
    box.setReadOnly(true);
    box.resize(120, 24);
    EXPECT_GE(textContrast(&box), 7.0);
}

// A read-only box shows the start of its text, on every screen: a name longer than its box
// reads "CLIENTE DE CON…", not "…IENTE DE CONTADO".
TEST_F(EveryScreen, ReadOnlyBoxesShowTheStartOfTheirText) {
    int seen = 0;
    forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            // A masked box (a date) holds a text of its own length, which it shows whole.
            if (!e->isVisibleTo(d) || !e->isReadOnly() || !e->inputMask().isEmpty()) continue;
            ++seen;
            // Shown, then shown again (a found document, then its row clicked).
            e->setText(QString("CLIENTE DE CONTADO ").repeated(8));
            e->setText(QString("CLIENTE DE CONTADO ").repeated(8));
            EXPECT_EQ(e->cursorPosition(), 0)
                << screenAndMode(name, mode).toStdString() << ": " << e->objectName().toStdString();
        }
    });
    EXPECT_GT(seen, 0);
    // A box that becomes read-only after typing shows its start too.
    QLineEdit box;
    box.show();
    box.setText(QString("PASTILLAS DE FRENO ").repeated(4));
    box.setReadOnly(true);
    EXPECT_EQ(box.cursorPosition(), 0);
}

// No column of a line grid is cut while another one has room it does not need: a line of long
// texts in every grid of every screen, on its page.
TEST_F(EveryScreen, LineGridsCutNoColumnWhileRoomIsLeft) {
    int grids = 0;
    forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
        for (LineGrid* g : d->findChildren<LineGrid*>()) {
            // Its page forward, as a click on its tab does.
            for (QWidget* p = g; p; p = p->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(
                        p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
            if (!g->isVisibleTo(d)) continue;
            ++grids;
            Document doc;
            Line line;
            for (const LineModel::Column& c : g->lines()->columns())
                line.fields.insert(c.field, c.kind == LineModel::Column::Kind::Text
                                                ? QVariant("PASTILLAS DE FRENO DELANTERAS")
                                                : QVariant(1250));
            doc.of(g->lines()->lineKind().name) << line;
            g->lines()->setDocument(&doc);
            QCoreApplication::sendPostedEvents();
            g->fitColumns();
            QStringList cut, slack, amountsCut, textsWider;
            const auto& cols = g->lines()->columns();
            for (int i = 0; i < cols.size(); ++i) {
                if (g->isColumnHidden(i)) continue;
                const bool text = cols[i].kind == LineModel::Column::Kind::Text;
                const int need = std::max(g->horizontalHeader()->sectionSizeHint(i),
                                          static_cast<QAbstractItemView*>(g)->sizeHintForColumn(i));
                if (g->columnWidth(i) < need) cut << cols[i].caption;
                if (g->columnWidth(i) > need + 1) slack << cols[i].caption;
                if (!text && g->columnWidth(i) < need) amountsCut << cols[i].caption;
                if (text && g->columnWidth(i) > g->horizontalHeader()->sectionSizeHint(i) + 1)
                    textsWider << cols[i].caption;
            }
            // An amount is cut only once every text is down to its caption.
            if (!amountsCut.isEmpty()) {
                EXPECT_TRUE(textsWider.isEmpty())
                    << screenAndMode(name, mode).toStdString() << " "
                    << g->objectName().toStdString() << ": cut "
                    << amountsCut.join(", ").toStdString() << " while "
                    << textsWider.join(", ").toStdString() << " are wider than their captions";
            }
            if (!cut.isEmpty()) {
                EXPECT_TRUE(slack.isEmpty())
                    << screenAndMode(name, mode).toStdString() << " "
                    << g->objectName().toStdString() << ": cut " << cut.join(", ").toStdString()
                    << " while " << slack.join(", ").toStdString() << " have room";
            }
            g->lines()->setDocument(nullptr);
        }
    });
    EXPECT_GT(grids, 0);
}

// Every amount a list shows stands at the right of its cell, as in every grid: the lists of
// the period screens (profit and expenses) with a document of the year in each.
TEST_F(EveryScreen, ListsShowAmountsAtTheRight) {
    documentsOfTheYear(db(), 1);
    int amounts = 0;
    const QRegularExpression money("^-?[0-9.]+,[0-9]{2} €$");
    forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
        if (auto* b = d->findChild<QAbstractButton*>("cmdAnual")) b->click(); // a period shown
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* m = v->model();
            if (!m || !v->isVisibleTo(d)) continue;
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    if (!money.match(i.data().toString()).hasMatch()) continue;
                    ++amounts;
                    EXPECT_TRUE(Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()) &
                                Qt::AlignRight)
                        << screenAndMode(name, mode).toStdString() << ": "
                        << m->headerData(c, Qt::Horizontal).toString().toStdString();
                }
        }
    });
    EXPECT_GE(amounts, 3);
}

// No list of any screen scrolls sideways while it is as wide as its screen makes it: the
// declared column widths give way to the last column's caption, also beside the scroll bar of
// a full list (the period screens showing a year of documents).
TEST_F(EveryScreen, ListsScrollNoWaySideways) {
    documentsOfTheYear(db(), 40);
    int lists = 0, full = 0;
    forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
        if (auto* b = d->findChild<QAbstractButton*>("cmdAnual")) b->click(); // a year shown
        QCoreApplication::processEvents(); // the lists laid out, their scroll bars set
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
            if (!v->isVisibleTo(d) || qobject_cast<QComboBox*>(v->parentWidget())) continue;
            ++lists;
            if (v->verticalScrollBar()->maximum() > 0) ++full;
            EXPECT_EQ(v->horizontalScrollBar()->maximum(), 0)
                << screenAndMode(name, mode).toStdString() << " " << v->objectName().toStdString()
                << " scrolls sideways by " << v->horizontalScrollBar()->maximum() << " px";
        }
    });
    EXPECT_GT(lists, 30);
    EXPECT_GE(full, 2);
}
