/*
 * Holds the fixed queries on user accounts and user types and runs them with bound parameters.
 * Each view filters out deleted records itself, so the functions hand back live accounts and types
 * only.
 */
#include "core/accessviews.h"

namespace velmor::AccessViews {

// The left join with the deleted test in ON keeps an account whose type was deleted. There is no
// WHERE here, so a query built on this text adds its own test of t.deleted, as vusuariosOne does.
const QString accountsSelect =
    QStringLiteral("SELECT t.*, COALESCE(y.tipo, '') AS tipo FROM usuarios t "
                   "LEFT JOIN tipousu y ON y.cod_usu = t.cod_tip AND y.deleted = 0");

namespace {

// Inner join, unlike accountsSelect: a deleted type yields no row, which acceso() takes as no
// permission.
const View vusu{"vusu", "SELECT t.* FROM usuarios u JOIN tipousu t ON t.cod_usu = u.cod_tip "
                        "WHERE u.cod_dep = :u AND u.deleted = 0 AND t.deleted = 0"};

const View vadministradores{"vadministradores",
                            "SELECT count(*) AS n FROM usuarios u "
                            "JOIN tipousu t ON t.cod_usu = u.cod_tip WHERE u.deleted = 0 "
                            "AND t.deleted = 0 AND t.per37 <> 0 AND t.per38 <> 0"};

const View vusuario{"vusuario", "SELECT u.cod_dep, u.nombre, u.clave FROM usuarios u "
                                "WHERE u.nombre = :n AND u.deleted = 0 ORDER BY u.cod_dep"};

// Needs accountsSelect already built, so it must stay below it in this source.
const View vusuariosOne{"vusuarios", accountsSelect + " WHERE t.cod_dep = :c AND t.deleted = 0"};

const View vtipousu{"vtipousu", "SELECT tipo FROM tipousu WHERE cod_usu = :c AND deleted = 0"};

const View vclaves{"vclaves", "SELECT cod_dep, clave FROM usuarios WHERE deleted = 0"};

} // namespace

Row permissions(QSqlDatabase db, qint64 user) { return vusu.first(db, {{"u", user}}); }

int administrators(QSqlDatabase db) { return vadministradores.first(db).value("n").toInt(); }

Rows accountsNamed(QSqlDatabase db, const QString& scrambledName) {
    return vusuario.rows(db, {{"n", scrambledName}});
}

Row account(QSqlDatabase db, qint64 code) { return vusuariosOne.first(db, {{"c", code}}); }

QString typeName(QSqlDatabase db, qint64 type) {
    return vtipousu.first(db, {{"c", type}}).value("tipo").toString();
}

Rows passwordHashes(QSqlDatabase db) { return vclaves.rows(db); }

} // namespace velmor::AccessViews
