/*
 * Exercises the screens for user types and user accounts together with the permission flags they
 * govern. A type holds its permissions in numbered per columns and an account points to its type
 * through cod_tip; G() keeps the session's own copy, taken at login and read again when one of
 * these screens is left with volver. Both screens share the states of MasterForm, from a search or
 * a new record to a record shown. The type picker opens inside the account screen, so its answer
 * is queued first. Password searches finish later on another thread and have to be waited for
 * before the rows are read.
 */
#include "core/access.h"
#include "core/credentials.h"
#include "shell/frmtipusu.h"
#include "shell/frmusuarios.h"
#include "support/fixture.h"
#include "ui/appstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;
using State = MasterForm::State;

namespace {

// Picks the initial user type in the type picker as soon as it is up.
void pickAdministrador() {
    // Has to be called before tiposUsuarios, which does not return until the picker closes. The
    // prefix brings ADMINISTRADOR to row 0, and the click both chooses it and closes the picker.
    whenUp<FrmTipusu>([](FrmTipusu* t) {
        test::typeSearch(t, "ADMIN");
        t->clickRow(0);
    });
}

} // namespace

class UsersTest : public DataFolderTest {
protected:
    // A user type granting the permissions listed.
    qint64 addType(const QString& name, std::initializer_list<int> granted = {}) {
        Row r{{"tipo", name}};
        // Each number n sets the column per<n> to 1. Columns left out keep the table's default,
        // which reads as not granted: a type made with {1, 2} shows just those two boxes ticked.
        for (int n : granted)
            r.insert(QStringLiteral("per%1").arg(n), 1);
        return insertRow(db(), "tipousu", r);
    }
    qint64 addUser(qint64 code, const QString& name, const QString& password, qint64 type) {
        // Writes the row without the screen and its checks, but in the forms the screen stores:
        // the name through encript1, the password as a hash. The screen turns typed text into
        // upper case first and nothing does so here, so names and passwords are passed in upper
        // case.
        insertRow(db(), "usuarios",
                  {{"cod_dep", code},
                   {"nombre", encript1(name)},
                   {"clave", hashPassword(password)},
                   {"cod_tip", type}});
        return code;
    }
    static QStringList ticked(FrmTipusu& f) {
        QStringList out;
        // Permissions are numbered from 1, so the loop includes permissionCount itself.
        for (int i = 1; i <= permissionCount; ++i)
            if (f.box(i)->isChecked()) out << QString::number(i);
        return out;
    }
    static QStringList listed(MasterForm& f, const QString& field) {
        QStringList out;
        for (const Row& r : f.rowsShown())
            out << r.value(field).toString();
        return out;
    }
    // Key 0 searches by name and, on the account screen, key 1 by password. The cast is null for
    // the type screen, whose rows are there as soon as the search returns.
    static void searchAndWait(MasterForm& f, int key, const QString& text) {
        drive(&f).search(key, text);
        if (auto* u = qobject_cast<FrmUsuarios*>(&f)) waitForPasswords(*u);
    }
    // "Eliminar" on the first record a search by name finds, answering the question "yes";
    // the messages shown before it are dropped.
    void deleteFound(MasterForm& f, const QString& name) {
        searchAndWait(f, 0, name);
        f.clickRow(0);
        // The answer is queued and the old messages dropped right before eliminar. Afterwards the
        // list holds the question first and then a refusal if there was one, which callers count
        // on when they remove the first entry.
        msgs->answers = {true};
        msgs->shown.clear();
        f.eliminar();
    }
    static void expectEveryPermissionWithheld() {
        for (int i = 1; i <= permissionCount; ++i)
            EXPECT_FALSE(G().ace(i)) << i;
    }
    // The search by password answers later, off the screen's thread.
    static void waitForPasswords(FrmUsuarios& f) {
        // Ends the typing pause now, so the search is under way before the loop looks at it. qWait
        // goes on processing events between looks, which a plain sleep would not, and the limit of
        // 20000 ms turns a search that hangs into a failed expectation.
        f.flushSearch(); // the pause after typing
        QElapsedTimer t;
        t.start();
        while (f.searchingPassword() && t.elapsed() < 20000)
            QTest::qWait(10);
        EXPECT_FALSE(f.searchingPassword());
    }
};

