// Pictures of the screens for a person to look at. Runs only when VELMOR_SHOTS names a folder:
//   VELMOR_SHOTS=/tmp/shots build/test/test_looks
#include "support/fixture.h"
#include "support/screentour.h"
#include "ui/screenregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>

using namespace velmor;
using namespace velmor::test;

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

// Every screen fits the common workshop display of 1366x768 in each mode it opens in (from the
// menu, as a picker, as a step of the first configuration, showing one record...), below the
// main window's title bar, with every button of it inside it: none falls off the screen.
TEST_F(Looks, EveryRegisteredScreenFitsTheWorkshopDisplayInEachMode) {
    const QSize room(1366, 768 - 40);
    const QStringList notShown =
        forEachScreen([&](const QString& name, Screens::Mode mode, QDialog* d) {
            const QString which = screenAndMode(name, mode);
            const QSize size = d->frameGeometry().size();
            if (qEnvironmentVariableIsSet("VELMOR_SIZES")) qInfo() << which << size;
            EXPECT_TRUE(size.width() <= room.width() && size.height() <= room.height())
                << which.toStdString() << ": " << size.width() << "x" << size.height();
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
                if (!b->isVisibleTo(d)) continue;
                EXPECT_TRUE(wholeIn(b, d))
                    << which.toStdString() << ": " << b->objectName().toStdString() << " cut off";
            }
        });
    // A screen that did not come up was not measured.
    EXPECT_EQ(notShown, QStringList());
}
