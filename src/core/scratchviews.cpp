/*
 * Reads one print session's live rows through a single SELECT, and retires them by setting their
 * deleted flag, so the rows themselves stay in the table.
 */
#include "core/scratchviews.h"

namespace velmor::ScratchViews {

namespace {
// A zero code switches its own test off, so IUSO 0 does not match rows whose coduso is 0.
const View vimprimir{
    "vimprimir",
    "SELECT * FROM impresion WHERE deleted = 0 AND sesion = :SESION AND "
    "((:IUSO <> 0 AND coduso = :IUSO) OR :IDES = '%%' OR (:IVEH <> 0 AND codveh = :IVEH)) "
    "ORDER BY co_imp"};
} // namespace

Rows rows(QSqlDatabase db, const QString& session, qint64 coduso, const QString& ides,
          qint64 codveh) {
    return vimprimir.rows(
        db, {{"SESION", session}, {"IUSO", coduso}, {"IDES", ides}, {"IVEH", codveh}});
}

void remove(QSqlDatabase db, const QString& session) {
    execute(db, "UPDATE impresion SET deleted = 1 WHERE deleted = 0 AND sesion = :s",
            {{"s", session}});
}

} // namespace velmor::ScratchViews
