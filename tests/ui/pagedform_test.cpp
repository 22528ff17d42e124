// The paged record-screen design on a small instance over the supplier table: how its pages
// follow the states and the clicks on their tabs, and the shared bank, notes and photo pages.
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/bankpanel.h"
#include "ui/formfields.h"
#include "ui/pagedform.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using State = MasterForm::State;

namespace {

// The smallest concrete PagedForm these tests need: four pages over the proveedor table, of which
// only the first is built here. The others come from the shared page builders of the base.
class TestForm : public PagedForm {
public:
    explicit TestForm(Pages how) : PagedForm(nullptr, definition(), {}) {
        // The order of this list fixes the page numbers: General is 0 and the rest must match
        // Banco, Notas and Foto below. Calling general() here also creates txtNombre, so that
        // pointer is unset until the list has been built.
        setPages({general(), bankPage("Banco", false, "cod_ban"), notes("Notas"),
                  photoPage("10mm x 10mm")},
                 how);
        finishSetup();
    }
    // Brings a record up by its code without going through a search. The row is queried first, so
    // the form already holds it when the state changes to RecordShown.
    void showCode(qint64 code) {
        query(Query::One, code);
        setState(State::RecordShown);
    }
    QTabBar* bar() const { return pages()->tabBar(); }
    // A click on a tab, as the user makes it.
    void clickTab(int page) {
        // A real mouse event on the tab bar, aimed with the bar's own coordinates. Tests that only
        // need another page in front use setCurrentIndex() instead, which sends no click.
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->tabRect(page).center());
    }
    QLineEdit* txtNombre;

private:
    Tab general() {
        auto* page = new QWidget(this);
        auto* g = new QGridLayout(page);
        txtNombre = addBox(page, g, 0, 0, "Nombre", "txtNombre", 40);
        auto* web = linkBox(page, g, 1, 0, "Web", "txtWeb", LinkBox::Kind::Web, 40);
        fields().bind("nombre", txtNombre);
        fields().bind("web", web);
        return {"General", page, txtNombre};
    }
    static Definition definition() {
        Definition d;
        d.name = "frmprueba";
        d.heading = "PRUEBA";
        d.table = "proveedor";
        d.code = "co_proveedor";
        d.select = "SELECT t.* FROM proveedor t";
        // The code after the name keeps the order fixed when two suppliers share a name.
        d.orderBy = "t.nombre, t.co_proveedor";
        d.keys = {{"NOMBRE", "t.nombre"}};
        d.columns = {{"NOMBRE", "nombre", 200}};
        d.deleteQuestion = "¿Eliminar?";
        d.deleteNothing = "Nada";
        return d;
    }
};

using P = PagedForm::Pages;
// Positions in the list given to setPages(); General, at 0, is written as a plain 0 in the tests.
constexpr int Banco = 1, Notas = 2, Foto = 3;

} // namespace

class PagedFormTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        bank_ = nextCode(db(), "banco", "cod_banc");
        insertRow(db(), "banco", {{"cod_banc", bank_}, {"nombre", "BANCO NORTE"}});
        // Each code is asked for after the previous row is in, and the tests count on the result:
        // GARCIA is 1 and has the bank, GOMEZ is 2 and NORTE is 3, both with bank 0. The
        // comparison goes through QString so that it compares text and not pointers.
        for (const char* n : {"GARCIA", "GOMEZ", "NORTE"})
            insertRow(db(), "proveedor",
                      {{"co_proveedor", nextCode(db(), "proveedor", "co_proveedor")},
                       {"nombre", n},
                       {"cod_ban", n == QString("GARCIA") ? bank_ : 0},
                       {"imagen", ""}});
    }
    qint64 bank_ = 0;
};

