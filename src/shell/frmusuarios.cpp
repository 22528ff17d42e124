/*
 * Keeps the user accounts, whose names are stored scrambled and whose passwords are stored as
 * hashes. Names and types pass through the form's fields and typeCode_, while a password is
 * written only when one is typed. Searching by password takes a longer path: passwordSearch()
 * starts a timer, startPasswordSearch() verifies the accounts on a worker thread, and its answer
 * runs the search again, which then reads found_. The counter passwordRun_ is shared with the
 * worker; raising it makes a run under way out of date.
 */
#include "shell/frmusuarios.h"

#include "core/access.h"
#include "core/accessviews.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "core/view.h"
#include "shell/frmtipusu.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QFutureWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

namespace velmor {

namespace {

MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmusuarios";
    d.heading = "CUENTAS DE USUARIOS";
    d.table = "usuarios";
    d.code = "cod_dep";
    d.select = AccessViews::accountsSelect;
    // The scramble keeps the order of the names.
    d.orderBy = "t.nombre, t.cod_dep";
    // The order matters: the name search is set on keys[0] below, and the constructor sets or
    // removes the password key as keys[1].
    d.keys = {{"NOMBRE", "t.nombre"}, {"CLAVE", "t.clave"}};
    d.columns = {
        {"NOMBRE", "nombre", 240, [](const QVariant& v) { return desencript(v.toString()); }},
        {"TIPO DE USUARIO", "tipo", 0, {}, "COALESCE(y.tipo, '')"}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Usuario seleccionado?";
    d.deleteNothing = "Seleccione el Usuario que desee eleminar";
    // NOMBRE: the scramble keeps the order and the prefixes of the names.
    d.keys[0].search = [](const QString& text) {
        // The typed text is scrambled instead of unscrambling the stored names, so the database
        // can compare the prefix itself.
        return MasterForm::Search{prefixOn("t.nombre", "p"),
                                  prefixParams("p", encript1(text.trimmed()))};
    };
    // CLAVE: FrmUsuarios::passwordSearch.
    // A save in picker mode does not return the account; a refused change leaves the screen
    // as after "Cancelar".
    d.behaviour.pickerSave = MasterForm::Behaviour::PickerSave::StaysOpen;
    d.behaviour.refusedChange = MasterForm::Behaviour::RefusedChange::Cancels;
    return d;
}

} // namespace

// Milliseconds between the last change of the text and the start of the verification.
int FrmUsuarios::passwordSearchPause = 400;

FrmUsuarios::FrmUsuarios(QWidget* parent, Options opts)
    : AccessForm(parent, definition(), opts, QString::fromUtf8(lastAdministratorAccountText)) {
    // Set here and not in definition(), because the search needs this screen's timer and results.
    def_.keys[1].search = [this](const QString& text) { return passwordSearch(text); };
    // A search by password tells whether a typed password is an account's: it is offered only
    // to a user who keeps the accounts, not in the picker of a document's "Asistente de
    // Usuarios" (it would get round the login's lock-out).
    if (!changesRecords()) def_.keys.removeAt(1);
    lblBuscando_ = new QLabel("Buscando...", this);
    lblBuscando_->setObjectName("lblBuscando");
    lblBuscando_->hide();
    searchBar->insertWidget(searchBar->indexOf(txtBuscar) + 1, lblBuscando_);
    passwordPause_ = new QTimer(this);
    // Starting a single-shot timer that is already running sets it back, so quick typing leads to
    // one verification, of the last text.
    passwordPause_->setSingleShot(true);
    connect(passwordPause_, &QTimer::timeout, this, &FrmUsuarios::startPasswordSearch);

    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    txtNombre_ = addBox(box, g, 0, 0, "Nombre", "txtNombre", 15);
    txtClave_ = addBox(box, g, 1, 0, "Clave", "txtClave", 10);
    txtClave_->maskWithStars();
    txtClave_->setToolTip("Déjela en blanco para conservar la clave del usuario");
    txtTipo_ = addBox(box, g, 2, 0, "Tipo de Usuario", "txtTipo", 20);
    txtTipo_->setReadOnly(true);
    txtTipo_->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(txtNombre_), static_cast<QLineEdit*>(txtClave_), txtTipo_})
        e->setMinimumWidth(200);
    g->setColumnStretch(2, 1);
    contentLayout()->addWidget(box);

    cmdTipos_ = pictureButton(this, "cmdTipos", "Tipos de Usuarios", "iconos/tipos_usuarios.png");
    // The button serves two purposes, both handled in tiposUsuarios(): viewing the type of the
    // account shown, and picking a type while a record is new or being changed.
    addButton(cmdTipos_, [this](State s) {
        return (s == State::RecordShown && currentCode() != 0) || s == State::NewRecord ||
               s == State::Changing;
    });
    connect(cmdTipos_, &QToolButton::clicked, this, guarded(this, [this] { tiposUsuarios(); }));

    // The two conversions mirror each other: " ana " is stored as the scramble of "ANA" and comes
    // back as "ANA".
    fields().bind("nombre", txtNombre_,
                  {[](QWidget* w) -> QVariant {
                       return encript1(static_cast<QLineEdit*>(w)->text().trimmed().toUpper());
                   },
                   [](QWidget* w, const QVariant& v) {
                       static_cast<QLineEdit*>(w)->setText(desencript(v.toString()));
                   }});
    fields().editOnly(txtClave_);
    fields().require("nombre", "Introduzca el nombre del usuario");
    // An existing account keeps its password when the box is left empty.
    fields().require(
        txtClave_,
        [this] { return state() != State::NewRecord || !txtClave_->text().trimmed().isEmpty(); },
        "Introduzca la clave del usuario");
    // The rule hangs on the button because the type is chosen there; the text box takes neither
    // typing nor focus.
    fields().require(
        cmdTipos_, [this] { return !txtTipo_->text().trimmed().isEmpty(); },
        "Introduzca el tipo de usuario");
    finishSetup();
}

