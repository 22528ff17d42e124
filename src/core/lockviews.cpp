/*
 * Reads, writes and removes lock rows, one per resource. take() replaces a standing lock without
 * looking at its holder, so callers must first decide from lock() whether they may.
 */
#include "core/lockviews.h"

namespace velmor::LockViews {

namespace {
const View vbloqueo{"vbloqueo",
                    "SELECT testigo, puesto, usuario, desde FROM bloqueo WHERE recurso = :r"};
} // namespace

Row lock(QSqlDatabase db, const QString& resource) { return vbloqueo.first(db, {{"r", resource}}); }

void take(QSqlDatabase db, const QString& resource, const QString& token,
          const QString& workstation, const QString& user, const QString& since) {
    // The conflict clause relies on recurso being unique and turns a second take into an update of
    // the same row.
    execute(db,
            "INSERT INTO bloqueo (recurso, testigo, puesto, usuario, desde) "
            "VALUES (:r, :t, :p, :u, :d) "
            "ON CONFLICT(recurso) DO UPDATE SET testigo = excluded.testigo, "
            "puesto = excluded.puesto, usuario = excluded.usuario, desde = excluded.desde",
            {{"r", resource}, {"t", token}, {"p", workstation}, {"u", user}, {"d", since}});
}

void release(QSqlDatabase db, const QString& resource, const QString& token) {
    // Matching the token keeps a late release from deleting a lock that another holder has since
    // taken over.
    execute(db, "DELETE FROM bloqueo WHERE recurso = :r AND testigo = :t",
            {{"r", resource}, {"t", token}});
}

} // namespace velmor::LockViews
