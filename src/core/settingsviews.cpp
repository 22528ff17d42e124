/*
 * Reads and updates settings rows addressed by id = 1, and lists the years. The setters are plain
 * UPDATEs that never insert, so the row has to exist before a value can be stored.
 */
#include "core/settingsviews.h"

namespace velmor::SettingsViews {

namespace {
const View vempresa{"vempresa", "SELECT * FROM empresa WHERE id = 1"};
const View vperiodo{"vperiodo", "SELECT ejercicio FROM periodo ORDER BY ejercicio"};
const View vimpresoras{"vimpresoras", "SELECT * FROM impresoras WHERE id = 1"};
const View vcontenedor{"vcontenedor", "SELECT * FROM contenedor WHERE id = 1"};
} // namespace

Row company(QSqlDatabase libres) { return vempresa.first(libres); }

// With an empty company row the missing value converts to 0, so 0 means that no year is stored.
qint64 companyYear(QSqlDatabase libres) { return company(libres).value("ejercicio").toLongLong(); }

void setCompanyYear(QSqlDatabase libres, qint64 year) {
    execute(libres, "UPDATE empresa SET ejercicio = :y WHERE id = 1", {{"y", year}});
}

Rows years(QSqlDatabase libres) { return vperiodo.rows(libres); }

Row printers(QSqlDatabase libres) { return vimpresoras.first(libres); }

Row installation(QSqlDatabase libres) { return vcontenedor.first(libres); }

// A missing row or a NULL flag converts to 0 and so reads as not configured.
bool configured(QSqlDatabase libres) {
    return installation(libres).value("configurado").toInt() != 0;
}

void setBackupFolder(QSqlDatabase libres, const QString& folder) {
    execute(libres, "UPDATE contenedor SET backup = :b WHERE id = 1", {{"b", folder}});
}

// One statement writes both columns, so the flag is not set without the user.
void markConfigured(QSqlDatabase libres, const QString& user) {
    execute(libres, "UPDATE contenedor SET usuario = :u, configurado = 1 WHERE id = 1",
            {{"u", user}});
}

} // namespace velmor::SettingsViews
