// The record-screen design on a small instance over the bank table: each behaviour an
// instance can choose, in the states where it shows.
#include "support/fixture.h"
#include "ui/formfields.h"
#include "ui/masterform.h"
#include "ui/searchpause.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using State = MasterForm::State;
using Mode = MasterForm::Mode;
using B = MasterForm::Behaviour;

namespace {

class TestForm : public MasterForm {
public:
    TestForm(B b, Options o = {}) : MasterForm(nullptr, definition(b), o) {
        auto* box = new QGroupBox(this);
        auto* g = new QGridLayout(box);
        auto* code = addBox(box, g, 0, 0, "Código", "txtCodigo", 10, false);
        auto* nombre = addBox(box, g, 1, 0, "Nombre", "txtNombre", 40);
        cmdElegir = pictureButton(box, "cmdElegir", "Elegir", "iconos/buscar.png", 24);
        g->addWidget(cmdElegir, 2, 0);
        contentLayout()->addWidget(box);
        // The picker button comes first: "Nuevo" puts the cursor on it.
        fields().input(cmdElegir);
        fields().bind("cod_banc", code, {}, Binder::Shown);
        fields().bind("nombre", nombre);
        fields().require("nombre", "Introduzca el nombre");
        fields().require(
            cmdElegir, [this] { return chosen; }, "Elija la población");
        finishSetup();
    }
    void showCode(qint64 code) {
        query(Query::One, code);
        setState(State::RecordShown);
    }
    void gather(Row& r) override { r["poblacion"] = chosen ? "MADRID" : ""; }
    QToolButton* cmdElegir;
    bool chosen = true;

private:
    static Definition definition(B b) {
        Definition d;
        d.name = "frmprueba";
        d.heading = "PRUEBA";
        d.table = "banco";
        d.code = "cod_banc";
        d.select = "SELECT t.* FROM banco t";
        d.orderBy = "t.nombre, t.cod_banc";
        d.keys = {{"NOMBRE", "t.nombre"}, {"1º TELEFONO", "t.telefono1"}};
        d.columns = {{"NOMBRE", "nombre", 200}};
        d.deleteQuestion = "¿Eliminar?";
        d.deleteNothing = "Nada";
        d.behaviour = b;
        return d;
    }
};

} // namespace

class MasterFormTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"GALICIA", "GARANTIA", "NORTE"})
            insertRow(db(), "banco",
                      {{"cod_banc", nextCode(db(), "banco", "cod_banc")},
                       {"nombre", n},
                       {"telefono1", "910000000"}});
    }
    // A change of bank 1 whose commit another workstation's lock refuses.
    void refusedChange(TestForm& f) {
        f.showCode(1);
        f.modificar();
        drive(&f).find<QLineEdit>("txtNombre")->setText("OTRO");
        const auto lock = lockedByAnother();
        f.guardar();
    }
};

TEST_F(MasterFormTest, WhileSearchingAndOnBuscar) {
    struct Case {
        B b;
        QString firstShown; // the name box while "GA" is searched
        int keptByBuscar;   // the rows left by "Buscar" after that search
    } cases[] = {{{}, "GALICIA", 0},
                 {{.whileSearching = B::WhileSearching::ShowsNothing}, "", 0},
                 {{.onBuscar = B::OnBuscar::KeepsList}, "GALICIA", 2}};
    for (const Case& c : cases) {
        TestForm f(c.b);
        drive(&f).search(0, "GA");
        EXPECT_EQ(f.rowsShown().size(), 2);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), c.firstShown);
        // The first row shown is not current: nothing can be changed before a click.
        EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
        test::typeSearch(&f, "");
        EXPECT_EQ(f.rowsShown().size(), 3); // an emptied box lists every row
        drive(&f).search(0, "GA");
        f.buscarPressed();
        EXPECT_EQ(f.rowsShown().size(), c.keptByBuscar);
    }
}

