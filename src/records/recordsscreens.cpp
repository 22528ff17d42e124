#include "records/recordsscreens.h"

#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerRecordsScreens() {
}

} // namespace velmor::Screens
