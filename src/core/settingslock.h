#pragma once

#include "core/store.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace velmor {

// The lock record of a settings row that a person edits (the printer settings, the series
// counters): a row of the table `bloqueo` of the row's own database. It is taken at the first
// change of an edit and released at "Guardar", "Cancelar" or when the screen closes; no
// database transaction is held meanwhile. Another workstation that wants the row is told who
// holds it instead of waiting; a lock not renewed for `expirySeconds` has expired and may be
// taken over (a workstation that crashed while editing).
//
//   SettingsLock lock(libres, "impresoras", "los datos de las impresoras");
//   if (!lock.acquire()) { Msg::info(this, lock.busyText()); return; }
//   ... the person edits; each change calls lock.acquire() again, which renews it ...
//   WriteTxn txn(libres);
//   if (!lock.confirm()) throw StoreError(lock.busyText());  // inside the save
//   ... write ...; txn.commit(); lock.release();
class SettingsLock {
public:
    static constexpr int expirySeconds = 600;

    struct Holder {
        QString workstation;
        QString user;
        QDateTime since; // UTC
    };

    // `what` names the locked data in messages ("los datos de las impresoras"). The holder is
    // this workstation (m.usuarioo) and the logged-in user (nombrex) unless given.
    SettingsLock(QSqlDatabase db, QString resource, QString what, QString workstation = {},
                 QString user = {});
    ~SettingsLock(); // releases the lock when held
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // Takes the lock, or renews it when this edit holds it already (at most once a minute, so
    // that it can be called at every change). False when another edit holds it and it has not
    // expired; holder() then tells who. Throws StoreError.
    bool acquire();
    // Inside the caller's WriteTxn on the same database: makes sure this edit still holds the
    // lock, taking it again when it expired and nobody else took it. False when another edit
    // took it meanwhile.
    bool confirm();
    // Removes the lock when this edit holds it (never throws: a lock left behind expires).
    void release();
    bool held() const { return held_; }

    const QString& resource() const { return resource_; }
    // The other edit that holds the lock, as seen at the last acquire() or confirm().
    const Holder& holder() const { return holder_; }
    // "Los datos de las impresoras están en uso en el puesto PUESTO1\taller (ADMIN) desde las
    // 10:32. Espere a que termine o inténtelo de nuevo más tarde."
    QString busyText() const;

    // The live lock of another edit on a resource, if any (for writers that do not edit, such
    // as the series counters taken by documents). Runs inside or outside a transaction.
    static std::optional<Holder> heldByOther(QSqlDatabase db, const QString& resource,
                                             const QString& ownToken = {});
    static QString busyText(const QString& what, const Holder& h);

private:
    bool takeWithin(); // the check and the write; inside a transaction

    QSqlDatabase db_;
    QString resource_, what_, workstation_, user_, token_;
    Holder holder_;
    QDateTime renewed_; // when this edit last wrote its lock
    bool held_ = false;
};

} // namespace velmor
