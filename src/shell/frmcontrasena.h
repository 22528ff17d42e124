#pragma once

#include "ui/upperlineedit.h"

#include <QWidget>

class QLineEdit;
class QToolButton;
class QLabel;

namespace velmor {

// The login screen: a top-level window that checks a name and password against the user
// accounts, allows three failed attempts and then locks the program out.
class FrmContrasena : public QWidget {
    Q_OBJECT
public:
    explicit FrmContrasena(QWidget* parent = nullptr);

    UpperLineEdit* nameBox() const { return nombre_; }
    UpperLineEdit* passwordBox() const { return clave_; }

signals:
    // A user has logged in (nombrex and usu are set).
    void loggedIn();
    // The program must end without confirmation and without exit maintenance.
    void endProgram();

public slots:
    void acceso();
    void salir();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fail(const QString& message, QLineEdit* focus, bool countFirst);
    void takeFocus(QLineEdit* box);
    void checkLockout();

    UpperLineEdit* nombre_;
    UpperLineEdit* clave_;
    QLineEdit* fecha_;
    QToolButton* cmdAcceso_;
    QToolButton* cmdSalir_;
    bool ended_ = false;
    bool loggedIn_ = false;
};

} // namespace velmor
