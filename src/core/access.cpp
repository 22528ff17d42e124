/*
 * Decides who may log in and what they may open. findAccount() finds the user, acceso() loads a
 * user's permissions into the global flags, and permissionOf() and mayMaintain() answer from a
 * fixed table and those flags without reading the database. The administrator check guards a write
 * so that some account can still manage the users.
 */
#include "core/access.h"

#include "core/accessviews.h"
#include "core/credentials.h"
#include "core/globals.h"

namespace velmor {

// Flags go by number: flag 37 comes from column per37. A missing row, a null or a zero withholds
// the permission.
void acceso(QSqlDatabase db, qint64 userCode) {
    for (int i = 1; i <= permissionCount; ++i)
        G().setAce(i, true);
    G().setNum("UCODD", userCode);
    const Row r = AccessViews::permissions(db, userCode);
    for (int i = 1; i <= permissionCount; ++i) {
        const bool permitted = !r.isEmpty() && r.value(QStringLiteral("per%1").arg(i)).toInt() != 0;
        if (!permitted) G().setAce(i, false);
    }
}

namespace {
// What permission n gates, at place n - 1 (five a row: 1-5, 6-10, ...).
constexpr const char* gated[permissionCount] = {
    "fichas",         "frmclientes",     "frmvehiculos", "frmpersonal",   "frmproveedor",
    "frmseguro",      "frmperito",       "frmrepuestos", "frmmanoobra",   "ventas",
    "frmpresupuesto", "frmventa",        "frmfacturar",  "frmcontrola",   "frmcontrol",
    "frmganancias",   "compras",         "frmpedido",    "frmfacturarp",  "frmcontrolap",
    "frmcontrolp",    "frmperdidas",     "listados",     "frmlclientes",  "frmlvehiculos",
    "frmlpersonal",   "frmlproveedores", "frmlseguros",  "frmlperitos",   "frmlrepuestos",
    "frmtickets",     "listadodef",      "frmfacturas",  "frmfacturasp",  "maestros",
    "frmtaller",      "frmusuarios",     "frmtipusu",    "frmticli",      "frmtipro",
    "frmtipo",        "frmcorta",        "frmmodelo",    "frmbancos",     "frmfpago",
    "frmcolores",     "utilidades",      "frmseries",    "frmimpresoras", "mantenimiento",
    "frmbackup"};
} // namespace

// The result is the place in the table plus one, so frmusuarios gives 37. Moving or inserting a
// name would shift the numbers away from the columns per1 to per51.
int permissionOf(const QString& target) {
    for (int i = 0; i < permissionCount; ++i)
        if (target == QLatin1String(gated[i])) return i + 1;
    return 0;
}

bool mayMaintain(const QString& screen) {
    const int flag = permissionOf(screen);
    return flag == 0 || G().ace(flag);
}

const char* const lastAdministratorAccountText =
    "No se puede eliminar esta cuenta ni quitarle los permisos de CUENTAS DE USUARIOS y TIPOS "
    "DE USUARIOS: es la última que puede administrar los usuarios.";
const char* const lastAdministratorTypeText =
    "No se puede eliminar este tipo de usuario ni quitarle los permisos de CUENTAS DE USUARIOS "
    "y TIPOS DE USUARIOS: las cuentas de este tipo son las últimas que pueden administrar los "
    "usuarios.";

int administrators(QSqlDatabase db) { return AccessViews::administrators(db); }

// Counts before and after the write. Throwing afterwards leaves the undoing to the caller's
// transaction, so this must run inside one. Where no administrator existed beforehand nothing is
// refused, otherwise such a database could accept no change.
void keepAnAdministrator(QSqlDatabase db, const std::function<void()>& write,
                         const QString& refusal) {
    const bool had = administrators(db) > 0;
    write();
    if (had && administrators(db) == 0) throw StoreError(refusal);
}

LoginAccount findAccount(QSqlDatabase db, const QString& name, const QString& password) {
    // A name that names no account is checked against this hash, made as every stored one
    // is, so that the answer takes as long as for a known name with a wrong password and
    // does not tell which names exist.
    static const QString unknownName = hashPassword(QStringLiteral("\u0001sin cuenta"));
    // Names are stored scrambled, so the typed name is scrambled the same way and compared in SQL.
    const QString scrambled = encript1(name.toUpper());
    if (scrambled.isEmpty()) return {};
    const Rows found = AccessViews::accountsNamed(db, scrambled);
    const QString typed = password.trimmed().toUpper();
    if (typed.isEmpty()) return {};
    // Should several accounts share the name, they come lowest code first, and the first whose
    // password verifies wins.
    for (const Row& r : found) {
        if (verifyPassword(typed, r.value("clave").toString()))
            return {r.value("cod_dep").toLongLong(), desencript(r.value("nombre").toString())};
    }
    if (found.isEmpty()) verifyPassword(typed, unknownName);
    return {};
}

} // namespace velmor