TEST_F(MasterFormTest, KeyChoiceAndSearchPanel) {
    {
        TestForm f({});
        f.show();
        f.buscarPressed();
        EXPECT_EQ(f.state(), State::KeyChoice);
        EXPECT_FALSE(f.findChild<QComboBox*>("cboBuscar")->isHidden());
        EXPECT_TRUE(drive(&f).find<QLineEdit>("txtBuscar")->isHidden());
        EXPECT_FALSE(f.findChild<QWidget*>("list1")->isHidden());
    }
    TestForm f(
        {.keyChoice = B::KeyChoice::FirstKey, .searchPanel = B::SearchPanel::WhileSearching});
    f.show();
    EXPECT_TRUE(f.findChild<QWidget*>("list1")->isHidden());
    f.buscarPressed();
    EXPECT_EQ(f.state(), State::Searching); // the first key, no chooser
    EXPECT_TRUE(f.findChild<QComboBox*>("cboBuscar")->isHidden());
    test::typeSearch(&f, "NO");
    f.clickRow(0);
    // The record clicked in the panel keeps it; typing again searches again.
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_FALSE(f.findChild<QWidget*>("list1")->isHidden());
    test::typeSearch(&f, "GA");
    EXPECT_EQ(f.state(), State::Searching);
    EXPECT_EQ(f.rowsShown().size(), 2);
    f.nuevo();
    f.cancelar();
    EXPECT_TRUE(f.findChild<QWidget*>("list1")->isHidden());
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtBuscar")->isHidden());
}

TEST_F(MasterFormTest, KeyIsChosenFromTheKeyboard) {
    // On the closed chooser an arrow opens the list and chooses nothing; Enter takes the key
    // highlighted, so that every key can be reached without the mouse.
    struct Case {
        QList<int> keys;
        State state; // after the keys
        int chosen;  // the key searched then (-1: none yet)
    } cases[] = {{{Qt::Key_Down}, State::KeyChoice, -1},
                 {{Qt::Key_Down, Qt::Key_Return}, State::Searching, 0},
                 {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, State::Searching, 1},
                 {{Qt::Key_1, Qt::Key_Return}, State::Searching, 1}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        TestForm f({});
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        auto d = drive(&f);
        f.buscarPressed();
        auto* chooser = d.find<QComboBox>("cboBuscar");
        for (int k : c.keys) {
            // Once open, the keys go to the list.
            QWidget* to =
                chooser->view()->isVisible() ? static_cast<QWidget*>(chooser->view()) : chooser;
            QTest::keyClick(to, Qt::Key(k));
        }
        EXPECT_EQ(f.state(), c.state);
        if (c.chosen < 0) {
            EXPECT_TRUE(chooser->view()->isVisible());
            chooser->hidePopup();
            continue;
        }
        EXPECT_EQ(chooser->currentIndex(), c.chosen);
        d.type("txtBuscar", c.chosen == 0 ? "GA" : "910");
        EXPECT_EQ(f.rowsShown().size(), c.chosen == 0 ? 2 : 3);
    }
}

TEST_F(MasterFormTest, RefusedChangeAndPickerSave) {
    struct Case {
        B b;
        Mode mode;
        State after;       // after a refused change
        QString nameAfter; // the name box then
        bool closed;       // whether the screen closed with it
        qint64 result;     // and its result
        bool saveCloses;   // whether a successful save of a new record closes with its code
    } cases[] = {
        {{}, Mode::Normal, State::RecordShown, "GALICIA", false, 0, false},
        {{.refusedChange = B::RefusedChange::Cancels},
         Mode::Normal,
         State::Idle,
         "",
         false,
         0,
         false},
        {{}, Mode::Picker, State::RecordShown, "GALICIA", true, 0, true},
        {{.pickerSave = B::PickerSave::ReturnsShown},
         Mode::Picker,
         State::RecordShown,
         "GALICIA",
         true,
         1,
         true},
        {{.pickerSave = B::PickerSave::StaysOpen},
         Mode::Picker,
         State::RecordShown,
         "GALICIA",
         false,
         0,
         false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        msgs->shown.clear();
        TestForm f(c.b, {c.mode, false, {}});
        f.show();
        refusedChange(f);
        ASSERT_EQ(msgs->shown.size(), 1) << msgs->texts().join("|").toStdString();
        EXPECT_EQ(f.state(), c.after);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), c.nameAfter);
        EXPECT_EQ(f.isVisible(), !c.closed);
        EXPECT_EQ(f.result(), c.result);
        EXPECT_EQ(scalar(db(), "SELECT nombre FROM banco WHERE cod_banc = 1").toString(),
                  "GALICIA");

        TestForm g(c.b, {c.mode, false, {}});
        g.show();
        g.nuevo();
        drive(&g).find<QLineEdit>("txtNombre")->setText(QStringLiteral("NUEVO %1").arg(i));
        g.guardar();
        ASSERT_NE(g.currentCode(), 0);
        EXPECT_EQ(g.isVisible(), !c.saveCloses);
        EXPECT_EQ(g.result(), c.saveCloses ? g.currentCode() : 0);
        run(db(), "DELETE FROM banco WHERE cod_banc > 3");
    }
}

