/*
 * Drives the main window through a real session: which buttons and menu entries a user's
 * permissions leave enabled, how screens open from them, and how leaving or changing user works.
 * `openAs` fills the globals a login leaves behind, emits the login's signal and lets the first
 * activation load the user's flags; later activations apply those flags again, while menus refresh
 * when about to show. Screens opened by name are replaced with recorders that note the window's
 * state while they are up. Dialogs that block are answered by a callback set beforehand with
 * `whenUp`. The recorders and the first-run sequence are global, so TearDown puts them back.
 */
#include "core/clock.h"
#include "core/credentials.h"
#include "shell/frmacercade.h"
#include "shell/frmayuda.h"
#include "shell/frmelegir.h"
#include "shell/frmprincipal.h"
#include "shell/frmsalir.h"
#include "shell/menubar.h"
#include "shell/session.h"
#include "support/fixture.h"
#include "ui/calendario.h"
#include "ui/calendarios.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <set>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;

namespace {

// Gathers the window's own enabled buttons by name. Unnamed ones, Qt's internal ones, those of tab
// bars and those living in another window are left out, so the result can be compared with a fixed
// set.
std::set<std::string> enabledButtons(QWidget* w) {
    std::set<std::string> out;
    for (QToolButton* b : w->findChildren<QToolButton*>())
        if (!b->objectName().isEmpty() && !b->objectName().startsWith("qt_") &&
            !b->parentWidget()->inherits("QTabBar") && b->isEnabled() && b->window() == w)
            out.insert(b->objectName().toStdString());
    return out;
}

// Sends the event directly, so the window has dealt with it by the time this returns, whatever the
// desktop's real focus is.
void activate(QWidget* w) {
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(w, &e);
}

} // namespace

class MainWindowTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // An installation already configured, unless a test says otherwise.
        run(libres(), "UPDATE contenedor SET configurado = 1");
    }
    void TearDown() override {
        // The sequence is global and may hold references to a test's local variables, so it is
        // cleared before anything else can activate a window.
        FrmPrincipal::setFirstRunSequence({});
        // The session works on the fixture's store through a plain pointer, so it has to go before
        // the fixture takes its own things down.
        session.reset();
        // Screens replaced by a test get their real openers back.
        Screens::registerAll();
        DataFolderTest::TearDown();
    }

    // Makes a user whose type has just a name, with no permission column filled in, which leaves
    // its permissions withheld. The user's name is stored as `encript1` returns it. The result, 9,
    // is the user's code, to be passed to `openAs`.
    qint64 userWithNothing() {
        Row type{{"tipo", "NADA"}};
        const qint64 t = insertRow(db(), "tipousu", type);
        insertRow(db(), "usuarios",
                  {{"cod_dep", 9}, {"nombre", encript1("NADIE")}, {"cod_tip", t}});
        return 9;
    }

    // Logs the user in through the session and lets the main window take the focus.
    FrmPrincipal* openAs(qint64 user, const QString& name = "PEPE") {
        // The session is made once per test. A later call, after `changeUser`, logs in on the same
        // one.
        if (!session) {
            session = std::make_unique<Session>(store.get(), dir.path());
            session->start();
        }
        // These globals stand for what the login screen would leave; they must be set before the
        // signal, which opens the main window.
        G().setNum("usu", user);
        G().setText("nombrex", name);
        G().setNum("entrar", 1);
        emit session->login()->loggedIn();
        auto* w = qobject_cast<FrmPrincipal*>(session->mainWindow());
        EXPECT_TRUE(w);
        QCoreApplication::processEvents(); // the first activation
        // Shows that the first activation has taken place; before it, the user's own flags are not
        // loaded and checks on buttons would be premature.
        EXPECT_TRUE(G().flag("CLAV"));
        return w;
    }

    // Puts a recording screen in place of a named one; it records what `look` returns while up.
    std::shared_ptr<QStringList> stub(const QString& name, std::function<QString()> look) {
        // The list is shared between the caller and the registered opener, so it stays valid for
        // whichever of them lasts longer. The opener returns as soon as `look` has run, which acts
        // as a screen that closes at once.
        auto seen = std::make_shared<QStringList>();
        Screens::add(name, [seen, look](QWidget*) { seen->append(look()); });
        return seen;
    }

    std::unique_ptr<Session> session;
};