// The cascade between group and item boxes, with the asymmetry of the invoice listings.
TEST_F(UsersTest, PermissionCascade) {
    struct Case {
        const char* what;
        QList<int> before; // boxes ticked beforehand
        QList<int> clicks;
        QStringList after;
    };
    // Box 1 is the group of 2 to 9, 17 that of 18 and 22, and 23 that of 24 to 34, in which 32 in
    // turn covers 33 and 34. Unticking 33 as the last invoice listing leaves 32 ticked but takes
    // 23 away, whereas unticking 34 takes both. Of the other items 25 keeps 23 ticked and 29 does
    // not: {23, 29, 32, 34} with 34 clicked leaves 29 alone.
    const QList<Case> cases = {
        {"group ticks its eight items only",
         {},
         {1},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"group unticks its items", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1}, {"10"}},
        {"item ticks its group", {}, {16}, {"10", "16"}},
        {"another item left: group stays", {17, 18, 22}, {22}, {"17", "18"}},
        {"last item unticked: group goes", {17, 18, 22}, {22, 18}, {}},
        {"EMITIDAS ticks LISTADO DE FACTURAS and LISTADOS", {}, {33}, {"23", "32", "33"}},
        {"EMITIDAS unticked with RECIBIDAS ticked", {23, 32, 33, 34}, {33}, {"23", "32", "34"}},
        {"EMITIDAS unticked leaves LISTADO DE FACTURAS", {23, 29, 32, 33}, {33}, {"29", "32"}},
        {"RECIBIDAS unticked takes LISTADO DE FACTURAS", {23, 29, 32, 34}, {34}, {"29"}},
        {"LISTADOS stays while 24..28 hold one", {23, 25, 32, 34}, {34}, {"23", "25"}},
        {"LISTADO DE FACTURAS is an ordinary item", {23, 32, 33}, {32}, {"23", "33"}},
        {"LISTADOS ticks the invoice listings too",
         {},
         {23},
         {"23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34"}},
    };
    FrmTipusu f(nullptr);
    f.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.nuevo();
        // The cascade follows clicks, not setChecked, so the starting boxes can be set one by one.
        // Setting 23 this way does not tick 24 to 34, which some of the cases depend on.
        for (int n : c.before)
            f.box(n)->setChecked(true);
        for (int n : c.clicks)
            f.box(n)->click();
        EXPECT_EQ(ticked(f), c.after);
        // Ends the edit so that the next nuevo starts from cleared boxes; otherwise ticks would
        // carry over from case to case.
        f.cancelar();
    }
    // Outside an edit the boxes cannot be clicked.
    EXPECT_FALSE(f.box(1)->isEnabled());
}

