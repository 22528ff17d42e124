#pragma once

#include "shell/accessform.h"

#include <atomic>
#include <memory>

class QLabel;
class QTimer;

class QLineEdit;
class QToolButton;

namespace velmor {

class UpperLineEdit;

// User accounts: a name (kept scrambled), a password (kept as a salted hash, never shown) and
// a user type. Also the user picker of the document screens ("Asistente de Usuarios").
class FrmUsuarios : public AccessForm {
    Q_OBJECT
public:
    explicit FrmUsuarios(QWidget* parent, Options opts = {});

    // The user picker: the code of the account clicked in the list, 0 for none. A save there
    // does not return the account.
    static qint64 pick(QWidget* parent);
    // The accounts screen of the first configuration: opens on a new account (create-on-miss
    // mode without a key) and closes after its "Guardar".
    static void firstRun(QWidget* parent);

    // What a document shows of its user ("Elaborado por"): the plain name and the type's name;
    // empty texts when the account does not exist.
    struct Account {
        QString name;
        QString type;
    };
    static Account account(qint64 code);
    ~FrmUsuarios() override;

    // How long typing must pause before a search by password runs, in milliseconds.
    static int passwordSearchPause;
    // Whether a search by password is waiting or running ("Buscando..." is shown).
    bool searchingPassword() const;

    // "Tipos de Usuarios": the type picker while editing, else the account's type read-only.
    void tiposUsuarios();

protected:
    void loaded(const Row& r) override;
    void gather(Row& r) override;
    void stateChanged(State s) override;

private:
    MasterForm::Search passwordSearch(const QString& text);
    void startPasswordSearch();
    void stopPasswordSearch();

    UpperLineEdit* txtNombre_ = nullptr;
    UpperLineEdit* txtClave_ = nullptr;
    QLineEdit* txtTipo_ = nullptr;
    QToolButton* cmdTipos_ = nullptr;
    qint64 typeCode_ = 0;

    // The search by password verifies each account's slow hash off the screen's thread, once
    // typing pauses; a newer text makes older runs stop and their answers be dropped.
    QTimer* passwordPause_ = nullptr;
    QLabel* lblBuscando_ = nullptr;
    std::shared_ptr<std::atomic<int>> passwordRun_ = std::make_shared<std::atomic<int>>(0);
    QString pendingPassword_;
    bool running_ = false;
    bool haveFound_ = false;
    QString foundFor_;
    QList<qint64> found_;
};

} // namespace velmor
