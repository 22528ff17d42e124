#include "shell/shellscreens.h"

#include "ui/screenregistry.h"
#include "shell/frmbancos.h"
#include "shell/frmfpago.h"
#include "shell/frmimpresoras.h"
#include "shell/frmprincipal.h"
#include "shell/frmseries.h"
#include "shell/frmtaller.h"

namespace velmor::Screens {

void registerShellScreens() {
    // The main window, its chooser and its small tools.
    FrmPrincipal::registerScreens();
    add("frmbancos", [](QWidget* p) { FrmBancos(p).exec(); });
    add("frmfpago", [](QWidget* p) { FrmFpago(p).exec(); });
    add("frmtaller", &FrmTaller::open);
    add("frmimpresoras", &FrmImpresoras::open);
    add("frmseries", &FrmSeries::open);
}

} // namespace velmor::Screens