TEST_F(MainWindowTest, OpeningWritesOnlyTheWorkingYearAndReadsTheSettings) {
    {
        // Writes through a second connection before the window opens, so the values have to be
        // read from the database at opening.
        auto other = second();
        run(other->libres(), "UPDATE empresa SET ejercicio = 2001, nomtien = 'TALLER PEPE'");
        run(other->libres(),
            "UPDATE contenedor SET backup = '  D:\\COPIAS  ', usuario = 'PUESTO1\\taller  '");
    }
    FrmPrincipal* w = openAs(1, "ADMIN");
    const int year = Clock::today().year();
    const Row e = first(libres(), "SELECT ejercicio, nomtien FROM empresa");
    // The year moves from 2001 to the current one while the name beside it stays, so opening must
    // not write the whole row back.
    EXPECT_EQ(e.value("ejercicio").toInt(), year);
    EXPECT_EQ(e.value("nomtien").toString(), "TALLER PEPE");
    EXPECT_EQ(G().num("EJER"), year);
    // The backup folder loses the spaces at both ends; the workstation below keeps its trailing
    // ones.
    EXPECT_EQ(G().text("DESTCOPIA"), "D:\\COPIAS");
    EXPECT_EQ(G().text("m.usuarioc"), "PUESTO1\\taller  ");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtUsuario")->text(), "ADMIN");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtFecha")->text(), Clock::today().toString("dd/MM/yyyy"));
    EXPECT_EQ(w->pages()->currentIndex(), FrmPrincipal::Fichas);
    EXPECT_EQ(w->windowTitle(), "Velmor");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, WithheldPermissionDisablesButtonAndHotSpot) {
    // `spot` is null for a button with no hot spot.
    struct Case {
        int flag;
        const char* button;
        const char* spot;
    };
    for (const Case& c :
         {Case{2, "cmdClientes", "imgClientes"}, Case{3, "cmdVehiculos", "imgVehiculos"},
          Case{12, "cmdVenta", "imgVenta"}, Case{19, "cmdFacturarp", "imgFacturarp"},
          Case{44, "cmdBancos", nullptr}}) {
        // With nothing withheld the window has 30 + 8 + 5 + 1 + 1 = 45 enabled buttons.
        // Withholding flag 2 turns off a button and its hot spot, leaving 43; flag 44 has no hot
        // spot and leaves 44.
        FrmPrincipal* w = openAs(userWithout({c.flag}));
        EXPECT_FALSE(w->button(c.button)->isEnabled()) << c.button;
        if (c.spot) {
            EXPECT_FALSE(w->button(c.spot)->isEnabled()) << c.spot;
        }
        EXPECT_TRUE(w->button("cmdCalendario")->isEnabled());
        EXPECT_TRUE(w->button("cmdPersonal")->isEnabled());
        // A group flag gates no button: the button follows its own flag alone.
        EXPECT_EQ(enabledButtons(w).size(), 30u + 8 + 5 + 1 + 1 - (c.spot ? 2 : 1));
        // Goes back to the login, so that the next case can log in on the same session.
        session->changeUser();
    }
}

