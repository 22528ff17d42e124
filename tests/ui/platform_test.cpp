#include "core/installation.h"
#include "shell/atajos.h"
#include "support/fixture.h"
#include "ui/linkbox.h"
#include "ui/qtplatform.h"
#include "ui/qtspanish.h"

#include <QApplication>
#include <pwd.h>
#include <unistd.h>

using namespace velmor;
using velmor::test::DataFolderTest;

TEST(QtSpanishTest, QtsOwnTextsAreInSpanish) {
    ASSERT_TRUE(QtSpanish::install(*qApp));
    // The right-click menu of every box, and the buttons of Qt's own dialogs.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Deshacer");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), "Print Preview");
}

TEST(WorkstationTest, UserComesFromTheSystemWhenTheVariablesAreUnset) {
    const QByteArray user = qgetenv("USER"), username = qgetenv("USERNAME");
    qunsetenv("USER");
    qunsetenv("USERNAME");
    QtPlatform p;
    const QString name = p.userName();
    const QString ws = p.workstation();
    if (!user.isNull()) qputenv("USER", user);
    if (!username.isNull()) qputenv("USERNAME", username);
    EXPECT_EQ(name, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    EXPECT_TRUE(ws.endsWith("\\" + name)) << ws.toStdString();
}

class ServiceFailureTest : public DataFolderTest {};

TEST_F(ServiceFailureTest, AProgramThatCannotStartIsReported) {
    platform.refuse = true;
    QWidget screen;
    LinkBox mail(&screen, LinkBox::Kind::Email, 30), web(&screen, LinkBox::Kind::Web, 30);
    mail.setText("taller@correo.es");
    web.setText("www.taller.es");
    mail.setReadOnly(true);
    web.setReadOnly(true);
    EXPECT_FALSE(mail.follow());
    EXPECT_FALSE(web.follow());
    navegador(&screen);
    calculadora(&screen);
    openMail(&screen, " ayuda@velmor.es ");
    EXPECT_EQ(msgs->texts(),
              QStringList({"No se ha podido abrir el programa de correo para escribir a "
                           "taller@correo.es.",
                           "No se ha podido abrir el navegador web con la dirección "
                           "http://www.taller.es.",
                           QString("No se ha podido abrir el navegador web con la dirección %1.")
                               .arg(webUrl(Installation::current().browserHome)),
                           "No se ha podido iniciar la calculadora.",
                           "No se ha podido abrir el programa de correo para escribir a "
                           "ayuda@velmor.es."}));
    for (const auto& s : msgs->shown)
        EXPECT_EQ(s.kind, Msg::Kind::Info);
    // Started, nothing is said.
    platform.refuse = false;
    msgs->shown.clear();
    EXPECT_TRUE(web.follow());
    calculadora(&screen);
    EXPECT_TRUE(msgs->shown.isEmpty());
}
