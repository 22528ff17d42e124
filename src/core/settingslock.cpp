/*
 * Keeps an edit lock as a row holding a token, a workstation, a user and a time. acquire() and
 * confirm() share takeWithin(), which asks heldByOther() for a live foreign lock and then either
 * records that holder for busyText() or writes this edit's own row. acquire() opens a transaction
 * for this, while confirm() relies on the caller's.
 */
#include "core/settingslock.h"

#include "core/globals.h"
#include "core/lockviews.h"

#include <QDate>
#include <QUuid>

namespace velmor {

namespace {

// UTC text ends in Z, so heldByOther() parses it back as UTC and not as local time.
QString nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

bool expired(const QDateTime& since) {
    // A time that cannot be read counts as expired, so a damaged row does not block the resource.
    if (!since.isValid()) return true;
    const qint64 age = since.secsTo(QDateTime::currentDateTimeUtc());
    // A time far in the future comes from a wrong clock: it must not lock the row for ever.
    return age > SettingsLock::expirySeconds || age < -SettingsLock::expirySeconds;
}

QString globalText(const char* name) {
    const QString t = G().text(name).trimmed();
    return t;
}

} // namespace

SettingsLock::SettingsLock(QSqlDatabase db, QString resource, QString what, QString workstation,
                           QString user)
    : db_(db), resource_(std::move(resource)), what_(std::move(what)),
      workstation_(workstation.isEmpty() ? globalText("m.usuarioo") : std::move(workstation)),
      user_(user.isEmpty() ? globalText("nombrex") : std::move(user)),
      token_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

SettingsLock::~SettingsLock() { release(); }

std::optional<SettingsLock::Holder>
SettingsLock::heldByOther(QSqlDatabase db, const QString& resource, const QString& ownToken) {
    const Row r = LockViews::lock(db, resource);
    // Without ownToken every unexpired lock counts as foreign, including one held on this same
    // workstation.
    if (r.isEmpty() || (!ownToken.isEmpty() && r.value("testigo").toString() == ownToken))
        return std::nullopt;
    QDateTime since = QDateTime::fromString(r.value("desde").toString(), Qt::ISODate);
    if (expired(since)) return std::nullopt;
    return Holder{r.value("puesto").toString(), r.value("usuario").toString(), since};
}

bool SettingsLock::takeWithin() {
    auto other = heldByOther(db_, resource_, token_);
    // A lock of this same workstation is a leftover of a run that ended without releasing it
    // (its screens are modal, so it edits one settings row at a time): take it over.
    if (other && other->workstation.trimmed() == workstation_.trimmed()) other.reset();
    if (other) {
        holder_ = *other;
        // Clearing held_ makes a later release() leave the other edit's row alone.
        held_ = false;
        return false;
    }
    LockViews::take(db_, resource_, token_, workstation_, user_, nowText());
    holder_ = {};
    held_ = true;
    renewed_ = QDateTime::currentDateTimeUtc();
    return true;
}

bool SettingsLock::acquire() {
    // Within 60 seconds of the last write this answers from memory, without reading the row;
    // confirm() has no such shortcut and looks at the row each time.
    if (held_ && renewed_.secsTo(QDateTime::currentDateTimeUtc()) < 60) return true;
    WriteTxn txn(db_);
    const bool ok = takeWithin();
    txn.commit();
    return ok;
}

bool SettingsLock::confirm() { return takeWithin(); }

void SettingsLock::release() {
    if (!held_) return;
    // Cleared before the delete, so after a failure the destructor does not try again.
    held_ = false;
    try {
        LockViews::release(db_, resource_, token_);
    } catch (const StoreError&) {
        // Left behind, the lock expires by itself.
    }
}

QString SettingsLock::busyText(const QString& what, const Holder& h) {
    QString subject = what;
    if (!subject.isEmpty()) subject[0] = subject[0].toUpper();
    // The stored UTC time is shown in local time: 08:32 UTC reads "las 10:32" two hours ahead, and
    // the date is added only when it is not today.
    const QDateTime local = h.since.toLocalTime();
    const QString when = local.date() == QDate::currentDate()
                             ? QStringLiteral("las %1").arg(local.toString("HH:mm"))
                             : QStringLiteral("el %1 a las %2")
                                   .arg(local.toString("dd/MM/yyyy"), local.toString("HH:mm"));
    const QString who =
        h.user.isEmpty() ? h.workstation : QStringLiteral("%1 (%2)").arg(h.workstation, h.user);
    return QStringLiteral("%1 están en uso en el puesto %2 desde %3. Espere a que termine o "
                          "inténtelo de nuevo más tarde.")
        .arg(subject, who, when);
}

QString SettingsLock::busyText() const { return busyText(what_, holder_); }

} // namespace velmor