TEST_F(MainWindowTest, EveryPermissionWithheldLeavesOnlyTheFormButtonsChooserAndLink) {
    FrmPrincipal* w = openAs(userWithNothing(), "NADIE");
    for (int i = 1; i <= 51; ++i)
        EXPECT_FALSE(G().ace(i)) << i;
    // These follow no permission. `cmdDerecha` is among them because the first half of its page is
    // showing, so its counterpart `cmdIzquierda` is off.
    const std::set<std::string> expected = {"cmdSalir",       "cmdCambiar",    "cmdNavegador",
                                            "cmdCalculadora", "cmdCalendario", "imgElegir",
                                            "imgFabricante",  "cmdDerecha"};
    EXPECT_EQ(enabledButtons(w), expected);
    // The same after a later activation.
    activate(w);
    EXPECT_EQ(enabledButtons(w), expected);

    MenuBar* bar = w->menu();
    for (QAction* top : bar->actions()) {
        QMenu* m = top->menu();
        // The entries take their state when the menu is about to show. Emitting the signal does
        // that without putting a menu on screen.
        emit m->aboutToShow();
        // The two menus that no permission touches; in the others both the title and the entries
        // must be off.
        const bool always = m->objectName() == "otros" || m->objectName() == "ayuda";
        EXPECT_EQ(top->isEnabled(), always) << m->objectName().toStdString();
        for (QAction* a : m->actions())
            EXPECT_EQ(a->isEnabled(), always) << a->text().toStdString();
    }
}

TEST_F(MainWindowTest, PageScreenDisablesTheOtherButtonsOfItsPageWhileUp) {
    FrmPrincipal* w = openAs(userWithout({2}));
    // Gives the enabled buttons of the page in page order as one string. It serves both inside the
    // recorder, while the screen is up, and after it has closed.
    auto fichasEnabled = [w] {
        QStringList on;
        for (QToolButton* b : w->pageButtons(FrmPrincipal::Fichas))
            if (b->isEnabled()) on << b->objectName();
        return on.join(',');
    };
    auto seen = stub("frmpersonal", fichasEnabled);
    w->button("cmdPersonal")->click();
    // The click returns once the recorder has run, so its single entry describes the moment the
    // screen was up: the pressed button alone was enabled.
    ASSERT_EQ(seen->size(), 1);
    EXPECT_EQ(seen->at(0), "cmdPersonal");
    // Back: every button of the page again, except the one withheld.
    EXPECT_EQ(fichasEnabled(),
              "cmdVehiculos,cmdPersonal,cmdProveedores,cmdSeguros,cmdPeritos,cmdRepuestos,"
              "cmdManoObra");

    // MAESTROS: both halves are disabled, the hidden one too.
    auto maestros = stub("frmtaller", [w] {
        int on = 0;
        for (QToolButton* b : w->pageButtons(FrmPrincipal::Maestros))
            on += b->isEnabled();
        return QString::number(on);
    });
    // Brings the page up before its button is pressed; the count of 1 recorded then covers the
    // buttons of both halves.
    w->pages()->setCurrentIndex(FrmPrincipal::Maestros);
    w->button("cmdTaller")->click();
    EXPECT_EQ(*maestros, QStringList{"1"});
    EXPECT_TRUE(w->button("cmdModelo")->isEnabled());
}

TEST_F(MainWindowTest, HotSpotBringsItsPageAndShowsItsButtonAlone) {
    FrmPrincipal* w = openAs(userWithout({}));
    // Starts on another page, so the recorder can tell whether the hot spot changed it.
    w->pages()->setCurrentIndex(FrmPrincipal::Maestros);
    auto seen = stub("frmvehiculos", [w] {
        QStringList on;
        for (QToolButton* b : w->pageButtons(FrmPrincipal::Fichas))
            if (b->isEnabled()) on << b->objectName();
        // Joins the page index and the enabled buttons: "0:cmdVehiculos" means that the page had
        // already changed and the others were already off when the screen opened.
        return QString::number(w->pages()->currentIndex()) + ":" + on.join(',');
    });
    w->button("imgVehiculos")->click();
    EXPECT_EQ(*seen, QStringList{"0:cmdVehiculos"});
    // Fixes the page's size first, so the loop below can't pass by having too few buttons to
    // check.
    EXPECT_EQ(w->pageButtons(FrmPrincipal::Fichas).size(), 8);
    for (QToolButton* b : w->pageButtons(FrmPrincipal::Fichas))
        EXPECT_TRUE(b->isEnabled());

    auto pedido = stub("frmpedido", [w] { return QString::number(w->pages()->currentIndex()); });
    w->button("imgPedido")->click();
    // The order screen's hot spot leads to the page with index 2.
    EXPECT_EQ(*pedido, QStringList{"2"});
}