void FrmUsuarios::loaded(const Row& r) {
    typeCode_ = r.value("cod_tip").toLongLong();
    txtTipo_->setText(r.value("tipo").toString());
    // Shows a long type name from its beginning.
    txtTipo_->setCursorPosition(0);
    // The stored password is never shown: the box only takes a new one.
    txtClave_->clear();
}

void FrmUsuarios::gather(Row& r) {
    r.insert("cod_tip", typeCode_);
    const QString typed = txtClave_->text().trimmed().toUpper();
    // With an empty box the row has no "clave" at all, so the save has no new password to write.
    if (!typed.isEmpty()) r.insert("clave", hashPassword(typed));
}

// A worker may outlive the screen: it holds copies and a share of the counter, no pointer to the
// screen, and raising the counter makes it stop.
FrmUsuarios::~FrmUsuarios() { ++*passwordRun_; }

void FrmUsuarios::stateChanged(State s) {
    // Leaving the search also forgets its answer, so the next search verifies the accounts as they
    // are then.
    if (s != State::Searching) {
        stopPasswordSearch();
        haveFound_ = false;
    }
    txtClave_->setPlaceholderText(s == State::Changing ? QStringLiteral("(sin cambios)")
                                                       : QString());
}

MasterForm::Search FrmUsuarios::passwordSearch(const QString& text) {
    // Passwords are slow hashes with their own salt, so each account is verified; that runs
    // once typing pauses, and the search finds nothing until its answer is in.
    const QString typed = text.trimmed();
    // A condition that no row meets: it stands while the answer is awaited, for an empty text and
    // when no account matches.
    MasterForm::Search s{"0 = 1", {}};
    if (haveFound_ && foundFor_ == typed) {
        for (int i = 0; i < found_.size(); ++i) {
            // Accounts 7 and 12 give "t.cod_dep IN (:c0, :c1)" with c0 = 7 and c1 = 12; the
            // bracket is closed after the loop.
            s.where = (i == 0 ? QStringLiteral("t.cod_dep IN (") : s.where + ", ") +
                      QStringLiteral(":c%1").arg(i);
            s.params.insert(QStringLiteral("c%1").arg(i), found_[i]);
        }
        if (!found_.isEmpty()) s.where += ")";
        return s;
    }
    stopPasswordSearch();
    haveFound_ = false;
    if (typed.isEmpty()) return s;
    pendingPassword_ = typed;
    lblBuscando_->show();
    passwordPause_->start(passwordSearchPause);
    return s;
}

