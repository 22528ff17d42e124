#pragma once

#include "core/store.h"

#include <functional>

namespace velmor {

// Loads the permission flags ACE1..ACE51 of a user: all true, then false wherever the user's
// type withholds the permission; all false when the user or the type is missing or deleted.
void acceso(QSqlDatabase db, qint64 userCode);

// The account that a name and password typed at the login open, or 0. The name is looked up by
// its scramble (exact, trailing blanks aside); the password is verified against the stored
// hash. Texts are taken in upper case.
struct LoginAccount {
    qint64 code = 0;
    QString plainName;
};
LoginAccount findAccount(QSqlDatabase db, const QString& name, const QString& password);

// Accounts able to administer the users: live accounts of a live type that grants both
// "CUENTAS DE USUARIOS" (37) and "TIPOS DE USUARIOS" (38).
int administrators(QSqlDatabase db);
// Runs `write` (inside the caller's write transaction) and refuses it with StoreError and
// `refusal` when it leaves no account able to administer the users where there was one.
void keepAnAdministrator(QSqlDatabase db, const std::function<void()>& write,
                         const QString& refusal);
extern const char* const lastAdministratorAccountText;
extern const char* const lastAdministratorTypeText;

// The number of user permissions.
constexpr int permissionCount = 51;

} // namespace velmor