TEST_F(MainWindowTest, FlagsAreAppliedAgainAtEveryActivation) {
    FrmPrincipal* w = openAs(userWithout({2}));
    EXPECT_FALSE(w->button("cmdClientes")->isEnabled());
    // The user's type changed in the user-type screen: flags reloaded there.
    G().setAce(2, true);
    // Changes the flags in memory only; the buttons don't follow until the activation below.
    G().setAce(3, false);
    G().setAce(40, false);
    activate(w);
    EXPECT_TRUE(w->button("cmdClientes")->isEnabled());
    // A hot spot is only ever switched off by an activation here, while the page button follows
    // its flag both ways. Flag 2, granted again, brings back `cmdClientes` but not `imgClientes`.
    EXPECT_FALSE(w->button("imgClientes")->isEnabled()) << "granted back: off until next login";
    EXPECT_FALSE(w->button("cmdVehiculos")->isEnabled());
    EXPECT_FALSE(w->button("imgVehiculos")->isEnabled());
    EXPECT_FALSE(w->button("cmdTipro")->isEnabled());
    // The menu follows at its next showing.
    QMenu* fichas = w->menu()->menuNamed("fichas");
    // An activation doesn't reach the menu entries, so the menu has to be about to show before
    // they are checked.
    emit fichas->aboutToShow();
    EXPECT_FALSE(w->menu()->entry("fichas", "Vehículos")->isEnabled());
    EXPECT_TRUE(w->menu()->entry("fichas", "Clientes")->isEnabled());
}

TEST_F(MainWindowTest, MaestrosHalvesKeepTheirFlags) {
    FrmPrincipal* w = openAs(userWithout({44}));
    w->pages()->setCurrentIndex(FrmPrincipal::Maestros);
    EXPECT_TRUE(w->button("cmdTaller")->isVisible());
    EXPECT_FALSE(w->button("cmdBancos")->isVisible());
    // The arrows mark which half is showing: with the first half up, only the one leading to the
    // second can be pressed.
    EXPECT_TRUE(w->button("cmdDerecha")->isEnabled());
    EXPECT_FALSE(w->button("cmdIzquierda")->isEnabled());
    w->button("cmdDerecha")->click();
    EXPECT_FALSE(w->button("cmdTaller")->isVisible());
    EXPECT_TRUE(w->button("cmdBancos")->isVisible());
    // Turning to the other half shows the button but must not enable it: flag 44 is still
    // withheld.
    EXPECT_FALSE(w->button("cmdBancos")->isEnabled());
    EXPECT_FALSE(w->button("cmdDerecha")->isEnabled());
    EXPECT_TRUE(w->button("cmdIzquierda")->isEnabled());
    // Applying the flags again must neither enable the withheld button nor leave both arrows in
    // the same state.
    activate(w);
    EXPECT_FALSE(w->button("cmdBancos")->isEnabled());
    EXPECT_FALSE(w->button("cmdIzquierda")->isEnabled() == w->button("cmdDerecha")->isEnabled());
}

