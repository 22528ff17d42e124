#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "shell/frmcontrasena.h"

class QWidget;

namespace velmor {

class Store;

// One run of the program: start-up, login, the main window, change of user and the exit.
class Session : public QObject {
    Q_OBJECT
public:
    enum class RunState { Starting, LoggingIn, Working, Ending, Ended };

    // The session works on an open store in the install folder `folder`.
    Session(Store* store, const QString& folder);
    ~Session() override;

    static Session* current();

    // Builds the main window after a successful login (the main window's own module sets it).
    using MainWindowFactory = std::function<QWidget*(Session&)>;
    static void setMainWindowFactory(MainWindowFactory f);
    // The exit maintenance, run on the recorded workstation after the store is closed.
    using ExitHook = std::function<void(const QString& folder)>;
    static void setExitHook(ExitHook hook);

    // Start-up after the environment is set: CONFIGU from the first-run indicator, then the
    // login screen.
    void start();
    // The exit command: asks with frmsalir and then runs entrarsalir.
    void exitCommand(QWidget* mainWindow);
    // entrarsalir: acts on the answer left in entrar.
    void entrarsalir();
    // Back to the login with the main window's values reset.
    void changeUser();

    RunState state() const { return state_; }
    QWidget* mainWindow() const { return main_; }
    FrmContrasena* login() const { return login_; }
    const QString& folder() const { return folder_; }
    // The application frame behind the login; the main window hides it at its first activation.
    void setFrame(QWidget* frame) { frame_ = frame; }
    QWidget* frame() const { return frame_; }

signals:
    // The event loop must end (the program ends).
    void finished();

private:
    void openLogin();
    void loginSucceeded();
    void endWithoutMaintenance();

    Store* store_;
    QString folder_;
    RunState state_ = RunState::Starting;
    QPointer<FrmContrasena> login_;
    QPointer<QWidget> main_;
    QPointer<QWidget> frame_;
};

// Reads the persistent first-run indicator: true once the installation is configured.
bool readConfigured(Store& store);

} // namespace velmor
