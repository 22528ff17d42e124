#pragma once

#include "core/view.h"

namespace velmor::SettingsViews {

// The one-row tables of the settings database (Tablas Libres) as the program reads and
// writes them outside their own settings screens.

// vempresa: the workshop's own record (empty before the first configuration wrote it).
Row company(QSqlDatabase libres);
// The working year stored with the company, and its change from the main window.
qint64 companyYear(QSqlDatabase libres);
void setCompanyYear(QSqlDatabase libres, qint64 year);
// The years that may be chosen as the working year (table periodo), in order.
Rows years(QSqlDatabase libres);

// vimpresoras: the printers row (tickets, etiquetas, listados).
Row printers(QSqlDatabase libres);

// vcontenedor: the installation's row: the backup folder (backup), the last user who logged
// in (usuario) and whether the first configuration has run (configurado).
Row installation(QSqlDatabase libres);
bool configured(QSqlDatabase libres);
void setBackupFolder(QSqlDatabase libres, const QString& folder);
// The end of the first configuration: the user who made it, and configurado set.
void markConfigured(QSqlDatabase libres, const QString& user);

} // namespace velmor::SettingsViews