TEST_F(UsersTest, TypeSaveSearchAndShownType) {
    FrmTipusu f(nullptr);
    f.show();
    EXPECT_TRUE(f.findChild<QTableView*>("list1")->isHidden());
    f.nuevo();
    EXPECT_TRUE(ticked(f).isEmpty());
    // A name made of blanks counts as missing. The refusal leaves the new record open, so the
    // typing below continues the same record.
    drive(&f).type("txtTipo", "   ");
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList({"Introduzca el tipo de usuario"}));
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtTipo"));
    EXPECT_EQ(f.state(), State::NewRecord);
    drive(&f).type("txtTipo", "mecanico");
    f.box(2)->click();
    f.guardar();
    const qint64 mecanico = f.currentCode();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTipo")->text(), "MECANICO");
    // Just box 2 was clicked, but its group 1 was ticked with it and both were stored, hence a sum
    // of 2.
    EXPECT_EQ(scalar(db(), "SELECT per1 + per2 FROM tipousu WHERE cod_usu = :c", {{"c", mecanico}})
                  .toInt(),
              2);
    f.nuevo();
    drive(&f).type("txtTipo", "RECEPCION");
    f.guardar();
    const qint64 recepcion = f.currentCode();
    EXPECT_GT(recepcion, mecanico);

    // Searching: every change lists by prefix and the boxes show the first type found.
    f.findChild<QToolButton*>("cmdBuscar")->click();
    EXPECT_EQ(f.state(), State::Searching);
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtTipo")->text().isEmpty());
    test::typeSearch(&f, "ME");
    EXPECT_EQ(listed(f, "tipo"), QStringList({"MECANICO"}));
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTipo")->text(), "MECANICO");
    EXPECT_TRUE(f.box(2)->isChecked());
    // The boxes merely preview the first type found. No record is chosen until a row is clicked,
    // so there is nothing yet that modificar could change.
    EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
    test::typeSearch(&f, "");
    EXPECT_EQ(listed(f, "tipo"), QStringList({"ADMINISTRADOR", "MECANICO", "RECEPCION"}));

    // A changed type stays on screen, not the one with the highest key.
    f.clickRow(1);
    EXPECT_FALSE(f.findChild<QLineEdit*>("txtBuscar")->isHidden());
    EXPECT_EQ(listed(f, "tipo"), QStringList({"MECANICO"})) << "the clicked type alone";
    EXPECT_EQ(f.focusWidget(), f.findChild<QToolButton*>("cmdNuevo"));
    msgs->shown.clear();
    f.modificar();
    // The Stop message is a warning and not a refusal: the edit goes on after it, with the focus
    // in the name box.
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown[0].kind, Msg::Kind::Stop);
    EXPECT_EQ(msgs->shown[0].text,
              "SI MODIFICA EL TIPO DE USUARIO AFECTARA A LOS USUARIOS CON DICHO TIPO");
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtTipo"));
    drive(&f).type("txtTipo", "MECANICO JEFE");
    f.guardar();
    EXPECT_EQ(f.currentCode(), mecanico);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTipo")->text(), "MECANICO JEFE");
    EXPECT_TRUE(f.findChild<QTableView*>("list1")->isHidden());

    // A type deleted meanwhile on another workstation is not asked about.
    markDeleted(db(), "tipousu", "cod_usu", mecanico);
    msgs->shown.clear();
    f.eliminar();
    EXPECT_EQ(msgs->texts(), QStringList({"Seleccione el Tipo de Usuario que desee eleminar"}));
    EXPECT_EQ(f.state(), State::RecordShown);
}

TEST_F(UsersTest, TypePickerAndReadOnlyView) {
    const qint64 t = addType("TALLER", {1, 2});
    {
        // The three blocks are three ways out of the picker, each on a form of its own. A click
        // gives the key of the row, saving a new type gives its key and closes the picker at once,
        // and the exit button gives 0 for no choice.
        FrmTipusu f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        EXPECT_EQ(f.state(), State::Searching);
        EXPECT_TRUE(f.findChild<QComboBox*>("cboBuscar")->isHidden());
        test::typeSearch(&f, "TA");
        f.clickRow(0);
        EXPECT_EQ(f.result(), t);
    }
    {
        FrmTipusu f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        f.nuevo();
        drive(&f).type("txtTipo", "NUEVO TIPO");
        f.guardar();
        EXPECT_GT(f.result(), t);
        EXPECT_FALSE(f.isVisible());
    }
    {
        FrmTipusu f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        f.findChild<QToolButton*>("cmdSalir")->click();
        EXPECT_EQ(f.result(), 0);
    }
    // The last option is the key of the record to show. In this mode every button but the exit is
    // disabled, so the ticks can be read and not changed.
    FrmTipusu f(nullptr, {MasterForm::Mode::Consult, false, {}, t});
    f.show();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTipo")->text(), "TALLER");
    EXPECT_EQ(ticked(f), QStringList({"1", "2"}));
    for (const char* b :
         {"cmdBuscar", "cmdNuevo", "cmdModificar", "cmdBorrar", "cmdAceptar", "cmdCancelar"})
        EXPECT_FALSE(drive(&f).enabled(b)) << b;
    EXPECT_TRUE(drive(&f).enabled("cmdSalir"));
    EXPECT_TRUE(f.findChild<QTableView*>("list1")->isHidden());
}