TEST_F(MainWindowTest, GroupFlagsGreyWholeMenus) {
    // Flag 1 governs the whole "fichas" menu, 32 the submenu "listadodef", and 5 the single entry
    // "Proveedores".
    FrmPrincipal* w = openAs(userWithout({1, 32, 5}));
    MenuBar* bar = w->menu();
    emit bar->menuNamed("fichas")->aboutToShow();
    EXPECT_FALSE(bar->menuNamed("fichas")->menuAction()->isEnabled());
    for (QAction* a : bar->menuNamed("fichas")->actions())
        EXPECT_FALSE(bar->reachable(a));
    // ...while the page button follows its own flag.
    EXPECT_TRUE(w->button("cmdClientes")->isEnabled());

    // Listado de Facturas greyed: both listings unreachable, whatever their flags.
    emit bar->menuNamed("listados")->aboutToShow();
    // The parent menu stays enabled; just the submenu inside it is greyed.
    EXPECT_TRUE(bar->menuNamed("listados")->menuAction()->isEnabled());
    EXPECT_FALSE(bar->menuNamed("listadodef")->menuAction()->isEnabled());
    QAction* emitidas = bar->entry("listadodef", "Facturas Emitidas");
    QAction* recibidas = bar->entry("listadodef", "Facturas Recibidas");
    EXPECT_FALSE(bar->reachable(emitidas));
    EXPECT_FALSE(bar->reachable(recibidas));
    auto opened = stub("frmfacturas", [] { return QString("up"); });
    // Triggering an entry that can't be reached must open nothing, so the recorder stays empty.
    emitidas->trigger();
    EXPECT_TRUE(opened->isEmpty());

    // With ACE32 back each follows its own flag; an entry of an allowed menu its own alone.
    G().setAce(1, true);
    G().setAce(32, true);
    G().setAce(34, false);
    // The submenu is refreshed by its own signal, so it can be brought up to date without going
    // through its parent.
    emit bar->menuNamed("listadodef")->aboutToShow();
    EXPECT_TRUE(bar->reachable(emitidas));
    EXPECT_FALSE(bar->reachable(recibidas));
    // The same entry now opens the screen, which shows that the earlier silence came from the
    // greyed submenu and not from a broken link.
    emitidas->trigger();
    EXPECT_EQ(opened->size(), 1);
    emit bar->menuNamed("fichas")->aboutToShow();
    EXPECT_TRUE(bar->menuNamed("fichas")->menuAction()->isEnabled());
    EXPECT_TRUE(bar->entry("fichas", "Clientes")->isEnabled());
    // With the menu itself allowed again, "Proveedores" stays off through its own flag 5.
    EXPECT_FALSE(bar->entry("fichas", "Proveedores")->isEnabled());
}

TEST_F(MainWindowTest, MenusNamesAndAccessKeys) {
    FrmPrincipal* w = openAs(1, "ADMIN");
    QStringList tops;
    for (QAction* a : w->menu()->actions())
        tops << a->text();
    EXPECT_EQ(tops, QStringList({"&Fichas", "&Ventas", "&Compras", "&Listados", "Ma&estros",
                                 "&Utilidades", "O&tros", "A&yuda"}));
    // An entry is looked up by its plain text, and the text found is then compared with the one
    // that carries the access key's mark.
    struct Case {
        const char* menu;
        const char* text;
        const char* marked;
    };
    for (const Case& c :
         {Case{"fichas", "Proveedores", "P&roveedores"},
          Case{"fichas", "Compañías de Seguros", "C&ompañías de Seguros"},
          Case{"listados", "Listado de Personal", "Listado d&e Personal"},
          Case{"listados", "Listado de Facturas", "Listado de &Facturas"},
          Case{"maestros", "Tipos de Usuarios", "Tipo&s de Usuarios"},
          Case{"maestros", "Colores", "C&olores"}, Case{"otros", "Calendario", "C&alendario"},
          Case{"ayuda", "Ayuda", "A&yuda"}}) {
        QAction* a = w->menu()->entry(c.menu, c.text);
        // Stops here when an entry isn't found, since the next line would follow a null pointer.
        ASSERT_TRUE(a) << c.text;
        EXPECT_EQ(a->text(), c.marked);
    }
    int entries = 0;
    // Counts what lies directly in the top menus, where a submenu counts as one entry. The two
    // listings inside "listadodef" are therefore added apart, for a total of 50.
    for (QAction* top : w->menu()->actions())
        entries += top->menu()->actions().size();
    EXPECT_EQ(entries + w->menu()->menuNamed("listadodef")->actions().size(),
              8 + 6 + 5 + 9 + 11 + 4 + 3 + 2 + 2);
}

