#include "app/start.h"

#include "core/clock.h"
#include "core/globals.h"
#include "core/installation.h"
#include "core/store.h"
#include "report/reportfont.h"
#include "shell/frmcontrasena.h"
#include "shell/session.h"
#include "ui/appstyle.h"
#include "ui/messages.h"
#include "ui/platform.h"
#include "ui/qtspanish.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>

#include "ui/screen.h"

namespace velmor {

int runProgram(QApplication& app) {
    // The pictures of the frame and the login are read on another thread while the store opens.
    readPicturesAhead({"iconos/velmor.png", "fondos/login.png", "iconos/acceso.png",
                       "iconos/salir.png", "fondos/fabricante.png"});
    AppStyle::install(app);
    // Environment: Spanish forms of dates and amounts, day/month/four-digit year.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    if (!QtSpanish::install(app))
        qWarning("Velmor: no se encuentran las traducciones de Qt al español.");
    QApplication::setApplicationName("Velmor");
    QApplication::setApplicationDisplayName("Velmor");
    // The font of the layouts, carried in the install folder: prints break alike everywhere.
    if (!ReportFont::registerCarried())
        qWarning("Velmor: la fuente %s no está en la carpeta fuentes; los informes usarán otra.",
                 qPrintable(ReportFont::family()));

    // The program works in its install folder: the current folder at start-up.
    const QString folder = QDir::currentPath();
    Installation::load(folder);

    std::unique_ptr<Store> store;
    try {
        store = Store::open(folder);
    } catch (const StoreError& e) {
        Msg::stop(nullptr, e.message());
        return 1;
    }
    Store::setCurrent(store.get());

    // The application frame, titled and maximised, behind the login.
    QApplication::setWindowIcon(pictureIcon("iconos/velmor.png"));
    QMainWindow frame;
    frame.setWindowTitle("Velmor");
    frame.setStatusBar(nullptr);
    frame.showMaximized();

    G().resetAll();
    G().computeStartupValues(Clock::today(), folder, Platform::current().workstation());
    Screens::registerAll();

    Session session(store.get(), folder);
    session.setFrame(&frame);
    QObject::connect(
        &session, &Session::finished, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    try {
        session.start();
    } catch (const StoreError& e) {
        Msg::stop(nullptr, e.message());
        return 1;
    }
    const int rc = app.exec();
    Store::setCurrent(nullptr);
    return rc;
}

} // namespace velmor
