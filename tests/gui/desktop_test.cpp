// Checks that only a real window under a window manager shows. They run when the test
// executable is started on an X display with a window manager (scripts/gui-check.sh does
// that under Xvfb with openbox); on the offscreen platform they are skipped.
#include "shell/frmcontrasena.h"
#include "support/fixture.h"
#include "support/screentour.h"
#include "ui/messages.h"
#include "ui/screen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// Answers every real message box a little after it is up, noting where it stood.
class BoxAnswerer {
public:
    BoxAnswerer() {
        timer_.setInterval(150);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) {
                    if (!seen_.contains(b)) {
                        seen_.append(b);
                        continue; // let the window manager place it first
                    }
                    seen_.removeAll(b);
                    texts << b->text();
                    centres << b->frameGeometry().center();
                    b->buttons().first()->click();
                }
        });
        timer_.start();
    }
    QStringList texts;
    QList<QPoint> centres;

private:
    QTimer timer_;
    QList<QMessageBox*> seen_;
};

} // namespace

class DesktopTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager";
        msgs.reset(); // real message boxes
    }
};

TEST_F(DesktopTest, AMessageBoxStandsOverTheScreenThatAsks) {
    QWidget main;
    main.setGeometry(150, 60, 1000, 680);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    Screen screen(&main, "prueba");
    screen.resize(420, 360);
    BoxAnswerer answers;
    QRect screenFrame;
    // Asked from a running screen, as the delete question of a list screen is.
    QTimer::singleShot(600, &screen, [&] {
        screenFrame = screen.frameGeometry();
        Msg::ask(&screen, "¿Está seguro que desea eliminar la Forma de Pago seleccionada?");
        screen.accept();
    });
    screen.exec();
    ASSERT_EQ(answers.centres.size(), 1);
    const QPoint off = answers.centres[0] - screenFrame.center();
    EXPECT_LT(off.manhattanLength(), 60) << off.x() << "," << off.y();
}

TEST_F(DesktopTest, AfterTheThirdFailureOnlyTheUserEnteringABoxLocksOut) {
    G().setFlag("CONFIGU", true);
    FrmContrasena login;
    QSignalSpy ended(&login, &FrmContrasena::endProgram);
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    BoxAnswerer answers;
    for (int i = 0; i < 3; ++i) {
        login.nameBox()->setText("ADMIN");
        login.passwordBox()->setText("MAL");
        login.acceso();
    }
    // The window comes back after the third box and gives the focus to a box again.
    QTest::qWait(800);
    EXPECT_EQ(answers.texts.size(), 3);
    EXPECT_EQ(ended.count(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(800);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(answers.texts.value(3), "ACCESO DENEGADO, LOS DATOS INTRODUCIDOS SON INCORRECTOS");
}

// Under a window manager, over a maximised main window as the program shows them, every
// screen opens each of its drop-downs at its box, in each mode the screen opens in and in each
// state its buttons lead to (the search's drop-downs after "Buscar").
TEST_F(DesktopTest, EveryDropDownOpensAtItsBox) {
    QWidget main;
    main.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QTest::qWait(300);
    velmor::test::forEachScreen(
        [&](const QString& name, Screens::Mode mode, QDialog* d) {
            auto check = [&](const char* when) {
                QTest::qWait(100); // placed by the window manager, laid out
                for (QComboBox* c : d->findChildren<QComboBox*>()) {
                    if (!c->isVisibleTo(d) || !c->isEnabled() || c->count() == 0) continue;
                    EXPECT_TRUE(velmor::test::opensAtItsBox(c))
                        << velmor::test::screenAndMode(name, mode).toStdString() << " " << when
                        << ": " << c->objectName().toStdString();
                }
            };
            check("opened");
            for (const auto& [what, act] : velmor::test::screenStates(d)) {
                act();
                if (!d->isVisible()) return;
                check(what);
            }
        },
        &main);
}
