// Pictures of the screens for a person to look at. Runs only when VELMOR_SHOTS names a folder:
//   VELMOR_SHOTS=/tmp/shots build/test/test_looks
#include "support/fixture.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

using namespace velmor;

class Looks : public test::DataFolderTest {};

TEST_F(Looks, EveryRegisteredScreen) {
    const QString out = qEnvironmentVariable("VELMOR_SHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "set VELMOR_SHOTS to a folder to take pictures";
    QDir().mkpath(out);
    const QStringList names =
        qEnvironmentVariable("VELMOR_SHOTS_SCREENS").split(',', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        QTimer::singleShot(300, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == name) {
                    w->grab().save(QDir(out).filePath(name + ".png"));
                    w->close();
                }
        });
        EXPECT_TRUE(Screens::open(name, nullptr)) << name.toStdString();
    }
}
