#include "invoicing/invoicingscreens.h"

#include "invoicing/frmcontrol.h"
#include "invoicing/frmfacturar.h"
#include "invoicing/frmfacturas.h"
#include "invoicing/frmganancias.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerInvoicingScreens() {
    // The collections control and the register of issued invoices.
    add("frmcontrol", [](QWidget* p) { FrmControl(p).exec(); });
    add("frmfacturas", [](QWidget* p) { FrmFacturas(p).exec(); });
    // The profit of a period, from the menu and the main window.
    add("frmganancias", [](QWidget* p) { FrmGanancias(p).exec(); });
    // The customer invoice, from the menu, the main window, the sales screen's "Ver Factura"
    // and the lists that show one invoice (ShowOne).
    add("frmfacturar", Opener(&FrmFacturar::open), {Mode::Normal, Mode::ShowOne});
}

} // namespace velmor::Screens