TEST_F(MainWindowTest, OtrosAyudaAndMantenimientoForEveryType) {
    FrmPrincipal* w = openAs(userWithNothing(), "NADIE");
    MenuBar* bar = w->menu();
    bar->entry("otros", "Navegador")->trigger();
    bar->entry("otros", "Calculadora")->trigger();
    EXPECT_EQ(platform.calls,
              QStringList({"openWebPage http://www.velmor.example", "startCalculator"}));

    // The picker from the menu: where the last caller put it; its answer is not used.
    G().setNum("POS", 7);
    QPoint at;
    // Has to be set before the entry is triggered: the picker holds up the caller until it closes,
    // and this callback both notes its position and closes it.
    whenUp<Calendario>([&at](Calendario* c) {
        at = c->pos();
        drive(c).click("cmdSalir");
    });
    bar->entry("otros", "Calendario")->trigger();
    // With `POS` at 7 the picker goes to (617, 407) measured from the main window, turned into
    // screen coordinates because the picker is a window of its own.
    EXPECT_EQ(at, w->mapToGlobal(QPoint(617, 407)));

    whenUp<FrmAcercade>([](FrmAcercade* a) {
        EXPECT_EQ(a->findChild<QLineEdit*>("txtUsuario")->text(), "NADIE");
        drive(a).click("cmdSalir");
    });
    bar->entry("ayuda", "Acerca de")->trigger();
    whenUp<FrmAyuda>([](FrmAyuda* a) { drive(a).click("cmdSalir"); });
    bar->entry("ayuda", "Ayuda")->trigger();

    // Mantenimiento is withheld here; for a type that has it, it only says so.
    bar->entry("utilidades", "Mantenimiento")->trigger();
    // Both permissions are withheld for this user, so the trigger just before must have shown
    // nothing.
    EXPECT_TRUE(msgs->shown.isEmpty());
    G().setAce(47, true);
    G().setAce(50, true);
    // The flags were changed after the menu was last brought up to date; without this the entry
    // would still be off.
    emit bar->menuNamed("utilidades")->aboutToShow();
    bar->entry("utilidades", "Mantenimiento")->trigger();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown[0].text, "LA BASE DE DATOS SE HA REGENERADO CORRECTAMENTE");
    EXPECT_EQ(msgs->shown[0].kind, Msg::Kind::Info);
    EXPECT_EQ(msgs->shown[0].timeoutMs, 3000);
}

TEST_F(MainWindowTest, WindowButtonsAndMakersLink) {
    FrmPrincipal* w = openAs(userWithNothing(), "NADIE");
    w->button("cmdNavegador")->click();
    w->button("cmdCalculadora")->click();
    w->button("imgFabricante")->click();
    // The list holds the calls in order, so it also shows that each of the three buttons acted
    // exactly once.
    EXPECT_EQ(platform.calls,
              QStringList({"openWebPage http://www.velmor.example", "startCalculator",
                           "openWebPage http://www.velmor.example"}));
    EXPECT_EQ(w->button("imgFabricante")->toolTip(), "www.velmor.example");
    // This calendar is a different dialog from the menu's picker and opens on the current date.
    whenUp<Calendarios>([](Calendarios* c) {
        EXPECT_EQ(c->calendar()->selectedDate(), Clock::today());
        drive(c).click("cmdSalir");
    });
    w->button("cmdCalendario")->click();
    for (QToolButton* b : w->findChildren<QToolButton*>())
        if (b->objectName().startsWith("cmd")) {
            // A button added under the `cmd` prefix without a tooltip fails here, with its name in
            // the message.
            EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
        }
}

TEST_F(MainWindowTest, ChooserOpensTheSubChoosersAndStaysUntilVolver) {
    FrmPrincipal* w = openAs(userWithNothing(), "NADIE");
    auto ventas = stub("frmiventa", [] { return QString("ventas"); });
    auto compras = stub("frmicompra", [] { return QString("compras"); });
    // Starts away from "Fichas", so the page checked at the end shows a real change.
    w->pages()->setCurrentIndex(FrmPrincipal::Compras);
    bool stillUp = false;
    // The local can be captured by reference because the click that opens the chooser returns only
    // after it has closed.
    whenUp<FrmElegir>([&stillUp](FrmElegir* e) {
        drive(e).click("cmdVentas");
        drive(e).click("cmdCompras");
        // Read after both sub-choosers have been opened and closed, so neither of them may close
        // the chooser itself.
        stillUp = e->isVisible();
        drive(e).click("cmdVolver");
    });
    w->button("imgElegir")->click();
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(*ventas, QStringList{"ventas"});
    EXPECT_EQ(*compras, QStringList{"compras"});
    EXPECT_EQ(w->pages()->currentIndex(), FrmPrincipal::Fichas);
}

