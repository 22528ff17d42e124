#include "support/fixture.h"
#include "ui/linegrid.h"
#include "ui/screen.h"
#include "ui/upperlineedit.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmor;
using velmor::test::ScreenDriver;

namespace {

const LineKind& lineKind() {
    static const LineKind k{"lineas",
                            "lineas",
                            "id",
                            "doc",
                            "borrar",
                            LineKind::Amount::None,
                            {"cantidad", "descuento", "nota"},
                            {}};
    return k;
}

const QString refusedText = QStringLiteral("El Descuento no puede ser superior a 100%");

// A screen with a grid of one line and a box that acts when it is left on its first page, a
// second page, and a command button known by its shortcut (Alt+P), connected straight to its
// button as many screens do. The command, the pages and the closing note what they see of the
// line and of the box; the command then shows the lines again, as a save does.
class Prueba : public Screen {
public:
    Prueba() : Screen(nullptr, "frmprueba") {
        auto* v = new QVBoxLayout(this);
        tabs = new QTabWidget(this);
        tabs->setObjectName("tabPaginas");
        auto* first = new QWidget(tabs);
        auto* fv = new QVBoxLayout(first);
        LineModel::Column dto{"% Dto.", "descuento", LineModel::Column::Kind::Amount, 6};
        dto.allowed = [](const QVariant& t) { return t.toLongLong() <= 10000; };
        dto.refusedText = refusedText;
        grid = new LineGrid(
            first, "grdLineas", lineKind(),
            {LineModel::Column{"Cantidad", "cantidad", LineModel::Column::Kind::Whole, 3}, dto,
             LineModel::Column{"Nota", "nota", LineModel::Column::Kind::Text, 4}});
        doc.of("lineas") << Line{0, {{"cantidad", 1}, {"descuento", 0}, {"nota", ""}}, true};
        grid->lines()->setDocument(&doc);
        grid->lines()->setEditing(true);
        box = new UpperLineEdit(first, 10);
        box->setObjectName("txtCaja");
        connect(box, &UpperLineEdit::focusOut, this, [this] { left = box->text(); });
        fv->addWidget(grid);
        fv->addWidget(box);
        tabs->addTab(first, "Líneas");
        tabs->addTab(new QWidget(tabs), "Otros");
        connect(tabs, &QTabWidget::currentChanged, this, [this] { note("página"); });
        auto* b = pictureButton(this, "cmdProbar", "Probar", "iconos/guardar.png", 32, "&Probar");
        connect(b, &QToolButton::clicked, this, [this] {
            note("orden");
            grid->lines()->setDocument(&doc);
        });
        v->addWidget(tabs);
        v->addWidget(b);
        resize(400, 300);
    }
    ~Prueba() override { grid->lines()->setDocument(nullptr); } // the lines go first
    void note(const QString& what) {
        seen << QStringLiteral("%1 %2/%3").arg(what, quantity(), left.isEmpty() ? "-" : left);
    }
    QString quantity() const {
        return doc.lines.value("lineas").at(0).value("cantidad").toString();
    }
    QString discount() const {
        return doc.lines.value("lineas").at(0).value("descuento").toString();
    }

    Document doc;
    QTabWidget* tabs;
    LineGrid* grid;
    UpperLineEdit* box;
    QString left;
    QStringList seen;

protected:
    void reject() override { note("cierre"); } // the window stays
};

struct Way {
    const char* name;
    const char* seen; // what the command notes
    std::function<void(ScreenDriver&)> give;
};

const QList<Way>& ways() {
    static const QList<Way> w = {
        {"a mouse click on the button", "orden", [](ScreenDriver& d) { d.click("cmdProbar"); }},
        {"the button's shortcut", "orden",
         [](ScreenDriver& d) {
             d.press(Qt::Key_P, Qt::AltModifier);
             QTest::qWait(150); // a shortcut shows the button pressed a moment first
         }},
        {"a click on another tab", "página",
         [](ScreenDriver& d) { d.chooseTab("tabPaginas", "Otros"); }},
        {"the window closed", "cierre", [](ScreenDriver& d) { d.closeWindow(); }},
    };
    return w;
}

} // namespace

