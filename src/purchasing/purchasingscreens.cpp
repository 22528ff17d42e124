#include "purchasing/purchasingscreens.h"

#include "purchasing/frmcontrolap.h"
#include "purchasing/frmcontrolp.h"
#include "purchasing/frmfacturarp.h"
#include "purchasing/frmfacturasp.h"
#include "purchasing/frmicompra.h"
#include "purchasing/frmpedido.h"
#include "purchasing/frmperdidas.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerPurchasingScreens() {
    // The purchase order, from the menu, the main window and the lists of delivery notes.
    add("frmpedido", Opener(&FrmPedido::open),
        {Mode::Normal, Mode::ShowOne, Mode::ShowOneToChange});
    // The expenses of a period, from the menu and the main window.
    add("frmperdidas", [](QWidget* p) { FrmPerdidas(p).exec(); });
    // The control lists of purchases and the purchases chooser.
    add("frmcontrolp", [](QWidget* p) { FrmControlp(p).exec(); });
    add("frmfacturasp", [](QWidget* p) { FrmFacturasp(p).exec(); });
    add("frmcontrolap", [](QWidget* p) { FrmControlap(p).exec(); });
    add("frmicompra", [](QWidget* p) { FrmICompra(p).exec(); });
    // The supplier invoice, from the menu, the main window, the order's "Ver Factura" and
    // the lists of payments and received invoices.
    add("frmfacturarp", Opener(&FrmFacturarp::open), {Mode::Normal, Mode::ShowOne});
}

} // namespace velmor::Screens
