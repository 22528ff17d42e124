/*
 * Adds two steps to the master form: a check around its writes and a reload of permissions on
 * leaving.
 */
#include "shell/accessform.h"

#include "core/access.h"
#include "core/globals.h"

namespace velmor {

AccessForm::AccessForm(QWidget* parent, Definition def, Options opts,
                       const QString& lastAdministrator)
    : MasterForm(parent, std::move(def), std::move(opts)), lastAdministrator_(lastAdministrator) {}

void AccessForm::leaving() { acceso(Store::current().db(), G().num("usu")); }

// The write is passed on without being run here; keepAnAdministrator takes charge of it.
void AccessForm::guardWrite(QSqlDatabase db, const std::function<void()>& write) {
    // Somebody must always be able to manage the accounts.
    keepAnAdministrator(db, write, lastAdministrator_);
}

} // namespace velmor