class PendingInputTest : public test::DataFolderTest {
protected:
    void up(Prueba& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
};

// A value typed into a cell or a box and not left is what the command sees, whichever way the
// command is given: the cell's value is handed over and the box left first.
TEST_F(PendingInputTest, EveryCommandSeesWhatIsTypedAndNotLeft) {
    for (const Way& w : ways()) {
        SCOPED_TRACE(w.name);
        {
            Prueba f;
            up(f);
            ScreenDriver d(&f);
            d.typeInCell("grdLineas", 0, 0, "5");
            w.give(d);
            EXPECT_EQ(f.seen, QStringList{QString(w.seen) + " 5/-"});
            EXPECT_EQ(f.quantity(), "5");
            EXPECT_TRUE(msgs->shown.isEmpty());
        }
        {
            Prueba f;
            up(f);
            ScreenDriver d(&f);
            d.type("txtCaja", "abc");
            w.give(d);
            EXPECT_EQ(f.seen, QStringList{QString(w.seen) + " 1/ABC"});
        }
    }
    // Escape in a box closes the window, once the box is left; in a cell it only takes back
    // what was typed there.
    Prueba f;
    up(f);
    ScreenDriver d(&f);
    d.type("txtCaja", "abc");
    d.press(Qt::Key_Escape);
    EXPECT_EQ(f.seen, QStringList{"cierre 1/ABC"});
    d.typeInCell("grdLineas", 0, 0, "5");
    d.press(Qt::Key_Escape);
    EXPECT_EQ(f.quantity(), "1");
    EXPECT_EQ(f.seen.size(), 1);
}

// A value that the cell's check refuses is told, the cell keeps what the check left, and the
// command does not run: the user sees what is kept before giving it again.
TEST_F(PendingInputTest, ARefusedValueStopsTheCommand) {
    for (const Way& w : ways()) {
        SCOPED_TRACE(w.name);
        Prueba f;
        up(f);
        ScreenDriver d(&f);
        msgs->shown.clear();
        d.typeInCell("grdLineas", 0, 1, "150");
        w.give(d);
        EXPECT_EQ(msgs->texts(), QStringList{refusedText});
        EXPECT_EQ(f.discount(), "0");
        EXPECT_TRUE(f.seen.isEmpty()) << f.seen.join('|').toStdString();
        EXPECT_EQ(f.tabs->currentIndex(), 0);
        EXPECT_TRUE(f.isVisible());
        // Given again, it runs.
        w.give(d);
        EXPECT_EQ(f.seen.size(), 1);
    }
}

// Return hands the cell's value over at once: a click that comes right after it (keys and
// clicks queued while the program was busy) finds the value taken, and the lines shown again
// by the command lose nothing. Before, the value was handed over only after the click had
// run, to an editor the grid no longer had ("commitData called with an editor that does not
// belong to this view"), and was lost.
TEST_F(PendingInputTest, ReturnHandsTheValueOverBeforeTheNextClick) {
    QStringList warnings;
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType t, const QMessageLogContext&, const QString& m) {
            if (t == QtWarningMsg && m.contains("commitData")) *sink << m;
        });
    for (Qt::Key leave : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        Prueba f;
        up(f);
        ScreenDriver d(&f);
        d.typeCell("grdLineas", 0, 0, "5", leave);
        d.click("cmdProbar");
        test::settle();
        EXPECT_EQ(f.seen, QStringList{"orden 5/-"}) << leave;
        EXPECT_EQ(f.quantity(), "5");
    }
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
}

// A cell whose editor is opened and left, or taken by a command, without a change keeps its
// value as stored, though it is longer than what the cell takes for typing.
TEST_F(PendingInputTest, ACellLeftUnchangedKeepsItsStoredValue) {
    for (const char* how : {"Tab", "Return", "a command"}) {
        SCOPED_TRACE(how);
        Prueba f;
        f.doc.of("lineas")[0].fields["nota"] = "NOTA LARGA";
        f.doc.of("lineas")[0].fields["cantidad"] = 1500;
        up(f);
        ScreenDriver d(&f);
        for (int column : {2, 0}) {
            QWidget* editor = d.typeInCell("grdLineas", 0, column, "");
            ASSERT_TRUE(editor);
            if (QString(how) == "Tab") QTest::keyClick(editor, Qt::Key_Tab);
            if (QString(how) == "Return") QTest::keyClick(editor, Qt::Key_Return);
            if (QString(how) == "a command") d.click("cmdProbar");
        }
        const Line& l = f.doc.lines.value("lineas").at(0);
        EXPECT_EQ(l.value("nota").toString(), "NOTA LARGA");
        EXPECT_EQ(l.value("cantidad").toLongLong(), 1500);
    }
}