TEST_F(UsersTest, VolverReloadsFlagsAndOwnDeletedTypeWithholdsAll) {
    const qint64 t = addType("JEFE", {35, 37, 38});
    addUser(2, "JUAN", "X", t);
    // JUAN is logged in because the flags in G() are those of the current user; the type edited
    // below has to be that user's own for a reload to show.
    loginAs(2, "JUAN");
    ASSERT_TRUE(G().ace(38));
    FrmTipusu f(nullptr);
    f.show();
    searchAndWait(f, 0, "JEFE");
    f.clickRow(0);
    f.modificar();
    // The save passes because the initial account still holds both 37 and 38. Taking 38 from the
    // last type in use that has both would be refused.
    f.box(38)->click();
    f.guardar();
    EXPECT_TRUE(G().ace(38)); // only "Volver" reloads
    f.volver();
    EXPECT_FALSE(G().ace(38));
    EXPECT_TRUE(G().ace(37));

    FrmTipusu g(nullptr);
    g.show();
    deleteFound(g, "JEFE");
    EXPECT_EQ(g.state(), State::Idle);
    EXPECT_EQ(g.focusWidget(), g.findChild<QToolButton*>("cmdBuscar"));
    // The reload finds the user's type deleted and clears every flag instead of keeping the old
    // values, so a running session does not go on with permissions from a type that is gone.
    g.volver();
    expectEveryPermissionWithheld();
}

TEST_F(UsersTest, AccountRequiredFieldsInOrderAndStoredForms) {
    FrmUsuarios f(nullptr);
    f.show();
    f.nuevo();
    // Collects where each refusal puts the focus. The third lands on the button of the type
    // picker, since a type is picked and not typed.
    QStringList focus;
    f.guardar();
    focus << f.focusWidget()->objectName();
    drive(&f).type("txtNombre", "pepe");
    f.guardar();
    focus << f.focusWidget()->objectName();
    drive(&f).type("txtClave", "secreto");
    f.guardar();
    focus << f.focusWidget()->objectName();
    EXPECT_EQ(msgs->texts(),
              QStringList({"Introduzca el nombre del usuario", "Introduzca la clave del usuario",
                           "Introduzca el tipo de usuario"}));
    EXPECT_EQ(focus, QStringList({"txtNombre", "txtClave", "cmdTipos"}));
    EXPECT_EQ(msgs->shown.last().timeoutMs, 3000);

    // The type comes from the type picker.
    pickAdministrador();
    f.tiposUsuarios();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTipo")->text(), "ADMINISTRADOR");
    EXPECT_EQ(f.focusWidget(), f.findChild<QToolButton*>("cmdAceptar"));
    f.guardar();
    ASSERT_EQ(f.state(), State::RecordShown);
    const qint64 code = f.currentCode();
    EXPECT_EQ(code, 2); // the initial account is 1
    const Row stored = first(db(), "SELECT * FROM usuarios WHERE cod_dep = :c", {{"c", code}});
    EXPECT_EQ(stored.value("nombre").toString(), encript1("PEPE"));
    // The password was typed as "secreto" and turned into upper case before hashing, so the hash
    // has to be checked against SECRETO. findAccount gives its own input the same treatment, which
    // is why the lower-case pair below finds the account.
    EXPECT_TRUE(verifyPassword("SECRETO", stored.value("clave").toString()));
    EXPECT_EQ(stored.value("cod_tip").toInt(), 1);
    EXPECT_EQ(findAccount(db(), "pepe", "secreto").code, code);
    // The password is never shown again.
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtClave")->text().isEmpty());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtClave")->echoMode(), QLineEdit::Password);

    // A change with the password box left empty keeps the password; a typed one replaces it.
    f.modificar();
    drive(&f).type("txtNombre", "PEPA");
    f.guardar();
    EXPECT_EQ(f.currentCode(), code);
    EXPECT_EQ(findAccount(db(), "PEPA", "SECRETO").code, code);
    f.modificar();
    drive(&f).type("txtClave", "otra");
    f.guardar();
    // Code 0 is how findAccount reports no match: the old password stopped working with the save
    // that replaced it.
    EXPECT_EQ(findAccount(db(), "PEPA", "SECRETO").code, 0);
    EXPECT_EQ(findAccount(db(), "PEPA", "OTRA").code, code);

    // Browsing, "Tipos de Usuarios" shows the account's type read-only.
    whenUp<FrmTipusu>([](FrmTipusu* t) {
        EXPECT_EQ(t->mode(), MasterForm::Mode::Consult);
        EXPECT_EQ(t->findChild<QLineEdit*>("txtTipo")->text(), "ADMINISTRADOR");
        t->volver();
    });
    f.tiposUsuarios();
    EXPECT_EQ(f.focusWidget(), f.findChild<QToolButton*>("cmdNuevo"));

    // Deleted accounts keep their codes from being given again.
    msgs->answers = {true};
    f.eliminar();
    EXPECT_FALSE(drive(&f).enabled("cmdTipos"));
    FrmUsuarios g(nullptr);
    g.show();
    g.nuevo();
    drive(&g).type("txtNombre", "LUIS");
    drive(&g).type("txtClave", "1");
    pickAdministrador();
    g.tiposUsuarios();
    g.guardar();
    // Deleting marks the row and leaves it in the table, so code 2 is still taken and the next
    // account gets 3. A code used again would attach the old account's records to a new person.
    EXPECT_EQ(g.currentCode(), 3);
}

