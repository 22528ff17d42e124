/*
 * Runs the program as a chain of states: the login leads to the main window, and from there a
 * change of user leads back to the login, or an exit closes the store and emits finished. The
 * factory and the exit hook are shared by the whole file and must be set before they are needed.
 * Windows are held by QPointer, so one that deletes itself reads as null.
 */
#include "shell/session.h"

#include "core/settingsviews.h"

#include "core/globals.h"
#include "core/store.h"
#include "shell/frmcontrasena.h"
#include "shell/frmsalir.h"

#include <QMainWindow>
#include <QMenuBar>

namespace velmor {

namespace {
Session* currentSession = nullptr;
Session::MainWindowFactory mainFactory;
Session::ExitHook exitHook;

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back() == QLatin1Char(' '))
        text.chop(1);
    return text;
}
} // namespace

Session::Session(Store* store, const QString& folder) : store_(store), folder_(folder) {
    currentSession = this;
}

Session::~Session() {
    // A newer session may have taken the slot, so it is cleared only while it still points here.
    if (currentSession == this) currentSession = nullptr;
    delete login_;
    delete main_;
}

Session* Session::current() { return currentSession; }
void Session::setMainWindowFactory(MainWindowFactory f) { mainFactory = std::move(f); }
void Session::setExitHook(ExitHook hook) { exitHook = std::move(hook); }

bool readConfigured(Store& store) { return SettingsViews::configured(store.libres()); }

void Session::start() {
    G().setFlag("CONFIGU", readConfigured(*store_));
    openLogin();
}

void Session::openLogin() {
    state_ = RunState::LoggingIn;
    login_ = new FrmContrasena;
    login_->setAttribute(Qt::WA_DeleteOnClose);
    connect(login_, &FrmContrasena::loggedIn, this, &Session::loginSucceeded);
    connect(login_, &FrmContrasena::endProgram, this, &Session::endWithoutMaintenance);
    login_->show();
}

void Session::loginSucceeded() {
    if (login_) {
        // Disconnected first, so that nothing the login emits while closing can reach
        // endWithoutMaintenance and end the run.
        login_->disconnect(this);
        login_->close();
    }
    state_ = RunState::Working;
    G().reset(Globals::Scope::MainWindow);
    // The main window's own module installs the factory at start-up.
    main_ = mainFactory ? mainFactory(*this) : nullptr;
    if (main_) main_->show();
}

void Session::endWithoutMaintenance() {
    state_ = RunState::Ended;
    if (login_) {
        login_->disconnect(this);
        login_->close();
    }
    if (store_) store_->close();
    if (frame_) frame_->hide();
    emit finished();
}

void Session::exitCommand(QWidget* mainWindow) {
    {
        // The inner block destroys the dialog before entrarsalir disposes of the window that is
        // its parent.
        FrmSalir salir(mainWindow ? mainWindow : main_.data());
        salir.exec();
    }
    entrarsalir();
}

void Session::entrarsalir() {
    // With entrar at 1 the program stays open; nothing has been closed or hidden yet.
    if (G().num("entrar") == 1) return;
    state_ = RunState::Ending;
    if (main_) {
        if (auto* mw = qobject_cast<QMainWindow*>(main_.data())) mw->setMenuBar(nullptr);
        main_->hide();
        // Deferred deletion, since this call may come from one of the window's own slots.
        main_->deleteLater();
        main_ = nullptr;
    }
    if (store_) store_->close();
    // Exact comparison, trailing blanks aside: a leading blank makes another identity.
    const QString recordedAs = withoutTrailingBlanks(G().text("m.usuarioc"));
    // "PC1  " matches "PC1" but " PC1" does not; a name of blanks alone becomes empty and skips
    // the maintenance.
    const bool recorded =
        !recordedAs.isEmpty() && recordedAs == withoutTrailingBlanks(G().text("m.usuarioo"));
    if (frame_) frame_->hide();
    if (recorded && exitHook) exitHook(folder_);
    state_ = RunState::Ended;
    emit finished();
}

// The store stays open for the next login; the main window's values are reset in loginSucceeded,
// before the new window is built.
void Session::changeUser() {
    if (main_) {
        if (auto* mw = qobject_cast<QMainWindow*>(main_.data())) mw->setMenuBar(nullptr);
        main_->hide();
        main_->deleteLater();
        main_ = nullptr;
    }
    openLogin();
}

} // namespace velmor
