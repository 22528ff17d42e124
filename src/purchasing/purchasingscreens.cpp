#include "purchasing/purchasingscreens.h"

#include "purchasing/frmpedido.h"
#include "purchasing/frmperdidas.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerPurchasingScreens() {
    // The purchase order, from the menu, the main window and the lists of delivery notes.
    add("frmpedido", Opener(&FrmPedido::open));
    // The expenses of a period, from the menu and the main window.
    add("frmperdidas", &FrmPerdidas::open);
}

} // namespace velmor::Screens
