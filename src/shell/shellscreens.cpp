#include "shell/shellscreens.h"

#include "ui/screenregistry.h"
#include "shell/frmbancos.h"
#include "shell/frmfpago.h"

namespace velmor::Screens {

void registerShellScreens() {
    add("frmbancos", [](QWidget* p) { FrmBancos(p).exec(); });
    add("frmfpago", [](QWidget* p) { FrmFpago(p).exec(); });
}

} // namespace velmor::Screens
