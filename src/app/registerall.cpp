#include "ui/screenregistry.h"

#include "catalogue/cataloguescreens.h"
#include "records/recordsscreens.h"
#include "shell/shellscreens.h"

namespace velmor::Screens {

void registerAll() {
    registerShellScreens();
    registerRecordsScreens();
    registerCatalogueScreens();
}

} // namespace velmor::Screens