TEST_F(PagedFormTest, AClickOnATabWhileSearching) {
    struct Case {
        P::TabClick click;
        State after;     // the state the click leaves
        bool textHidden; // the search text put away
    } cases[] = {{P::TabClick::EndsSearch, State::Idle, true},
                 {P::TabClick::HidesSearchText, State::Searching, true},
                 {P::TabClick::Nothing, State::Searching, false}};
    for (const Case& c : cases) {
        TestForm f({.tabClick = c.click});
        f.show();
        drive(&f).search(0, "G");
        ASSERT_EQ(f.state(), State::Searching);
        f.clickTab(Notas);
        EXPECT_EQ(f.pages()->currentIndex(), Notas) << int(c.click);
        EXPECT_EQ(f.state(), c.after) << int(c.click);
        // isHidden() tells whether the box itself was put away; isVisible() would also depend on
        // its parents.
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtBuscar")->isHidden(), c.textHidden) << int(c.click);
        // The results stay whatever the click did.
        EXPECT_EQ(f.rowsShown().size(), 2) << int(c.click);
    }
}

TEST_F(PagedFormTest, AChosenPageTakesTheCursorOnItsEntryWhenItCan) {
    TestForm f({});
    f.show();
    // QApplication::focusWidget() reports a widget only while one of the program's windows is
    // active, so the focus checks depend on this.
    QApplication::setActiveWindow(&f);
    f.nuevo();
    f.clickTab(Notas);
    test::settle();
    EXPECT_EQ(QApplication::focusWidget(), drive(&f).find<QPlainTextEdit>("txtObservacion"));
    f.clickTab(Foto);
    test::settle();
    auto* examinar = drive(&f).find<QToolButton>("cmdExaminar");
    EXPECT_EQ(QApplication::focusWidget(), examinar);
    // Outside editing the photo's "Examinar" is hidden: it cannot take the cursor.
    f.cancelar();
    // Cancelling leaves the photo page in front with the default Pages, so this click lands on the
    // tab that is already current.
    f.clickTab(Foto);
    test::settle();
    EXPECT_TRUE(examinar->isHidden());
    EXPECT_NE(QApplication::focusWidget(), examinar);
}

TEST_F(PagedFormTest, TheFirstPageComesForwardInTheDeclaredStates) {
    struct Case {
        P how;
        // Each flag says whether page 0 is expected in front after that step. "Buscar" leads to
        // KeyChoice and "Cancelar" to Idle, which is why frontIn with one of those states sets
        // just the matching flag.
        bool byBuscar, byCancelar, bySearchText, bySave;
    } cases[] = {{{}, false, false, false, false},
                 {{.frontIn = {State::KeyChoice}}, true, false, false, false},
                 {{.frontIn = {State::Idle}}, false, true, false, false},
                 {{.searchShowsFirstPage = true}, false, false, true, false},
                 {{.savedShowsFirstPage = true}, false, false, false, true}};
    for (const Case& c : cases) {
        TestForm f(c.how);
        f.show();
        QApplication::setActiveWindow(&f);
        drive(&f).search(0, "G");
        f.pages()->setCurrentIndex(Notas);
        // The focus goes to the list first so that the search box really gains it on the next
        // line: setFocus() on a widget that already has the focus sends no focus event.
        drive(&f).find<QTableView>("list1")->setFocus();
        drive(&f).find<QLineEdit>("txtBuscar")->setFocus();
        test::settle();
        EXPECT_EQ(f.pages()->currentIndex() == 0, c.bySearchText);
        // Every step starts again from Notas; left on page 0 by the step before, the next check
        // would prove nothing.
        f.pages()->setCurrentIndex(Notas);
        f.buscarPressed();
        EXPECT_EQ(f.state(), State::KeyChoice);
        EXPECT_EQ(f.pages()->currentIndex() == 0, c.byBuscar);
        // "Nuevo" puts the cursor on the first box, whose page comes forward.
        f.nuevo();
        EXPECT_EQ(f.pages()->currentIndex(), 0);
        f.pages()->setCurrentIndex(Notas);
        f.cancelar();
        EXPECT_EQ(f.pages()->currentIndex() == 0, c.byCancelar);
        f.nuevo();
        f.txtNombre->setText("NUEVO");
        f.pages()->setCurrentIndex(Notas);
        f.guardar();
        EXPECT_EQ(f.state(), State::RecordShown);
        EXPECT_EQ(f.pages()->currentIndex() == 0, c.bySave);
    }
}

