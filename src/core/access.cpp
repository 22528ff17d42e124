#include "core/access.h"

#include "core/credentials.h"
#include "core/globals.h"

namespace velmor {

void acceso(QSqlDatabase db, qint64 userCode) {
    for (int i = 1; i <= permissionCount; ++i)
        G().setAce(i, true);
    G().setNum("UCODD", userCode);
    // vusu: the permissions of the user's type.
    const Row r = first(db,
                        "SELECT t.* FROM usuarios u JOIN tipousu t ON t.cod_usu = u.cod_tip "
                        "WHERE u.cod_dep = :u AND u.deleted = 0 AND t.deleted = 0",
                        {{"u", userCode}});
    for (int i = 1; i <= permissionCount; ++i) {
        const bool permitted = !r.isEmpty() && r.value(QStringLiteral("per%1").arg(i)).toInt() != 0;
        if (!permitted) G().setAce(i, false);
    }
}

LoginAccount findAccount(QSqlDatabase db, const QString& name, const QString& password) {
    const QString scrambled = encript1(name.toUpper());
    if (scrambled.isEmpty()) return {};
    // vusuario: accounts by their stored (scrambled) name, with their type.
    const Rows found = rows(db,
                            "SELECT u.cod_dep, u.nombre, u.clave FROM usuarios u "
                            "WHERE u.nombre = :n AND u.deleted = 0 ORDER BY u.cod_dep",
                            {{"n", scrambled}});
    const QString typed = password.trimmed().toUpper();
    if (typed.isEmpty()) return {};
    for (const Row& r : found) {
        if (verifyPassword(typed, r.value("clave").toString()))
            return {r.value("cod_dep").toLongLong(), desencript(r.value("nombre").toString())};
    }
    return {};
}

} // namespace velmor
