/*
 * Checks who gets past the login window, what each failure says and when the program ends, then
 * how a user's type becomes permission flags. Attempts fill both boxes and call acceso; the
 * outcome is read from two signal spies, the messages and the globals. Failures add up in
 * CONTADOR, and the third one either ends the program at once or locks the window until the user
 * enters a box. The CONFIGU flag has to be set before a login window is built, since it decides
 * whether Salir is enabled.
 */
#include "core/access.h"
#include "core/credentials.h"
#include "shell/frmcontrasena.h"
#include "shell/session.h"
#include "support/fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;

class LoginTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        login = std::make_unique<FrmContrasena>();
        login->show();
        loggedIn = std::make_unique<QSignalSpy>(login.get(), &FrmContrasena::loggedIn);
        ended = std::make_unique<QSignalSpy>(login.get(), &FrmContrasena::endProgram);
    }
    // Calls acceso directly, so an attempt is made even when the window is locked and must ignore
    // it.
    void attempt(const QString& name, const QString& password) {
        drive(login.get()).type("txtNombre", name);
        drive(login.get()).type("txtClave", password);
        login->acceso();
    }
    std::unique_ptr<FrmContrasena> login;
    // Declared after login so that the spies are destroyed before the window they watch.
    std::unique_ptr<QSignalSpy> loggedIn, ended;
};

TEST_F(LoginTest, InitialAccountInLowerCaseWithTrailingBlanks) {
    // Case and trailing blanks are forgiven in both boxes; the name kept in nombrex is the
    // upper-case one.
    attempt("admin  ", "admin ");
    ASSERT_EQ(loggedIn->count(), 1);
    EXPECT_EQ(G().text("nombrex"), "ADMIN");
    EXPECT_EQ(G().num("usu"), 1);
    EXPECT_EQ(G().num("entrar"), 1);
    EXPECT_TRUE(msgs->shown.isEmpty());
}

TEST_F(LoginTest, FailureMessagesInOrderAndPrefixesFail) {
    attempt("", "");
    attempt("", "ADMIN");
    attempt("ADMIN", "");
    EXPECT_EQ(msgs->texts(), QStringList({"Introduzca los Datos, Acceso no Autorizado",
                                          "Introduzca el Nombre, Acceso no Autorizado",
                                          "Introduzca la Clave, Acceso no Autorizado"}));
    // CONTADOR starts at 1 and grows with each failure, empty boxes included, so three failures
    // give 4.
    EXPECT_EQ(G().num("CONTADOR"), 4);
    EXPECT_EQ(loggedIn->count(), 0);
}

TEST_F(LoginTest, PrefixOfNameOrPasswordIsIncorrectAndTwoFailuresStillAllowLogin) {
    // A beginning of the right name or password must fail like any wrong value, with a message
    // that does not tell which box was wrong.
    attempt("ADM", "ADMIN");
    attempt("ADMIN", "ADM");
    EXPECT_EQ(msgs->texts(), QStringList({"Datos Incorrectos, Acceso no Autorizado",
                                          "Datos Incorrectos, Acceso no Autorizado"}));
    // Two failures, so the third attempt is still open and a correct one logs in.
    EXPECT_EQ(G().num("CONTADOR"), 3);
    attempt("ADMIN", "ADMIN");
    EXPECT_EQ(loggedIn->count(), 1);
    EXPECT_EQ(ended->count(), 0);
}

TEST_F(LoginTest, ThirdFailureWithEmptyBoxesEndsAtOnce) {
    attempt("X", "Y");
    attempt("X", "Y");
    // The boxes are empty at the third failure, so the program ends without waiting for the user
    // to enter one.
    attempt("", "");
    EXPECT_EQ(ended->count(), 1);
    EXPECT_EQ(msgs->texts().last(), "ACCESO DENEGADO, LOS DATOS INTRODUCIDOS SON INCORRECTOS");
    EXPECT_EQ(msgs->shown.last().kind, Msg::Kind::Stop);
}

TEST_F(LoginTest, ThirdFailureOfAnotherKindLocksUntilTheUserEntersABox) {
    for (int i = 0; i < 3; ++i)
        attempt("ADMIN", "MAL");
    // With text in the boxes the third failure does not end the program yet; it only locks the
    // window.
    EXPECT_EQ(ended->count(), 0);
    const int shown = msgs->shown.size();
    login->acceso(); // does nothing now
    EXPECT_EQ(msgs->shown.size(), shown);
    EXPECT_EQ(loggedIn->count(), 0);
    // The window coming back after the message box, a closing pop-up or the program moving
    // the focus is not the user entering a box.
    for (Qt::FocusReason r :
         {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::OtherFocusReason}) {
        // The event is made by hand because the reason it carries is what decides, and real focus
        // changes would depend on the window system.
        QFocusEvent in(QEvent::FocusIn, r);
        QCoreApplication::sendEvent(login->nameBox(), &in);
    }
    EXPECT_EQ(ended->count(), 0);
    EXPECT_EQ(msgs->shown.size(), shown);
    // Tab is the user's own move and ends the program. It goes to the other box this time, as
    // either one counts.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(login->passwordBox(), &in);
    EXPECT_EQ(ended->count(), 1);
    EXPECT_EQ(msgs->texts().last(), "ACCESO DENEGADO, LOS DATOS INTRODUCIDOS SON INCORRECTOS");
}

