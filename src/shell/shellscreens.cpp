#include "shell/shellscreens.h"

#include "ui/screenregistry.h"
#include "shell/frmbancos.h"
#include "shell/frmfpago.h"
#include "shell/frmprincipal.h"

namespace velmor::Screens {

void registerShellScreens() {
    // The main window, its chooser and its small tools.
    FrmPrincipal::registerScreens();
    add("frmbancos", [](QWidget* p) { FrmBancos(p).exec(); });
    add("frmfpago", [](QWidget* p) { FrmFpago(p).exec(); });
}

} // namespace velmor::Screens
