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
    add("frmbancos", Opener(&runMaster<FrmBancos>), masterModes());
    add("frmfpago", [](QWidget* p) { FrmFpago(p).exec(); });
    // The company data and the printers: from the menu, and as steps of the first
    // configuration (opened in editing, closed after their save).
    add("frmtaller", Opener(&SettingsForm::open<FrmTaller>), {Mode::Normal, Mode::FirstRunStep});
    add("frmimpresoras", Opener(&SettingsForm::open<FrmImpresoras>),
        {Mode::Normal, Mode::FirstRunStep});
    add("frmseries", &FrmSeries::open);
    // Users, user types, the backup folder, the first configuration and the exit maintenance.
    // Users: also the author picker of the document screens.
    add("frmusuarios", Opener([](QWidget* p, const Call& c) -> qint64 {
            if (c.mode == Mode::Picker || c.mode == Mode::PickerWithoutNew)
                return FrmUsuarios::pick(p);
            if (c.mode == Mode::FirstRunStep) {
                FrmUsuarios::firstRun(p);
                return 0;
            }
            FrmUsuarios(p).exec();
            return 0;
        }),
        {Mode::Normal, Mode::Picker, Mode::PickerWithoutNew, Mode::FirstRunStep});
    // User types: also the type picker of the user accounts and the read-only view of an
    // account's type.
    add("frmtipusu", Opener([](QWidget* p, const Call& c) -> qint64 {
            if (c.mode == Mode::Picker) return FrmTipusu::pick(p);
            if (c.mode == Mode::ShowOne) {
                FrmTipusu::showType(p, c.code);
                return 0;
            }
            FrmTipusu(p).exec();
            return 0;
        }),
        {Mode::Normal, Mode::Picker, Mode::ShowOne});
    add("frmbackup", [](QWidget* p) { FrmBackup(p).exec(); });
    FrmPrincipal::setFirstRunSequence([](FrmPrincipal& w) { FirstRun::run(&w); });
    Session::setExitHook([](const QString& folder) { FrmBackup::exitMaintenance(folder); });
}

} // namespace velmor::Screens
