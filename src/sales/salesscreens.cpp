#include "sales/salesscreens.h"

#include "sales/frmcontrola.h"
#include "sales/frmiventa.h"
#include "sales/frmpresupuesto.h"
#include "sales/frmtickets.h"
#include "sales/frmventa.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerSalesScreens() {
    // The estimate and work order, from the menu and the main window.
    add("frmpresupuesto", Opener(&FrmPresupuesto::open), {Mode::Normal, Mode::ShowOne});
    // Tickets and delivery notes, from the menu, the main window and the lists that show one
    // document (ShowOne, with "CALBA" or "CONTG" as the caller's flag in the key).
    add("frmventa", Opener(&FrmVenta::open), {Mode::Normal, Mode::ShowOne});
    // The control lists of sales and the sales chooser.
    add("frmcontrola", [](QWidget* p) { FrmControla(p).exec(); });
    add("frmtickets", [](QWidget* p) { FrmTickets(p).exec(); });
    add("frmiventa", [](QWidget* p) { FrmIVenta(p).exec(); });
}

} // namespace velmor::Screens
