#include "invoicing/invoicingscreens.h"

#include "invoicing/frmcontrol.h"
#include "invoicing/frmfacturas.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerInvoicingScreens() {
    // The collections control and the register of issued invoices.
    add("frmcontrol", [](QWidget* p) { FrmControl(p).exec(); });
    add("frmfacturas", [](QWidget* p) { FrmFacturas(p).exec(); });
}

} // namespace velmor::Screens
