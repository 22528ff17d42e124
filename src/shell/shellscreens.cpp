#include "shell/shellscreens.h"

#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerShellScreens() {
}

} // namespace velmor::Screens
