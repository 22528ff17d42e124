/*
 * Shows and edits one row of settings, the one with id 1 in the definition's table, in two states,
 * viewing and editing. load() keeps the row in read_, and guardar() compares what was typed with
 * it before store() writes. store() reads the row again and refuses when it no longer matches
 * read_. The lock, where the definition names one, is taken by changing() and released on saving,
 * cancelling or leaving.
 */
#include "ui/settingsform.h"

#include "core/globals.h"
#include "core/settingslock.h"
#include "ui/messages.h"

#include <QBoxLayout>

namespace velmor {

SettingsForm::SettingsForm(QWidget* parent, const QString& name, const QString& title, Definition d,
                           bool firstRun)
    : Screen(parent, name, title), def_(std::move(d)), firstRun_(firstRun) {
    if (!def_.lockResource.isEmpty())
        lock_ = std::make_unique<SettingsLock>(Store::current().libres(), def_.lockResource,
                                               def_.lockWhat);
}

SettingsForm::~SettingsForm() = default; // the lock is released with it

// The bar comes first, because setEditing() uses its buttons. A first run goes straight on to
// editing, and guardar() then closes the screen.
void SettingsForm::finish(QBoxLayout* outer) {
    bar_ = SettingsBar::add(this, outer);
    load();
    setEditing(false);
    if (firstRun_) modificar();
}

Row SettingsForm::read() {
    if (def_.table.isEmpty()) return {};
    try {
        return first(Store::current().libres(),
                     QStringLiteral("SELECT * FROM %1 WHERE id = 1").arg(def_.table));
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return {};
    }
}

void SettingsForm::showRecord(const Row& r) { binder.show(r); }

Row SettingsForm::gather() const {
    Row r = binder.gather();
    // Only texts are trimmed; values of other types keep their type.
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it.value().typeId() == QMetaType::QString) it.value() = it.value().toString().trimmed();
    return r;
}

bool SettingsForm::validar() { return binder.validate(this); }

// Gives an empty text when the row was stored, else the reason for the refusal. Both refusals
// return before anything is written.
QString SettingsForm::store(const Row& r) {
    QSqlDatabase libres = Store::current().libres();
    const QString select = QStringLiteral("SELECT * FROM %1 WHERE id = 1").arg(def_.table);
    WriteTxn txn(libres);
    if (lock_ && lock_->held() && !lock_->confirm()) return lock_->busyText();
    // Not forced: the row must still be the one this screen read.
    const Row now = first(libres, select);
    if (!sameRow(now, read_)) return def_.conflictText;
    // No row yet: the first save inserts it under the id that the SELECT looks for.
    if (now.isEmpty()) {
        Row withKey = r;
        withKey["id"] = 1;
        insertRow(libres, def_.table, withKey);
    } else {
        updateRow(libres, def_.table, "id", 1, r);
    }
    txn.commit();
    return {};
}

void SettingsForm::startEditing() { binder.focusFirst(true); }

void SettingsForm::load() {
    read_ = read();
    showRecord(read_);
}

void SettingsForm::setEditing(bool on) {
    editing_ = on;
    binder.setEditing(on);
    bar_.setEditing(on);
    editingChanged(on);
}

void SettingsForm::releaseLock() {
    if (lock_) lock_->release();
}

// Tells whether a change may go ahead. Without a lock, editing is enough. When the lock is busy
// the user is told and editing is cancelled; after a store error the screen stays in editing, but
// the answer is still false.
bool SettingsForm::changing() {
    if (!editing_) return false;
    if (!lock_) return true;
    try {
        if (lock_->acquire()) return true;
        Msg::info(this, lock_->busyText());
        cancelar();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    return false;
}

void SettingsForm::modificar() {
    if (editing_) return;
    setEditing(true);
    startEditing();
}

void SettingsForm::guardar() {
    if (!editing_ || !validar()) return;
    const Row r = gather();
    // Nothing typed differs from the stored row: nothing to write.
    bool changed = def_.table.isEmpty() || read_.isEmpty();
    // Compared as text, so that a number 5 and a typed "5" count as equal. Without a table or a
    // stored row, changed is already true and store() is called whatever was typed.
    for (auto it = r.constBegin(); !changed && it != r.constEnd(); ++it)
        changed = it.value().toString() != read_.value(it.key()).toString();
    if (changed) {
        QString refused;
        try {
            refused = store(r);
        } catch (const StoreError& e) {
            refused = e.message(); // nothing was stored
        }
        if (!refused.isEmpty()) {
            Msg::info(this, refused);
            // With ShowStored the typed values give way to the stored row; otherwise they stay in
            // the fields, still in editing and with the lock kept, for another try.
            if (def_.refused == Definition::Refused::ShowStored) cancelar();
            return;
        }
    }
    releaseLock();
    load();
    setEditing(false);
    backToViewing();
    saved();
    if (firstRun_) accept();
}

void SettingsForm::cancelar() {
    if (!editing_) return;
    releaseLock();
    load(); // the row as it stands now, also after a refused save
    setEditing(false);
    backToViewing();
}

void SettingsForm::volver() {
    if (editing_) return;
    releaseLock();
    accept();
}

bool SettingsForm::installationConfigured() { return G().flag("CONFIGU"); }

// Esc arrives here too: it acts as Volver, and does nothing while editing, when that button is
// disabled, or before finish() has made the bar.
void SettingsForm::reject() {
    if (bar_.volver && bar_.volver->isEnabled()) volver();
}

} // namespace velmor
