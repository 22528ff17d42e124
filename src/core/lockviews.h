#pragma once

#include "core/view.h"

namespace velmor::LockViews {

// The views of the lock records of settings rows (table bloqueo, in the locked row's own
// database; see SettingsLock). A lock is named by its resource; its token tells the lock of
// one SettingsLock from any other.

// vbloqueo: the lock of a resource (testigo, puesto, usuario, desde); empty when none.
Row lock(QSqlDatabase db, const QString& resource);
// Writes the lock of a resource, over whatever lock it had.
void take(QSqlDatabase db, const QString& resource, const QString& token,
          const QString& workstation, const QString& user, const QString& since);
// Removes the lock of a resource when it is still the one of that token.
void release(QSqlDatabase db, const QString& resource, const QString& token);

} // namespace velmor::LockViews
