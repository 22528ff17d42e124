#pragma once

#include "core/store.h"

#include "ui/screen.h"

class QLineEdit;
class QToolButton;

namespace velmor {

// The backup folder ("BACKUP"): chosen by double-clicking its box and stored at once; "VOLVER"
// stores the default folder when none was chosen and closes.
class FrmBackup : public Screen {
    Q_OBJECT
public:
    explicit FrmBackup(QWidget* parent);

    // The folder chooser, as a double click on the box opens it.
    void escoger();
    void volver();

    // The exit maintenance of the recorded workstation (the session's exit hook): the purge
    // and then the backup into DESTCOPIA. The purge waits for another workstation's saves as a
    // save does; one that still cannot have the database is left for a later exit. A purge or
    // a backup that could not be done is told to the user.
    static void exitMaintenance(const QString& installFolder,
                                int busyTimeoutMs = Store::saveWaitMs);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void store(const QString& folder);

    QLineEdit* txtDirectorio_;
    QToolButton* cmdVolver_;
};

} // namespace velmor
