#include "core/clock.h"
#include "report/reportfont.h"
#include "support/childprocess.h"
#include "ui/appstyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <gtest/gtest.h>

// Every test executable runs with a QApplication on Qt's offscreen platform, on a display of
// the workshop's 1366x768, with the program's style and the font family of the layouts
// registered from the build tree, as the program does at start, and on one fixed day, so that
// no test depends on the date or the hour it runs at. Started as a child of a test, it runs the
// work it was started for instead of the tests.
int main(int argc, char** argv) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        // Offscreen, the display is the workshop's common one, 1366x768, as under Xvfb.
        const QString config = QDir::temp().filePath("velmor-pantalla-1366x768.json");
        const QByteArray screen =
            R"({"screens": [{"name": "taller", "x": 0, "y": 0, "width": 1366,)"
            R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        // Other test executables read it meanwhile: it is written under a name of this process
        // and renamed over the old one, so that a reader finds the one file or the other, never
        // none (a missing file stops the platform at start).
        QFile now(config);
        if (!now.open(QIODevice::ReadOnly) || now.readAll() != screen) {
            const QString mine = config + "." + QString::number(QCoreApplication::applicationPid());
            QFile f(mine);
            if (f.open(QIODevice::WriteOnly) && f.write(screen) == screen.size()) {
                f.close();
                std::rename(QFile::encodeName(mine).constData(),
                            QFile::encodeName(config).constData());
            }
            QFile::remove(mine);
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    QApplication app(argc, argv);
    velmor::AppStyle::install(app);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    velmor::Clock::setToday(QDate(2026, 3, 5));
    if (!velmor::ReportFont::registerCarried()) {
        std::fprintf(stderr, "No se ha podido registrar la fuente %s de la carpeta fuentes.\n",
                     qPrintable(velmor::ReportFont::family()));
        return 1;
    }
    if (const int child = velmor::test::runChildTaskIfAsked(); child >= 0) return child;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
