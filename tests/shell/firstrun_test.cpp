/*
 * Runs whole sessions on a new installation, from the login through the configuration screens to
 * the backup at exit. A timer closes each configuration screen as it appears and notes it in
 * steps, while the test body logs in and then compares steps, messages, global flags and the
 * contenedor row. The session must be started before login is called, and entrar set to 0 before
 * entrarsalir for the exit to run.
 */
#include "core/clock.h"
#include "core/maintenance.h"
#include "shell/firstrun.h"
#include "shell/frmbackup.h"
#include "shell/frmcontrasena.h"
#include "shell/frmimpresoras.h"
#include "shell/frmprincipal.h"
#include "shell/frmtaller.h"
#include "shell/frmtipusu.h"
#include "shell/frmusuarios.h"
#include "shell/session.h"
#include "support/fixture.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;

class FirstRunTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Screens::registerAll();
        // The exit work is plugged in from outside the session; the backup test depends on this
        // hook.
        Session::setExitHook([](const QString& folder) { FrmBackup::exitMaintenance(folder); });
        // Leaves each screen of the sequence as a user who saves nothing would.
        driver.setInterval(5);
        // The screens open and close while login() is still running, so the test body cannot act
        // between them and a timer has to.
        QObject::connect(&driver, &QTimer::timeout, &driver, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* t = qobject_cast<FrmTaller*>(w)) {
                    // Notes 1 only if the screen is both in its first-run way and already editing.
                    // cancelar then ends the editing before volver leaves.
                    steps << QString("frmtaller %1").arg(t->firstRun() && t->editing());
                    t->cancelar();
                    t->volver();
                } else if (auto* p = qobject_cast<FrmImpresoras*>(w)) {
                    steps << QString("frmimpresoras %1").arg(p->editing());
                    p->cancelar();
                    p->volver();
                } else if (auto* u = qobject_cast<FrmUsuarios*>(w)) {
                    // Notes the state as a number, which the test compares with NewRecord: the
                    // user screen must open on a blank record.
                    steps << QString("frmusuarios %1").arg(int(u->state()));
                    u->cancelar();
                    u->volver();
                } else if (auto* b = qobject_cast<FrmBackup*>(w)) {
                    steps << "frmbackup";
                    drive(b).click("cmdVolver");
                }
            }
        });
        driver.start();
    }
    // The driver stops first so that it touches no screen during the teardown, and the session
    // goes before the base class takes down the store it was given.
    void TearDown() override {
        driver.stop();
        session.reset();
        Screens::registerAll();
        DataFolderTest::TearDown();
    }
    // Logs in at the login screen as a user types it.
    void login(const QString& name, const QString& password) {
        FrmContrasena* l = session->login();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(l);
        drive(l).type("txtNombre", name);
        drive(l).type("txtClave", password);
        l->acceso();
        // Several rounds, because handling one event can queue others.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(); // the first activation
    }
    QStringList steps;
    QTimer driver;
    std::unique_ptr<Session> session;
};

TEST_F(FirstRunTest, NewInstallationIsConfiguredOnceAtTheFirstLogin) {
    run(libres(), "UPDATE contenedor SET backup = :b",
        {{"b", Maintenance::storedFolder(dir.path())}});
    session = std::make_unique<Session>(store.get(), dir.path());
    session->start();
    // Not configured yet, which is why the login cannot be left by Salir.
    EXPECT_FALSE(G().flag("CONFIGU"));
    EXPECT_FALSE(drive(session->login()).enabled("cmdSalir"));
    login("ADMIN", "ADMIN");
    ASSERT_EQ(session->state(), Session::RunState::Working);

    // Each screen in its first-run way, left without saving.
    EXPECT_EQ(steps, QStringList({"frmtaller 1",
                                  QString("frmusuarios %1").arg(int(MasterForm::State::NewRecord)),
                                  "frmimpresoras 1", "frmbackup"}));
    // One message for each of the four screens, in the same order, and a closing reminder.
    EXPECT_EQ(msgs->texts(),
              QStringList({"CONFIGURE LOS DATOS DEL TALLER", "CONFIGURE LOS DATOS DE USUARIO",
                           "CONFIGURE LAS IMPRESORAS", "CONFIGURE EL DIRECTORIO DEL BACKUP",
                           "RECUERDE QUE DEBE CONFIGURAR LOS MAESTROS"}));
    for (const auto& m : msgs->shown) {
        EXPECT_EQ(m.kind, Msg::Kind::Info);
        EXPECT_EQ(m.timeoutMs, 4000);
    }
    // Leaving every screen without saving still counts as configured, and the row now names this
    // workstation.
    const Row c = first(libres(), "SELECT usuario, configurado FROM contenedor");
    EXPECT_EQ(c.value("usuario").toString(), platform.workstation());
    EXPECT_EQ(c.value("configurado").toInt(), 1);
    EXPECT_TRUE(G().flag("CONFIGU"));

    // Activations after the sequence do not start it again.
    steps.clear();
    // An activation is what could start the sequence again, so one is sent by hand with steps
    // emptied beforehand.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(session->mainWindow(), &activate);
    EXPECT_TRUE(steps.isEmpty());

    // This run knows its workstation as recorded; after a change of user the new window reads
    // it, and the login can be left again.
    EXPECT_EQ(G().text("m.usuarioc"), platform.workstation());
    session->changeUser();
    // changeUser brings up another login window, so it is asked for again rather than kept from
    // before.
    EXPECT_TRUE(drive(session->login()).enabled("cmdSalir"));
    login("ADMIN", "ADMIN");
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(G().text("m.usuarioc"), platform.workstation());
}

// The session that completes the first configuration backs up at its exit, as every later
// session on this workstation does.
TEST_F(FirstRunTest, TheRunThatConfiguresBacksUpAtItsExit) {
    run(libres(), "UPDATE contenedor SET backup = :b",
        {{"b", Maintenance::storedFolder(dir.path())}});
    // The backup goes to a folder named after the day, inside the folder stored above.
    const QString day = QDir(dir.path()).filePath(Maintenance::dayFolderName(Clock::today()));
    auto st = second();
    session = std::make_unique<Session>(st.get(), dir.path());
    session->start();
    login("ADMIN", "ADMIN");
    ASSERT_TRUE(G().flag("CONFIGU"));
    // Logging in sets entrar to 1; with 0 entrarsalir takes the way out.
    G().setNum("entrar", 0);
    session->entrarsalir();
    EXPECT_TRUE(QFileInfo::exists(day + "/BD/basedatos.db"));
    EXPECT_TRUE(QFileInfo::exists(day + "/Tablas Libres/tablaslibres.db"));
    // Removed so that the check at the end can pass only through a backup made by the second run.
    QDir(day).removeRecursively();

    // The next run on this workstation maintains at its exit.
    velmor::test::settle();
    auto st2 = second();
    session = std::make_unique<Session>(st2.get(), dir.path());
    session->start();
    // Already enabled before anyone logs in: the new session finds the installation configured.
    EXPECT_TRUE(drive(session->login()).enabled("cmdSalir"));
    login("ADMIN", "ADMIN");
    G().setNum("entrar", 0);
    session->entrarsalir();
    EXPECT_TRUE(QFileInfo::exists(day + "/BD/basedatos.db"));
}