bool FrmUsuarios::searchingPassword() const { return passwordPause_->isActive() || running_; }

void FrmUsuarios::stopPasswordSearch() {
    ++*passwordRun_; // a run under way stops and its answer is dropped
    passwordPause_->stop();
    // Reset here because the finished handler of a dropped run returns before it would do so.
    running_ = false;
    lblBuscando_->hide();
}

void FrmUsuarios::startPasswordSearch() {
    Rows accounts;
    try {
        // Read before the worker starts, so that the worker needs neither the database nor the
        // screen.
        accounts = AccessViews::passwordHashes(Store::current().db());
    } catch (const StoreError& e) {
        stopPasswordSearch();
        Msg::info(this, e.message());
        return;
    }
    const QString typed = pendingPassword_;
    // Each run takes a new number, and its answer counts only while the counter still holds it.
    const int run = ++*passwordRun_;
    running_ = true;
    auto* watcher = new QFutureWatcher<QList<qint64>>(this);
    connect(watcher, &QFutureWatcher<QList<qint64>>::finished, this, [this, watcher, typed, run] {
        watcher->deleteLater();
        if (run != *passwordRun_) return; // a newer text, or the search was left
        running_ = false;
        lblBuscando_->hide();
        if (state() != State::Searching || txtBuscar->text().trimmed() != typed) return;
        found_ = watcher->result();
        foundFor_ = typed;
        // All three must be set before buscar(): passwordSearch() then answers from found_, where
        // otherwise it would start another verification.
        haveFound_ = true;
        buscar();
    });
    const std::shared_ptr<std::atomic<int>> current = passwordRun_;
    watcher->setFuture(QtConcurrent::run([accounts, typed, current, run] {
        QList<qint64> codes;
        for (const Row& r : accounts) {
            // Checked before each slow hash, so a dropped run ends after at most the one in hand.
            // The partial list it returns is discarded by the handler.
            if (*current != run) break;
            if (verifyPassword(typed, r.value("clave").toString()))
                codes.append(r.value("cod_dep").toLongLong());
        }
        return codes;
    }));
}

void FrmUsuarios::tiposUsuarios() {
    if (editing()) {
        const qint64 type = FrmTipusu::pick(this);
        // 0 means nothing was picked, and the former type stays.
        if (type != 0) {
            typeCode_ = type;
            // The name is read from the database, since the type may have been created in the
            // picker a moment ago.
            txtTipo_->setText(AccessViews::typeName(Store::current().db(), type));
            cmdAceptar->setFocus();
        }
        return;
    }
    if (state() != State::RecordShown || currentCode() == 0) return;
    FrmTipusu::showType(this, typeCode_);
    cmdNuevo->setFocus();
}

qint64 FrmUsuarios::pick(QWidget* parent) {
    return runScreen<FrmUsuarios>(parent, {Mode::Picker, false, {}});
}

void FrmUsuarios::firstRun(QWidget* parent) {
    runScreen<FrmUsuarios>(parent, {Mode::CreateOnMiss, false, {}});
}

FrmUsuarios::Account FrmUsuarios::account(qint64 code) {
    const Row r = AccessViews::account(Store::current().db(), code);
    // A code without an account gives an empty name and type.
    if (r.isEmpty()) return {};
    return {desencript(r.value("nombre").toString()), r.value("tipo").toString()};
}

} // namespace velmor