TEST_F(LoginTest, AClickIntoTheBoxThatHasTheFocusLocksOut) {
    for (int i = 0; i < 3; ++i)
        attempt("ADMIN", "MAL");
    login->activateWindow();
    // The box gets its focus from the program here, which does not count. The click that follows
    // brings no new focus event, so the mouse press itself has to be noticed.
    login->nameBox()->setFocus();
    EXPECT_EQ(ended->count(), 0);
    QTest::mouseClick(login->nameBox(), Qt::LeftButton);
    EXPECT_EQ(ended->count(), 1);
}

TEST_F(LoginTest, CloseBoxActsAsSalirAndIsRefusedWhileSalirIsDisabled) {
    G().setFlag("CONFIGU", false);
    {
        FrmContrasena fresh;
        QSignalSpy end(&fresh, &FrmContrasena::endProgram);
        fresh.show();
        // close() returns false when the window refuses, which it does while Salir is disabled;
        // nothing is signalled either.
        EXPECT_FALSE(fresh.close());
        EXPECT_TRUE(fresh.isVisible());
        EXPECT_EQ(end.count(), 0);
    }
    G().setFlag("CONFIGU", true);
    FrmContrasena configured;
    QSignalSpy end(&configured, &FrmContrasena::endProgram);
    configured.show();
    EXPECT_TRUE(configured.close());
    EXPECT_EQ(end.count(), 1);
    EXPECT_TRUE(msgs->shown.isEmpty()); // no confirmation, as "Salir"
}

TEST_F(LoginTest, AnUnknownNameTakesAsLongAsAKnownOne) {
    // The fastest of a few attempts each, taken in turns so that both see the same load: a busy
    // machine slows one attempt, not the comparison.
    qint64 known = std::numeric_limits<qint64>::max();
    // Both start at the largest value so that the first measurement replaces it.
    qint64 unknown = known;
    auto time = [&](const QString& name, qint64& best) {
        QElapsedTimer t;
        t.start();
        // The password is wrong for both names, so each call fails with code 0 and only the time
        // can differ.
        EXPECT_EQ(findAccount(db(), name, "MALA").code, 0);
        best = std::min(best, t.nsecsElapsed());
    };
    for (int i = 0; i < 7; ++i) {
        time("ADMIN", known);
        time("NADIE", unknown);
    }
    // Without the check an unknown name answers a thousand times sooner.
    EXPECT_GT(unknown, known / 4) << "known " << known << " ns, unknown " << unknown << " ns";
}

TEST_F(LoginTest, MakersLinkOpensTheWebAddress) {
    auto* maker = login->findChild<QToolButton*>("imgFabricante");
    EXPECT_EQ(maker->toolTip(), "www.velmor.example");
    maker->click();
    // The test platform notes the request in calls. The tooltip shows the bare address, and the
    // click puts the scheme in front.
    EXPECT_EQ(platform.calls, QStringList({"openWebPage http://www.velmor.example"}));
}

TEST_F(LoginTest, SalirDisabledWhileNotConfigured) {
    G().setFlag("CONFIGU", false);
    // Built after the flag is set, as the window made in SetUp already has its buttons arranged.
    FrmContrasena fresh;
    EXPECT_FALSE(drive(&fresh).enabled("cmdSalir"));
    G().setFlag("CONFIGU", true);
    FrmContrasena configured;
    EXPECT_TRUE(drive(&configured).enabled("cmdSalir"));
}

class AccessTest : public DataFolderTest {};

TEST_F(AccessTest, FlagsFollowTheUserType) {
    // The second argument is a user code, not a type; user 1 has every permission.
    acceso(db(), 1);
    for (int i = 1; i <= 51; ++i)
        EXPECT_TRUE(G().ace(i)) << i;
    // A second type with a few permissions.
    run(db(), "INSERT INTO tipousu (cod_usu, tipo, per2, per38) VALUES (2, 'MOSTRADOR', 1, 1)");
    // cod_tip links the user to the type above, and the name is stored through encript1.
    // Permissions not named in the type's row must come out false.
    run(db(), "INSERT INTO usuarios (cod_dep, nombre, clave, cod_tip) VALUES (2, :n, '', 2)",
        {{"n", encript1("ANA")}});
    acceso(db(), 2);
    for (int i = 1; i <= 51; ++i)
        EXPECT_EQ(G().ace(i), i == 2 || i == 38) << i;
    // A deleted type, a deleted user and a missing user: every flag false.
    run(db(), "UPDATE tipousu SET deleted = 1 WHERE cod_usu = 2");
    // The user row is still there, but its type is marked deleted. Flags 2 and 38 were true until
    // now, so the call must also clear what an earlier one set.
    acceso(db(), 2);
    for (int i = 1; i <= 51; ++i)
        EXPECT_FALSE(G().ace(i)) << i;
    run(db(), "UPDATE usuarios SET deleted = 1 WHERE cod_dep = 1");
    acceso(db(), 1);
    EXPECT_FALSE(G().ace(1));
    acceso(db(), 99);
    EXPECT_FALSE(G().ace(51));
}