TEST_F(MasterFormTest, RequiredValuesAndInputsFollowTheEdit) {
    TestForm f({});
    f.show();
    EXPECT_FALSE(drive(&f).enabled("cmdElegir"));
    f.nuevo();
    // The input without a column comes first in the focus order and is typed only while
    // editing; it is neither shown nor gathered.
    EXPECT_TRUE(drive(&f).enabled("cmdElegir"));
    EXPECT_EQ(f.focusWidget(), f.cmdElegir);
    f.guardar();
    ASSERT_EQ(msgs->texts(), QStringList({"Introduzca el nombre"}));
    EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtNombre"));
    drive(&f).find<QLineEdit>("txtNombre")->setText("SUR");
    f.chosen = false;
    f.guardar();
    EXPECT_EQ(msgs->texts().last(), "Elija la población");
    EXPECT_EQ(f.focusWidget(), f.cmdElegir);
    EXPECT_EQ(f.state(), State::NewRecord);
    f.chosen = true;
    f.guardar();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(f.currentCode(), 4);
    EXPECT_EQ(f.record().value("poblacion").toString(), "MADRID");
    EXPECT_FALSE(drive(&f).enabled("cmdElegir"));
}

TEST_F(MasterFormTest, CardOfOneRecordOffersOnlyVolver) {
    TestForm f({}, {Mode::Consult, false, {}, 2});
    f.show();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "GARANTIA");
    for (const char* b :
         {"cmdBuscar", "cmdNuevo", "cmdModificar", "cmdBorrar", "cmdAceptar", "cmdCancelar"})
        EXPECT_FALSE(drive(&f).enabled(b)) << b;
    EXPECT_TRUE(f.findChild<QWidget*>("cmdBuscar")->isHidden());
    EXPECT_FALSE(drive(&f).enabled("list1"));
    f.buscarPressed();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_TRUE(drive(&f).enabled("cmdSalir"));
}

TEST_F(MasterFormTest, TypingSearchesOnceItPausesAndTheListReadsWhatItShows) {
    TestForm f({});
    f.show();
    f.buscarPressed();
    f.chooseKey(0);
    auto* text = drive(&f).find<QLineEdit>("txtBuscar");
    text->setFocus();
    QTest::keyClicks(text, "GAR");
    // Nothing is searched while the keys come quicker than the pause.
    EXPECT_TRUE(f.rowsShown().isEmpty());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "");
    QTest::qWait(SearchPause::pauseMs * 3);
    ASSERT_EQ(f.rowsShown().size(), 1);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "GARANTIA");
    // Only the code and the list's columns are read for the list.
    EXPECT_EQ(f.rowsShown().first().keys(), QStringList({"cod_banc", "nombre"}));
    // A command acts on what was typed: the pending search runs first.
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    f.clickRow(1);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "GARANTIA");
}

TEST_F(MasterFormTest, TheListFetchesTheRestAsItIsScrolled) {
    {
        WriteTxn t(db());
        for (int i = 0; i < 230; ++i)
            insertRow(db(), "banco",
                      {{"cod_banc", nextCode(db(), "banco", "cod_banc")},
                       {"nombre", QStringLiteral("PAGINA %1").arg(i, 3, 10, QChar('0'))}});
        t.commit();
    }
    TestForm f({});
    f.show();
    drive(&f).search(0, "PAGINA");
    auto* list = f.findChild<QTableView*>("list1");
    QAbstractItemModel* m = list->model();
    EXPECT_EQ(m->rowCount(), 100);
    EXPECT_EQ(m->index(99, 0).data().toString(), "PAGINA 099");
    ASSERT_TRUE(m->canFetchMore({}));
    list->scrollToBottom();
    QApplication::processEvents();
    EXPECT_EQ(m->rowCount(), 200);
    while (m->canFetchMore({}))
        m->fetchMore({});
    EXPECT_EQ(m->rowCount(), 230);
    EXPECT_EQ(m->index(229, 0).data().toString(), "PAGINA 229");
    f.clickRow(150);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "PAGINA 150");
    // An emptied box lists every row, a page at a time.
    drive(&f).search(0, "G");
    test::typeSearch(&f, "");
    EXPECT_EQ(m->rowCount(), 100);
    EXPECT_EQ(m->index(0, 0).data().toString(), "GALICIA");
}
