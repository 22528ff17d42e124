/*
 * Runs a Session from start through login, change of user and exit, and reads the outcome from its
 * state, its finished signal and the values in G(). The fixture puts a counter in place of the
 * exit hook, so a test can tell whether maintenance was asked for. The exit question is answered
 * from inside its own event loop, so the answer has to be queued before exitCommand is called.
 */
#include "shell/frmsalir.h"
#include "shell/session.h"
#include "support/fixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;

namespace {
// Presses a button of the exit question as soon as it is up.
void answerExit(const char* button) {
    // The zero-delay timer fires on the next pass of the event loop, which is the one running
    // while the question is up. Hidden dialogs still among the top-level widgets are skipped.
    QTimer::singleShot(0, [button] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<FrmSalir*>(w); s && s->isVisible()) drive(s).click(button);
    });
}
} // namespace

class SessionTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Session::setExitHook([this](const QString&) { ++maintenanceRuns; });
    }
    void TearDown() override {
        // The hook captures this fixture, so it is cleared before the fixture goes away.
        Session::setExitHook({});
        DataFolderTest::TearDown();
    }
    int maintenanceRuns = 0;
};

TEST_F(SessionTest, ExitAnsweredNoChangesNothingAndSiEnds) {
    Session s(store.get(), dir.path());
    s.start();
    s.login()->loggedIn();
    ASSERT_EQ(s.state(), Session::RunState::Working);
    QSignalSpy finished(&s, &Session::finished);
    answerExit("cmdNo");
    s.exitCommand(s.mainWindow());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(s.state(), Session::RunState::Working);
    EXPECT_TRUE(s.mainWindow() && s.mainWindow()->isVisible());
    answerExit("cmdSi");
    s.exitCommand(s.mainWindow());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(s.state(), Session::RunState::Ended);
}

TEST_F(SessionTest, MaintenanceRunsOnlyOnTheRecordedWorkstation) {
    struct Case {
        QString recorded;
        int runs;
    };
    const QString me = platform.workstation();
    // The recorded name has to equal the workstation's own apart from trailing blanks: me + "   "
    // gives one run, " " + me none.
    for (const Case& c : {Case{" ", 0}, Case{"OTRO\\taller", 0}, Case{"PUESTO1\\otro", 0},
                          Case{me + "   ", 1}, Case{" " + me, 0}, Case{me, 1}}) {
        maintenanceRuns = 0;
        auto st = second();
        Session s(st.get(), dir.path());
        s.start();
        s.login()->loggedIn();
        G().setText("m.usuarioc", c.recorded);
        G().setNum("entrar", 0);
        s.entrarsalir();
        EXPECT_EQ(maintenanceRuns, c.runs) << c.recorded.toStdString();
    }
}

TEST_F(SessionTest, ChangeOfUserResetsMainWindowValuesAndKeepsStartupValues) {
    Session s(store.get(), dir.path());
    s.start();
    s.login()->loggedIn();
    // ACE5 and CLIENTE come back as true with the second login, while CCOD keeps its 12; usu is 0
    // as soon as changeUser returns.
    G().setFlag("ACE5", false);
    G().setFlag("CLIENTE", false);
    G().setNum("CCOD", 12);
    G().setNum("usu", 1);
    s.changeUser();
    ASSERT_EQ(s.state(), Session::RunState::LoggingIn);
    EXPECT_EQ(G().num("usu"), 0);
    EXPECT_EQ(G().num("CONTADOR"), 1);
    s.login()->loggedIn();
    EXPECT_TRUE(G().flag("ACE5"));
    EXPECT_TRUE(G().flag("CLIENTE"));
    EXPECT_EQ(G().num("CCOD"), 12);
}

TEST_F(SessionTest, LoginWayOutNeverRunsMaintenance) {
    // "Salir", and the window manager's close box on the login, which leaves no frame behind.
    for (bool closeBox : {false, true}) {
        // With this name recorded a working session does run maintenance, so a count of 0 comes
        // from leaving at the login.
        G().setText("m.usuarioc", platform.workstation());
        run(libres(), "UPDATE contenedor SET configurado = 1");
        QWidget frame;
        frame.show();
        Session s(store.get(), dir.path());
        s.setFrame(&frame);
        s.start();
        QSignalSpy finished(&s, &Session::finished);
        if (closeBox)
            s.login()->close();
        else
            s.login()->salir();
        EXPECT_EQ(finished.count(), 1) << closeBox;
        EXPECT_FALSE(frame.isVisible()) << closeBox;
        EXPECT_EQ(maintenanceRuns, 0);
        // Reopening the store for the next way out.
        store = Store::open(dir.path());
        Store::setCurrent(store.get());
    }
}
