#include "sales/salesscreens.h"

#include "sales/frmpresupuesto.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerSalesScreens() {
    // The estimate and work order, from the menu and the main window.
    add("frmpresupuesto", Opener(&FrmPresupuesto::open));
}

} // namespace velmor::Screens
