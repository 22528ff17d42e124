#include "sales/salesscreens.h"

#include "sales/frmpresupuesto.h"
#include "sales/frmventa.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerSalesScreens() {
    // The estimate and work order, from the menu and the main window.
    add("frmpresupuesto", Opener(&FrmPresupuesto::open));
    // Tickets and delivery notes, from the menu, the main window and the lists that show one
    // document (ShowOne, with "CALBA" or "CONTG" as the caller's flag in the key).
    add("frmventa", Opener(&FrmVenta::open));
}

} // namespace velmor::Screens