TEST_F(UsersTest, NameAndPasswordSearch) {
    addUser(2, "ANA", "UNO", 1);
    addUser(3, "ANABEL", "DOS", 1);
    addUser(4, "ANTONIO", "UNO", 1);
    FrmUsuarios f(nullptr);
    f.show();
    const QString col = "nombre";
    // The rows carry the name as encript1 left it, so it is turned back before comparing.
    auto names = [&] {
        QStringList out;
        for (const Row& r : f.rowsShown())
            out << desencript(r.value(col).toString());
        return out;
    };
    searchAndWait(f, 0, "ANA");
    EXPECT_EQ(names(), QStringList({"ANA", "ANABEL"}));
    EXPECT_EQ(f.findChild<QTableView*>("list1")->model()->index(1, 0).data().toString(), "ANABEL");
    EXPECT_EQ(f.findChild<QTableView*>("list1")->model()->index(1, 1).data().toString(),
              "ADMINISTRADOR");
    // The boxes show the first account found; nothing can be changed before a click.
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "ANA");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTipo")->text(), "ADMINISTRADOR");
    EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
    EXPECT_FALSE(drive(&f).enabled("cmdBorrar"));
    test::typeSearch(&f, "");
    EXPECT_EQ(names(), QStringList({"ADMIN", "ANA", "ANABEL", "ANTONIO"}));
    // Names are found by prefix, passwords only whole: UNO finds ANA and ANTONIO, UN finds nobody.
    // A hash can confirm a complete password but says nothing about its beginning.
    searchAndWait(f, 1, "UNO");
    EXPECT_EQ(names(), QStringList({"ANA", "ANTONIO"}));
    test::typeSearch(&f, "UN");
    waitForPasswords(f);
    EXPECT_TRUE(names().isEmpty());
    test::typeSearch(&f, "DOS");
    waitForPasswords(f);
    EXPECT_EQ(names(), QStringList({"ANABEL"}));
    f.clickRow(0);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_TRUE(drive(&f).enabled("cmdModificar"));
    EXPECT_TRUE(drive(&f).enabled("cmdTipos"));
    EXPECT_EQ(f.focusWidget(), f.findChild<QToolButton*>("cmdNuevo"));
}

