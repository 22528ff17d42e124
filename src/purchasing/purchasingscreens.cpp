#include "purchasing/purchasingscreens.h"

#include "purchasing/frmpedido.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerPurchasingScreens() {
    // The purchase order, from the menu, the main window and the lists of delivery notes.
    add("frmpedido", Opener(&FrmPedido::open));
}

} // namespace velmor::Screens
