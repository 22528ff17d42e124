#include "shell/shellscreens.h"

#include "shell/firstrun.h"
#include "shell/frmbackup.h"
#include "shell/frmbancos.h"
#include "shell/frmfpago.h"
#include "shell/frmimpresoras.h"
#include "shell/frmprincipal.h"
#include "shell/frmseries.h"
#include "shell/frmtaller.h"
#include "shell/frmtipusu.h"
#include "shell/frmusuarios.h"
#include "shell/session.h"
#include "ui/mastercall.h"

namespace velmor::Screens {

void registerShellScreens() {
    // The main window, its chooser and its small tools.
    FrmPrincipal::registerScreens();
    // Banks; the bank panels of other screens open it as their picker.
    add("frmbancos", Opener(&runMaster<FrmBancos>));
    add("frmfpago", [](QWidget* p) { FrmFpago(p).exec(); });
    add("frmtaller", &SettingsForm::openFromMenu<FrmTaller>);
    add("frmimpresoras", &SettingsForm::openFromMenu<FrmImpresoras>);
    add("frmseries", &FrmSeries::open);
    // Users, user types, the backup folder, the first configuration and the exit maintenance.
    // Users: also the author picker of the document screens.
    add("frmusuarios", Opener([](QWidget* p, const Call& c) -> qint64 {
            if (c.mode == Mode::Picker || c.mode == Mode::PickerWithoutNew)
                return FrmUsuarios::pick(p);
            if (picks(c.mode)) return 0; // no account is made on a caller's miss
            FrmUsuarios(p).exec();
            return 0;
        }));
    add("frmtipusu", [](QWidget* p) { FrmTipusu(p).exec(); });
    add("frmbackup", [](QWidget* p) { FrmBackup(p).exec(); });
    FrmPrincipal::setFirstRunSequence([](FrmPrincipal& w) { FirstRun::run(&w); });
    Session::setExitHook([](const QString& folder) { FrmBackup::exitMaintenance(folder); });
}

} // namespace velmor::Screens
