#include "ui/screenregistry.h"

#include "records/recordsscreens.h"
#include "shell/shellscreens.h"

namespace velmor::Screens {

void registerAll() {
    registerShellScreens();
    registerRecordsScreens();
}

} // namespace velmor::Screens
