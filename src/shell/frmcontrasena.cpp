/*
 * Checks a name and password and counts the failed attempts in the global CONTADOR, which starts
 * at 1 and locks at 4. A match fills the globals nombrex and usu and emits loggedIn; leaving or
 * being locked out emits endProgram. Both outcomes are only signals: the receiver closes or ends
 * things. The flags ended_ and loggedIn_ record which outcome has happened, so a later close or
 * focus event does not start the other one.
 */
#include "shell/frmcontrasena.h"

#include "core/access.h"
#include "core/clock.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "core/installation.h"
#include "shell/atajos.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/upperlineedit.h"

#include <QCloseEvent>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

FrmContrasena::FrmContrasena(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmcontraseña");
    setWindowTitle("Velmor");
    // The reset comes before the counter is set, so a new login window starts with a count of 1
    // whatever the last one left.
    G().reset(Globals::Scope::Login);
    G().setNum("CONTADOR", 1);

    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName("imgFondo");
    picture->setPixmap(velmor::picture("fondos/login.png"));
    picture->setAlignment(Qt::AlignCenter);
    grid->addWidget(picture, 0, 0, 1, 3);

    auto* form = new QFormLayout;
    fecha_ = new QLineEdit(this);
    fecha_->setObjectName("txtFecha");
    fecha_->setReadOnly(true);
    fecha_->setFocusPolicy(Qt::NoFocus);
    fecha_->setText(Clock::today().toString("dd/MM/yyyy"));
    nombre_ = new UpperLineEdit(this, 15);
    nombre_->setObjectName("txtNombre");
    clave_ = new UpperLineEdit(this, 10);
    clave_->setObjectName("txtClave");
    clave_->maskWithStars();
    form->addRow("FECHA :", fecha_);
    form->addRow("NOMBRE :", nombre_);
    form->addRow("CLAVE :", clave_);
    grid->addLayout(form, 1, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    cmdAcceso_ = pictureButton(this, "cmdAcceso", "Acceso", "iconos/acceso.png", 48);
    cmdSalir_ = pictureButton(this, "cmdSalir", "Salir", "iconos/salir.png", 48);
    buttons->addWidget(cmdAcceso_);
    buttons->addWidget(cmdSalir_);
    grid->addLayout(buttons, 1, 2);

    const Installation inst = Installation::current();
    auto* maker = pictureButton(this, "imgFabricante", inst.makerWeb, "fondos/fabricante.png", 32,
                                inst.makerName);
    maker->setIconSize(QSize(232, 48));
    maker->setToolButtonStyle(Qt::ToolButtonIconOnly);
    maker->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(maker, 2, 0, 1, 3, Qt::AlignCenter);
    // The stored address may lack its "http://", as everywhere else a web link is opened.
    connect(maker, &QToolButton::clicked, this, [this, inst] { openWeb(this, inst.makerWeb); });

    // Salir stays disabled while the installation is not yet configured.
    cmdSalir_->setEnabled(G().flag("CONFIGU"));
    // The buttons, the date and the maker's picture take no focus, so Tab moves only between the
    // two boxes and a click on a button leaves the focus where it was.
    cmdAcceso_->setFocusPolicy(Qt::NoFocus);
    cmdSalir_->setFocusPolicy(Qt::NoFocus);
    connect(cmdAcceso_, &QToolButton::clicked, this, guarded(this, [this] { acceso(); }));
    connect(cmdSalir_, &QToolButton::clicked, this, &FrmContrasena::salir);
    // setFocus() without a reason gives Qt::OtherFocusReason, so moving on with Enter does not
    // count as entering a box for the lock-out.
    connect(nombre_, &QLineEdit::returnPressed, clave_, [this] { clave_->setFocus(); });
    connect(clave_, &QLineEdit::returnPressed, this, guarded(this, [this] { acceso(); }));
    // The lock-out waits for the user to enter a box: a click, Tab or a shortcut. The window
    // coming back (a message box closed) or a closing pop-up is not that.
    for (UpperLineEdit* box : {nombre_, clave_})
        connect(box, &UpperLineEdit::focusIn, this, [this](Qt::FocusReason reason) {
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                checkLockout();
        });
    // A click into the box that has the focus already is entering it too.
    nombre_->installEventFilter(this);
    clave_->installEventFilter(this);
    nombre_->setFocus();
}

void FrmContrasena::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Both centres are subtracted to get the top left corner. On a free area of 1920 x 1080 at the
    // origin, a 400 x 300 window goes to 959 - 199 = 760 and 539 - 149 = 390.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    nombre_->setFocus();
}