TEST_F(UsersTest, PasswordSearchNeverHoldsTheScreenAndKeepsOnlyTheNewestAnswer) {
    // Accounts 2 to 7 share CLAVE and account 8 has CLAVEX, so the rows tell which search was
    // answered: six names for CLAVE, USUARIO8 alone for CLAVEX.
    for (int i = 2; i <= 8; ++i)
        addUser(i, QString("USUARIO%1").arg(i), i == 8 ? "CLAVEX" : "CLAVE", 1);
    FrmUsuarios f(nullptr);
    f.show();
    f.buscarPressed();
    f.chooseKey(1);
    auto* text = f.findChild<QLineEdit*>("txtBuscar");
    auto* busy = f.findChild<QLabel*>("lblBuscando");
    auto names = [&] {
        QStringList out;
        for (const Row& r : f.rowsShown())
            out << desencript(r.value("nombre").toString());
        return out;
    };
    // Typing verifies nothing while it goes on (eight slow hashes per keystroke otherwise).
    QElapsedTimer t;
    t.start();
    QTest::keyClicks(text, "CLAVE");
    f.flushSearch(); // the pause after typing
    // The time covers typing and the start of the search. Staying under 300 ms with the search
    // still running shows that the hashes are checked elsewhere while the screen stays free.
    EXPECT_LT(t.elapsed(), 300);
    EXPECT_TRUE(f.searchingPassword());
    EXPECT_TRUE(busy->isVisible());
    EXPECT_TRUE(names().isEmpty());
    waitForPasswords(f);
    EXPECT_FALSE(busy->isVisible());
    EXPECT_EQ(names().size(), 6);
    EXPECT_FALSE(names().contains("USUARIO8"));
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), names().first());

    // A search under way for "CLAVEX" is overtaken by "CLAVE" typed again: its answer is
    // dropped, whichever comes in first.
    const int pause = FrmUsuarios::passwordSearchPause;
    FrmUsuarios::passwordSearchPause = 0;
    text->end(false); // the box selected its text when it took the focus
    QTest::keyClick(text, 'X');
    f.flushSearch();
    QTest::qWait(5); // the run for "CLAVEX" starts
    QTest::keyClick(text, Qt::Key_Backspace);
    waitForPasswords(f);
    FrmUsuarios::passwordSearchPause = pause;
    EXPECT_EQ(names().size(), 6);
    EXPECT_FALSE(names().contains("USUARIO8"));
    text->setText("CLAVEX");
    waitForPasswords(f);
    EXPECT_EQ(names(), QStringList({"USUARIO8"}));
    // Leaving the search drops an answer still to come.
    text->setText("CLAVE");
    // The button works both ways: the first press above entered the search, this one leaves it.
    // The search for "CLAVE" has just been asked for, so its answer is still outstanding.
    f.buscarPressed();
    EXPECT_FALSE(f.searchingPassword());
    EXPECT_FALSE(busy->isVisible());
}

namespace {
// The strongest contrast between any pixel of `area` and the colour that fills most of it.
double strongestContrast(const QImage& img, const QRect& area) {
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[img.pixel(x, y)];
    // A colour missing from the table counts as 0, so this start value gives way to the first real
    // colour met.
    QRgb ground = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > count.value(ground)) ground = it.key();
    // 1 is the ratio of a colour to itself, so an area of a single colour, with no text or tick
    // drawn in it, stays at 1 and fails the limit of 4.5.
    double best = 1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        best = std::max(best, AppStyle::contrast(QColor(it.key()), QColor(ground)));
    return best;
}
} // namespace

TEST_F(UsersTest, ReadOnlyPermissionsAreLegibleAndDisabledButtonsLookDisabled) {
    const qint64 t = addType("TALLER", {1, 2});
    FrmTipusu f(nullptr, {MasterForm::Mode::Consult, false, {}, t});
    f.show();
    for (int n : {1, 2, 3}) { // a group and an item ticked, an item not
        QCheckBox* b = f.box(n);
        ASSERT_FALSE(b->isEnabled());
        const QImage img = b->grab().toImage();
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QRect tick = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, b);
        const QRect label = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        // The label's rectangle comes from the style and may reach beyond the grabbed picture, so
        // it is cut to the image before its pixels are read.
        EXPECT_GE(strongestContrast(img, label & img.rect()), 4.5) << "text of box " << n;
        if (b->isChecked()) {
            // Two pixels are taken off each side so that the frame of the box does not count; the
            // contrast then has to come from the tick inside it.
            EXPECT_GE(strongestContrast(img, tick.adjusted(2, 2, -2, -2)), 4.5)
                << "tick of box " << n;
        }
    }
    // A disabled button's text stays pale on the button.
    const QPalette p = QApplication::palette();
    EXPECT_LT(AppStyle::contrast(p.color(QPalette::Disabled, QPalette::ButtonText),
                                 p.color(QPalette::Disabled, QPalette::Button)),
              3.0);
    // ... and so does its picture: a dark one too is faded, not only greyed.
    auto* modificar = f.findChild<QToolButton*>("cmdModificar");
    ASSERT_FALSE(modificar->isEnabled());
    const QImage on = modificar->icon().pixmap(32, QIcon::Normal).toImage();
    const QImage off = modificar->icon().pixmap(32, QIcon::Disabled).toImage();
    // Compares the two pictures pixel by pixel, counting those fully opaque in the normal one.
    // Softer edge pixels are left out, as they could be below 128 without any fading. The check
    // that some were counted keeps the final equality from holding on an empty picture.
    int opaque = 0, faint = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (qAlpha(on.pixel(x, y)) == 255) {
                ++opaque;
                if (qAlpha(off.pixel(x, y)) < 128) ++faint;
            }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(faint, opaque);
}

