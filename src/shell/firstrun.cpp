#include "shell/firstrun.h"

#include "core/settingsviews.h"

#include "core/globals.h"
#include "core/store.h"
#include "shell/frmbackup.h"
#include "shell/frmimpresoras.h"
#include "shell/frmtaller.h"
#include "shell/frmusuarios.h"
#include "ui/messages.h"

namespace velmor {

namespace {
void notice(QWidget* parent, const char* text) { Msg::info(parent, QString::fromUtf8(text), 4000); }
} // namespace

void FirstRun::run(QWidget* parent) {
    // The configuration is made by a logged-in user (the login leaves the account in usu).
    if (G().num("usu") == 0) return;
    // Each step goes on when its screen closes, saved or not; no setting is checked.
    notice(parent, "CONFIGURE LOS DATOS DEL TALLER");
    SettingsForm::firstRunStep<FrmTaller>(parent);
    notice(parent, "CONFIGURE LOS DATOS DE USUARIO");
    FrmUsuarios::firstRun(parent);
    notice(parent, "CONFIGURE LAS IMPRESORAS");
    SettingsForm::firstRunStep<FrmImpresoras>(parent);
    notice(parent, "CONFIGURE EL DIRECTORIO DEL BACKUP");
    FrmBackup(parent).exec();
    notice(parent, "RECUERDE QUE DEBE CONFIGURAR LOS MAESTROS");

    // This workstation runs the exit maintenance from now on, the exit of this very session
    // too (the main window read the recorded workstation before it was recorded here); the
    // mark of a new installation is cleared. A failure here is not told: the sequence then
    // runs again at the next login.
    const QString workstation = G().text("m.usuarioo").trimmed();
    try {
        QSqlDatabase libres = Store::current().libres();
        WriteTxn txn(libres);
        SettingsViews::markConfigured(libres, workstation);
        txn.commit();
        G().setText("m.usuarioc", workstation);
    } catch (const StoreError&) {
    }
    G().setFlag("CONFIGU", true);
}

} // namespace velmor