TEST_F(MainWindowTest, ExitAndCloseRequestAnsweredNoLeaveEverythingAsItWas) {
    FrmPrincipal* w = openAs(1, "ADMIN");
    // Set before the first question, so an early end of the session during either refusal would be
    // counted.
    QSignalSpy finished(session.get(), &Session::finished);
    whenUp<FrmSalir>([](FrmSalir* s) { drive(s).click("cmdNo"); });
    w->button("cmdSalir")->click();
    EXPECT_EQ(session->state(), Session::RunState::Working);
    EXPECT_EQ(session->mainWindow(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->menuBar(), w->menu());

    // Set afresh before each attempt, as each one brings up its own question.
    whenUp<FrmSalir>([](FrmSalir* s) { drive(s).click("cmdNo"); });
    // `close` returns false when the window turns the request down, which is what answering no
    // must cause.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(finished.count(), 0);

    whenUp<FrmSalir>([](FrmSalir* s) { drive(s).click("cmdSi"); });
    w->close();
    // Exactly one signal: the closing of the window must not report the end a second time.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(session->state(), Session::RunState::Ended);
}

TEST_F(MainWindowTest, ChangeOfUserResetsFlagsAndKeepsStartupValues) {
    FrmPrincipal* w = openAs(userWithout({5}));
    // Leaves traces of the first user's work. Those that belong to a working session are reset by
    // the next login; `CCOD` and `CNOM` must come through it.
    G().setFlag("CLIENTE", false);
    G().setFlag("LISTADOSS", false);
    G().setNum("POS", 9);
    G().setNum("CCOD", 12);
    G().setText("CNOM", "GARCIA");
    w->button("cmdCambiar")->click();
    EXPECT_EQ(session->state(), Session::RunState::LoggingIn);
    // The main window is gone as soon as the change of user begins, so `w` must not be used from
    // here on.
    EXPECT_EQ(session->mainWindow(), nullptr);
    velmor::test::settle();

    const qint64 other = userWithout({7}, "LUIS");
    // Logs in by hand instead of through `openAs`, which would also run the first activation and
    // load the new user's flags before the state at opening could be checked.
    G().setNum("usu", other);
    G().setText("nombrex", "LUIS");
    G().setNum("entrar", 1);
    emit session->login()->loggedIn();
    // The new window's opening: every permission and mode flag back at true.
    for (int i = 1; i <= 51; ++i)
        EXPECT_TRUE(G().ace(i)) << i;
    EXPECT_TRUE(G().flag("CLIENTE"));
    EXPECT_TRUE(G().flag("LISTADOSS"));
    EXPECT_EQ(G().num("POS"), 0);
    EXPECT_EQ(G().num("CCOD"), 12);
    EXPECT_EQ(G().text("CNOM"), "GARCIA");
    // The first activation happens here and replaces the all-true flags with those of the new
    // user.
    QCoreApplication::processEvents();
    auto* w2 = qobject_cast<FrmPrincipal*>(session->mainWindow());
    ASSERT_TRUE(w2);
    // Flag 7 is now the one withheld, and 5, withheld from the user before, is granted. The
    // buttons below, `cmdPeritos` and `cmdProveedores`, follow them.
    EXPECT_FALSE(G().ace(7));
    EXPECT_TRUE(G().ace(5));
    EXPECT_TRUE(w2->button("cmdProveedores")->isEnabled());
    EXPECT_FALSE(w2->button("cmdPeritos")->isEnabled());
    EXPECT_EQ(w2->findChild<QLineEdit*>("txtUsuario")->text(), "LUIS");
    // The dialog takes the name from the globals, so it must show the new user too.
    FrmAcercade about(w2);
    EXPECT_EQ(about.findChild<QLineEdit*>("txtUsuario")->text(), "LUIS");
}

TEST_F(MainWindowTest, FirstRunSequenceRunsAtActivationWhileNotConfigured) {
    int runs = 0;
    // The counter is captured by reference and the sequence is global, which is why TearDown
    // clears it.
    FrmPrincipal::setFirstRunSequence([&runs](FrmPrincipal& w) {
        ++runs;
        activate(&w); // a screen of the sequence closing: no second run from inside
        // The user's own type lost a permission in a screen of the sequence.
        G().setAce(38, false);
        // Marks the installation as configured, which is what keeps the later activation from
        // running the sequence again.
        G().setFlag("CONFIGU", true);
    });
    // Undoes the setting made in SetUp. It has to come before the window opens, where the settings
    // are read.
    run(libres(), "UPDATE contenedor SET configurado = 0");
    FrmPrincipal* w = openAs(1, "ADMIN");
    EXPECT_EQ(runs, 1);
    // The permission taken away during the sequence already shows, so the buttons are set after
    // the sequence and not before it.
    EXPECT_FALSE(w->button("cmdTipusu")->isEnabled());
    EXPECT_TRUE(w->button("cmdUsuarios")->isEnabled());
    // A further activation, now that the installation is configured, must leave the count at 1.
    activate(w);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, AboutAndHelpShowTheInstallationAndOpenItsLinks) {
    // No session is started here: the two dialogs need just the globals and a parent widget.
    G().setText("nombrex", "ADMIN");
    QWidget parent;
    FrmAcercade about(&parent);
    EXPECT_EQ(about.findChild<QLineEdit*>("txtVersion")->text(), "2008");
    EXPECT_FALSE(about.findChild<QLineEdit*>("txtDirectorio")->text().isEmpty());
    drive(&about).click("lblCorreo");
    drive(&about).click("lblWeb");
    drive(&about).click("cmdConceptos");
    // The size is checked first, since the lines below read the list by position.
    ASSERT_EQ(platform.calls.size(), 3);
    EXPECT_EQ(platform.calls[0], "openDocument mailto:soporte@velmor.example");
    EXPECT_EQ(platform.calls[1], "openWebPage http://www.velmor.example");
    // The document is looked for under the data folder, so the expected path is built from it.
    EXPECT_EQ(platform.calls[2], "openDocument " + QDir(dir.path()).filePath("ayuda/lopd.pdf"));
    EXPECT_TRUE(msgs->shown.isEmpty());
    // A viewer that cannot be started is reported.
    platform.refuse = true;
    // The platform now refuses to open anything, so the same button must end in a message naming
    // the full path of the document.
    drive(&about).click("cmdConceptos");
    EXPECT_EQ(msgs->texts(), QStringList({"No se ha podido abrir el documento " +
                                          QDir(dir.path()).filePath("ayuda/lopd.pdf") + "."}));
    platform.refuse = false;

    // Drops the calls of the first dialog, so the list below holds those of the help screen alone.
    platform.calls.clear();
    FrmAyuda help(&parent);
    // The order of the names is the order expected in the list of calls: the chat button opens the
    // plain home page and the mail label opens a document link.
    for (const char* b : {"cmdCaracteristicas", "cmdVideos", "cmdRemoto", "cmdChat", "lblCorreo"})
        drive(&help).click(b);
    EXPECT_EQ(platform.calls, QStringList({"openWebPage http://www.velmor.example/caracteristicas",
                                           "openWebPage http://www.velmor.example/videotutoriales",
                                           "openWebPage http://www.velmor.example/soporte-remoto",
                                           "openWebPage http://www.velmor.example",
                                           "openDocument mailto:soporte@velmor.example"}));
    EXPECT_EQ(help.findChild<QToolButton*>("cmdVideos")->toolTip(), "VIDEOS DE DEMOSTRACION");
}