TEST_F(UsersTest, UserPickerReturnsOnAClickOnly) {
    addUser(2, "ANA", "UNO", 1);
    loginAs(1);
    G().setAce(5, false); // shows whether the flags are reloaded
    {
        FrmUsuarios f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        EXPECT_EQ(f.state(), State::KeyChoice);
        f.nuevo();
        drive(&f).type("txtNombre", "NUEVO");
        drive(&f).type("txtClave", "N");
        pickAdministrador();
        f.tiposUsuarios();
        f.guardar();
        // Saving does not end this picker, unlike the type picker: the new account is shown, the
        // result stays 0, and a click on a row in a search is what returns it.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.state(), State::RecordShown);
        EXPECT_EQ(f.result(), 0);
        searchAndWait(f, 0, "NUEVO");
        f.clickRow(0);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), 3);
        EXPECT_FALSE(G().ace(5)); // a pick does not reload
        EXPECT_EQ(FrmUsuarios::account(f.result()).name, "NUEVO");
        EXPECT_EQ(FrmUsuarios::account(f.result()).type, "ADMINISTRADOR");
    }
    whenUp<FrmUsuarios>([](FrmUsuarios* u) { u->volver(); });
    // Leaving with volver picks nobody and reads the flags again. Permission 5, cleared by hand
    // above, is back because the type ADMINISTRADOR grants it.
    EXPECT_EQ(FrmUsuarios::pick(nullptr), 0);
    EXPECT_TRUE(G().ace(5));
}

TEST_F(UsersTest, FirstRunOpensOnANewAccountAndClosesAfterSave) {
    whenUp<FrmUsuarios>([](FrmUsuarios* u) {
        EXPECT_EQ(u->state(), State::NewRecord);
        EXPECT_EQ(u->findChild<QTableView*>("list1")->model()->rowCount(), 0);
        drive(u).type("txtNombre", "TALLER");
        drive(u).type("txtClave", "T");
        // This queues a second callback from inside the first, since the type picker opens within
        // the account screen and blocks this callback in turn.
        pickAdministrador();
        u->tiposUsuarios();
        u->guardar();
    });
    FrmUsuarios::firstRun(nullptr);
    EXPECT_EQ(findAccount(db(), "TALLER", "T").code, 2);

    // Closes after a failed commit as well; Cancelar then Volver saves nothing.
    {
        // Another holder keeps the database locked until the end of the block, so the save cannot
        // write. The failure gives one message, and the screen closes all the same, letting
        // firstRun return.
        const auto lock = lockedByAnother();
        whenUp<FrmUsuarios>([](FrmUsuarios* u) {
            drive(u).type("txtNombre", "OTRO");
            drive(u).type("txtClave", "O");
            pickAdministrador();
            u->tiposUsuarios();
            u->guardar();
        });
        FrmUsuarios::firstRun(nullptr);
        EXPECT_EQ(msgs->shown.size(), 1);
    }
    whenUp<FrmUsuarios>([](FrmUsuarios* u) {
        u->cancelar();
        u->volver();
    });
    FrmUsuarios::firstRun(nullptr);
    // The two rows are the initial account and TALLER; neither the failed save of OTRO nor the
    // cancelled edit added one.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM usuarios").toInt(), 2);
}

