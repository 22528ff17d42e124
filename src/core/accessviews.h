#pragma once

#include "core/view.h"

namespace velmor::AccessViews {

// The views of the user accounts (usuarios) and the user types (tipousu), as the login, the
// permissions and the two user screens read them.

// vusu: the type of a live account when the type is live too (every column of tipousu, the
// permission flags per1..per51 among them); empty otherwise.
Row permissions(QSqlDatabase db, qint64 user);
// The live accounts of a live type that grants both per37 and per38.
int administrators(QSqlDatabase db);
// vusuario: the live accounts whose stored (scrambled) name is exactly that one, lowest code
// first: cod_dep, nombre, clave.
Rows accountsNamed(QSqlDatabase db, const QString& scrambledName);

// The SELECT list and FROM clause of the accounts screen (vusuarios): every column of usuarios
// (alias t) with its type's name tipo (alias y; empty when the type was deleted).
extern const QString accountsSelect;
// vusuarios in the one-record state: a live account with its type's name; empty when none.
Row account(QSqlDatabase db, qint64 code);
// The name of a live user type; empty when none.
QString typeName(QSqlDatabase db, qint64 type);
// The code and the password hash (cod_dep, clave) of every live account.
Rows passwordHashes(QSqlDatabase db);

} // namespace velmor::AccessViews
