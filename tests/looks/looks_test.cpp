// Pictures of the screens for a person to look at. Runs only when VELMOR_SHOTS names a folder:
//   VELMOR_SHOTS=/tmp/shots build/test/test_looks
#include "support/fixture.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QDialog>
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

// Every screen fits the common workshop display of 1366x768 in each way it is opened, below
// the main window's title bar, so that no button falls off the screen.
TEST_F(Looks, EveryRegisteredScreenFitsTheWorkshopDisplay) {
    const QSize room(1366, 768 - 40);
    for (const QString& name : Screens::names())
        for (Screens::Mode mode :
             {Screens::Mode::Normal, Screens::Mode::Picker, Screens::Mode::Consult}) {
            QSize size;
            QTimer poll;
            poll.setInterval(20);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal()) {
                        size = size.expandedTo(d->frameGeometry().size());
                        d->reject();
                    }
            });
            poll.start();
            Screens::call(name, nullptr, Screens::Call(mode));
            poll.stop();
            if (qEnvironmentVariableIsSet("VELMOR_SIZES")) qInfo() << name << int(mode) << size;
            EXPECT_TRUE(size.width() <= room.width() && size.height() <= room.height())
                << name.toStdString() << " (mode " << int(mode) << "): " << size.width() << "x"
                << size.height();
        }
}