TEST_F(UsersTest, TheLastAccountThatAdministersUsersIsKept) {
    // ADMIN, of the type ADMINISTRADOR, is the only account with CUENTAS DE USUARIOS (37) and
    // TIPOS DE USUARIOS (38); JUAN's type has only the first.
    const qint64 clerk = addType("MOSTRADOR", {35, 37});
    addUser(2, "JUAN", "J", clerk);
    // Reads the row anew on each call and without leaving out deleted ones, so it can also show
    // that the type was not marked as deleted.
    auto storedType = [&] { return first(db(), "SELECT * FROM tipousu WHERE cod_usu = 1"); };
    // Expects the refusal to be the one message present, so callers first drop the question or the
    // warning that came before it. A failed ASSERT_EQ leaves this lambda alone and the test goes
    // on.
    auto refused = [&](const char* what) {
        ASSERT_EQ(msgs->shown.size(), 1) << what;
        EXPECT_TRUE(msgs->shown[0].text.contains("administrar los usuarios"))
            << what << ": " << msgs->shown[0].text.toStdString();
        msgs->shown.clear();
    };
    {
        FrmUsuarios f(nullptr);
        f.show();
        deleteFound(f, "ADMIN");
        msgs->shown.removeFirst(); // the question
        refused("deleting the account");
        searchAndWait(f, 0, "ADMIN");
        f.clickRow(0);
        f.modificar();
        // MOSTRADOR lacks 38, so moving the account to it would leave nobody able to administer
        // the users. guardar refuses this just as eliminar refused the deletion.
        whenUp<FrmTipusu>([](FrmTipusu* t) {
            test::typeSearch(t, "MOSTRADOR");
            t->clickRow(0);
        });
        f.tiposUsuarios();
        f.guardar();
        refused("giving the account another type");
        EXPECT_EQ(scalar(db(), "SELECT cod_tip FROM usuarios WHERE cod_dep = 1 AND deleted = 0")
                      .toLongLong(),
                  1);
    }
    // With 37 taken away, JUAN would still have 37 and ADMIN 38, and the save is refused even so:
    // one and the same account has to hold both permissions.
    for (int permission : {37, 38}) {
        FrmTipusu t(nullptr);
        t.show();
        searchAndWait(t, 0, "ADMINISTRADOR");
        t.clickRow(0);
        t.modificar();
        // modificar has just shown its warning about the users of the type; it is dropped so that
        // the refusal of guardar is counted alone.
        msgs->shown.clear();
        t.box(permission)->click();
        t.guardar();
        refused("taking a permission from the type");
        EXPECT_EQ(storedType().value(QStringLiteral("per%1").arg(permission)).toInt(), 1);
    }
    {
        FrmTipusu t(nullptr);
        t.show();
        deleteFound(t, "ADMINISTRADOR");
        msgs->shown.removeFirst();
        refused("deleting the type");
        EXPECT_EQ(storedType().value("deleted").toInt(), 0);
    }
    // Once JUAN's type also has 38, ADMIN is no longer the last one.
    run(db(), "UPDATE tipousu SET per38 = 1 WHERE cod_usu = :c", {{"c", clerk}});
    FrmUsuarios f(nullptr);
    f.show();
    deleteFound(f, "ADMIN");
    // The single message is the question, answered yes, with no refusal after it.
    EXPECT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(scalar(db(), "SELECT deleted FROM usuarios WHERE cod_dep = 1").toInt(), 1);
}

TEST_F(UsersTest, DeletingOnesOwnAccountWithholdsEverythingOnVolver) {
    // Another account keeps the administration of the users.
    addUser(2, "JUAN", "J", 1);
    loginAs(1);
    FrmUsuarios f(nullptr);
    f.show();
    deleteFound(f, "ADMIN");
    EXPECT_EQ(f.state(), State::Idle);
    // The deletion by itself leaves the flags of the running session as they were; they are
    // withdrawn when volver reads them again and finds the account gone.
    EXPECT_TRUE(G().ace(1));
    f.volver();
    expectEveryPermissionWithheld();
}