// Only watches: the press is passed on, so the box still places its cursor. A click that also
// brings the focus can call checkLockout() twice, and ended_ stops the second call.
bool FrmContrasena::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && (o == nombre_ || o == clave_)) checkLockout();
    return QWidget::eventFilter(o, e);
}

// After a login or an end already announced, the window simply closes. Otherwise closing it
// announces the end of the program through salir().
void FrmContrasena::closeEvent(QCloseEvent* e) {
    // The window manager's close box: the same as "Salir", and refused while "Salir" is.
    if (!ended_ && !loggedIn_) {
        if (!cmdSalir_->isEnabled()) {
            e->ignore();
            return;
        }
        salir();
    }
    QWidget::closeEvent(e);
}

// One attempt. Both texts are taken in upper case, so "ana" and "ANA" look up the same account.
// From the fourth count on it returns without a message; the lock-out itself is told by
// checkLockout().
void FrmContrasena::acceso() {
    G().setNum("entrar", 1);
    if (ended_ || G().num("CONTADOR") > 3) return;
    const QString name = nombre_->text().toUpper();
    const QString password = clave_->text().toUpper();
    G().setText("CNB", encript1(name).isEmpty() ? QString(Globals::blank) : encript1(name));
    const LoginAccount acc = findAccount(Store::current().db(), name, password);
    // A code of 0 means that no account matched.
    if (acc.code != 0) {
        G().setText("nombrex", acc.plainName);
        G().setNum("usu", acc.code);
        // Set before the signal, because the receiver may close this window at once, and
        // closeEvent() would then take it for leaving the program.
        loggedIn_ = true;
        emit loggedIn();
        return;
    }
    const bool nameEmpty = name.trimmed().isEmpty();
    const bool passwordEmpty = password.trimmed().isEmpty();
    if (nameEmpty && passwordEmpty)
        fail("Introduzca los Datos, Acceso no Autorizado", nombre_, true);
    else if (nameEmpty)
        fail("Introduzca el Nombre, Acceso no Autorizado", nombre_, false);
    else if (passwordEmpty)
        fail("Introduzca la Clave, Acceso no Autorizado", clave_, false);
    else
        fail("Datos Incorrectos, Acceso no Autorizado", nombre_, false);
}

// The place of the count decides when the lock-out appears. With both boxes empty it is raised
// before the focus moves, so a third failure goes from 3 to 4 and locks at once. In the other
// cases takeFocus() still sees 3 and the count becomes 4 afterwards, so the lock-out waits until
// the user next enters a box.
void FrmContrasena::fail(const QString& message, QLineEdit* focus, bool countFirst) {
    Msg::info(this, message);
    if (countFirst) G().setNum("CONTADOR", G().num("CONTADOR") + 1);
    takeFocus(focus);
    if (!countFirst) G().setNum("CONTADOR", G().num("CONTADOR") + 1);
}

void FrmContrasena::takeFocus(QLineEdit* box) {
    box->setFocus();
    // The box takes the focus even when it already had it.
    checkLockout();
}

// Testing for exactly 4 is enough, because acceso() refuses to run above 3 and so fail() cannot
// raise the count further. ended_ is set before the message, since the message box moves the focus
// and could lead back here.
void FrmContrasena::checkLockout() {
    if (ended_ || G().num("CONTADOR") != 4) return;
    ended_ = true;
    Msg::stop(this, "ACCESO DENEGADO, LOS DATOS INTRODUCIDOS SON INCORRECTOS");
    emit endProgram();
}

// Sets ended_ first, so a close of the window caused by the signal does not emit it again.
void FrmContrasena::salir() {
    ended_ = true;
    emit endProgram();
}

} // namespace velmor
