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

// The permission that gates a screen (by its name in the screen registry) or a menu of the
// menu bar ("fichas" ... "utilidades", "listadodef", "mantenimiento"): the one table from
// which the menu bar, the main window's buttons, the choosers and the pickers take it; 0 for
// what no permission gates.
int permissionOf(const QString& target);
// Whether the logged-in user's type grants the permission of the screen (true when none gates
// it): what lets the user change its records, also where another screen opens it to pick one.
bool mayMaintain(const QString& screen);

} // namespace velmor