TEST_F(PagedFormTest, TheResultListBelongsToTheFirstPageWhereDeclared) {
    for (bool onFirst : {false, true}) {
        TestForm f({.listOnFirstPage = onFirst});
        f.show();
        auto* list = drive(&f).find<QTableView>("list1");
        f.pages()->setCurrentIndex(Notas);
        EXPECT_EQ(list->isHidden(), onFirst);
        // Showing the list for the search must not override the page rule: with listOnFirstPage it
        // stays hidden while Notas is in front, and returns with page 0.
        f.buscarPressed(); // the design shows the list to search
        EXPECT_EQ(list->isHidden(), onFirst);
        f.pages()->setCurrentIndex(0);
        EXPECT_FALSE(list->isHidden());
    }
}

TEST_F(PagedFormTest, TheBankPageStoresThePickersAnswer) {
    // Takes the place of the bank picker under its screen name: it records the calls made to it
    // and gives back the queued answers. With none queued, the picker ends without a bank.
    test::ScreenDouble banks("frmbancos");
    TestForm f({});
    auto* panel = f.findChild<BankPanel*>();
    f.showCode(1);
    EXPECT_EQ(f.bank(), bank_);
    EXPECT_EQ(panel->field("nombre"), "BANCO NORTE");
    // Only while editing.
    f.asistenteBancos();
    EXPECT_TRUE(banks.calls.isEmpty());

    // "Volver" in the picker leaves no bank, stored by "Guardar"; "Cancelar" brings the
    // stored one back.
    f.modificar();
    f.asistenteBancos();
    EXPECT_EQ(f.bank(), 0);
    EXPECT_EQ(panel->field("nombre"), "");
    f.cancelar();
    f.showCode(1);
    EXPECT_EQ(f.bank(), bank_);

    // GOMEZ was stored with bank 0, so the name shown after the picker can only come from its
    // answer.
    f.showCode(2);
    f.modificar();
    banks.answers = {bank_};
    f.asistenteBancos();
    EXPECT_EQ(panel->field("nombre"), "BANCO NORTE");
    f.guardar();
    // Read from the table and not from the form, to prove that "Guardar" wrote the code.
    EXPECT_EQ(scalar(db(), "SELECT cod_ban FROM proveedor WHERE co_proveedor = 2").toLongLong(),
              bank_);
}

TEST_F(PagedFormTest, NotesAndPhotoPagesShowAndStoreTheirColumns) {
    TestForm f({});
    const QString photo = QString(VELMOR_SOURCE_DIR) + "/fotos e iconos/muestras/persona.png";
    f.showCode(3);
    auto* examinar = drive(&f).find<QToolButton>("cmdExaminar");
    EXPECT_TRUE(examinar->isHidden());
    f.examinar(); // only while editing
    EXPECT_TRUE(platform.calls.isEmpty());
    f.modificar();
    EXPECT_FALSE(examinar->isHidden());
    // One answer for one chooser: the first examinar() uses it up, so the second one below finds
    // none and counts as cancelled.
    platform.fileAnswers = {photo};
    f.examinar();
    drive(&f).find<QPlainTextEdit>("txtObservacion")->setPlainText("PAGA A 30 DIAS");
    f.guardar();
    const Row r = first(db(), "SELECT imagen, observacion FROM proveedor WHERE co_proveedor = 3");
    EXPECT_EQ(r.value("imagen").toString(), photo);
    EXPECT_EQ(r.value("observacion").toString(), "PAGA A 30 DIAS");
    // A cancelled chooser removes the photo.
    f.modificar();
    f.examinar();
    // Only the box is checked here; nothing is saved after the second chooser.
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtImagen")->text(), "");
}
