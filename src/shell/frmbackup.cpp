/*
 * Lets the user pick the backup folder and, separately, runs the purge and backup at program exit.
 * A chosen folder is written to the settings in the "libres" database at once, and the box changes
 * only when that write has succeeded. Leaving the screen copies the box into the global DESTCOPIA,
 * which the exit maintenance later reads as its destination, so that value links the two halves.
 */
#include "shell/frmbackup.h"

#include "core/settingsviews.h"

#include "core/clock.h"
#include "core/globals.h"
#include "core/maintenance.h"
#include "core/store.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/platform.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

FrmBackup::FrmBackup(QWidget* parent) : Screen(parent, "frmbackup", "BACKUP") {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "BACKUP"));

    auto* row = new QHBoxLayout;
    auto* caption = new QLabel("Directorio", this);
    txtDirectorio_ = new QLineEdit(this);
    txtDirectorio_->setObjectName("txtDirectorio");
    txtDirectorio_->setReadOnly(true);
    txtDirectorio_->setMinimumWidth(380);
    txtDirectorio_->setToolTip("Doble Click para escoger la dirección del Backup");
    txtDirectorio_->setFocusPolicy(Qt::NoFocus);
    // The box is read-only and takes no focus, so its mouse events reach this screen only through
    // the filter.
    txtDirectorio_->installEventFilter(this);
    caption->setBuddy(txtDirectorio_);
    auto* cmdCarpeta =
        pictureButton(this, "cmdCarpeta", "Doble Click para escoger la dirección del Backup",
                      "iconos/carpeta.png", 24);
    connect(cmdCarpeta, &QToolButton::clicked, this, guarded(this, [this] { escoger(); }));
    row->addWidget(caption);
    row->addWidget(txtDirectorio_, 1);
    row->addWidget(cmdCarpeta);
    outer->addLayout(row);

    auto* buttons = new QHBoxLayout;
    cmdVolver_ = pictureButton(this, "cmdVolver", "VOLVER", "iconos/volver.png", 32, "&VOLVER");
    connect(cmdVolver_, &QToolButton::clicked, this, guarded(this, [this] { volver(); }));
    buttons->addStretch(1);
    buttons->addWidget(cmdVolver_);
    outer->addLayout(buttons);
    setMinimumWidth(560);

    // A failed read is told to the user and the screen still opens, with the box empty.
    try {
        txtDirectorio_->setText(
            SettingsViews::installation(Store::current().libres()).value("backup").toString());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
}

// Qt sends a press before the double click, so the first click moves the focus to "VOLVER" and the
// second opens the chooser. The double click is consumed here, which keeps the line edit from
// selecting a word; the press goes on to the base class.
bool FrmBackup::eventFilter(QObject* o, QEvent* e) {
    if (o == txtDirectorio_) {
        // The box is never typed into: a click sends the focus on, a double click chooses.
        if (e->type() == QEvent::MouseButtonDblClick) {
            escoger();
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress) cmdVolver_->setFocus();
    }
    return Screen::eventFilter(o, e);
}

void FrmBackup::escoger() {
    const QString chosen =
        Platform::current()
            .chooseFolder(this, "Directorio del Backup", txtDirectorio_->text().trimmed())
            .trimmed();
    if (chosen.isEmpty()) return; // cancelled: the former folder stays
    store(Maintenance::storedFolder(chosen));
}

// The box is updated after the commit. When a StoreError comes, the function returns early and the
// box still shows the former folder.
void FrmBackup::store(const QString& folder) {
    try {
        QSqlDatabase libres = Store::current().libres();
        WriteTxn txn(libres);
        SettingsViews::setBackupFolder(libres, folder);
        txn.commit();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    txtDirectorio_->setText(folder);
    // A long path would otherwise show its end; position 0 brings its beginning into view.
    txtDirectorio_->setCursorPosition(0);
}

// An empty box first gets the default folder. The box is then read again, because store() can fail
// and leave it empty; in that case DESTCOPIA receives Globals::blank and the screen closes all the
// same.
void FrmBackup::volver() {
    if (txtDirectorio_->text().trimmed().isEmpty()) store(Maintenance::defaultBackupFolder());
    const QString folder = txtDirectorio_->text().trimmed();
    G().setText("DESTCOPIA", folder.isEmpty() ? QString(Globals::blank) : folder);
    accept();
}

// Escape and the window's close button reach a QDialog through reject(). Sending them to volver()
// means DESTCOPIA is set on these ways out too.
void FrmBackup::reject() { volver(); }

// The purge comes first, and the backup is tried whatever the purge reports. Messages have no
// parent widget, since this is a static function with no screen of its own. An empty text from
// told() means there is nothing to tell.
void FrmBackup::exitMaintenance(const QString& installFolder, int busyTimeoutMs) {
    // regenerar: when another workstation still has the database after the wait, nothing is
    // purged now; the rows stay hidden and go at a later exit, and the user is told.
    const QString purge = Maintenance::regenerar(installFolder, busyTimeoutMs).told();
    if (!purge.isEmpty()) Msg::info(nullptr, purge);
    const auto r =
        Maintenance::backup(installFolder, G().text("DESTCOPIA").trimmed(), Clock::today());
    if (!r.ok) Msg::stop(nullptr, r.error);
}

} // namespace velmor
