#include "catalogue/cataloguescreens.h"

#include "catalogue/frmcorta.h"
#include "catalogue/frmlpersonal.h"
#include "catalogue/frmlproveedores.h"
#include "catalogue/frmlrepuestos.h"
#include "catalogue/frmmanoobra.h"
#include "catalogue/frmpersonal.h"
#include "catalogue/frmpintura.h"
#include "catalogue/frmproveedor.h"
#include "catalogue/frmrepuestos.h"
#include "catalogue/frmtipo.h"
#include "catalogue/frmtipro.h"
#include "ui/mastercall.h"

namespace velmor::Screens {

void registerCatalogueScreens() {
    // Opened from the main window and the menus in their ordinary maintenance mode.
    add("frmtipo", [](QWidget* p) { FrmTipo(p).exec(); });
    add("frmcorta", [](QWidget* p) { FrmCorta(p).exec(); });
    add("frmtipro", [](QWidget* p) { FrmTipro(p).exec(); });
    // Suppliers: also the supplier picker (with or without "Nuevo"), the new supplier of a
    // typed N.I.F. that vproveedorv did not find, and the consult screen of the listing.
    add("frmproveedor", Opener(&runMaster<FrmProveedor>), masterModes());
    // Parts: also the parts picker of the document screens and the consult screen of the
    // parts listing.
    add("frmrepuestos", Opener(&runMaster<FrmRepuestos>), masterModes());
    // Labour jobs and staff also serve the estimate and sales screens as pickers, and staff
    // the staff listing in consult mode.
    add("frmmanoobra", Opener(&runMaster<FrmManoObra>), masterModes());
    add("frmpersonal", Opener(&runMaster<FrmPersonal>), masterModes());
    // The paint chooser gives back the number of the panel chosen (its PaintJob).
    add("frmpintura", Opener(&FrmPintura::open), {Mode::Normal, Mode::Picker});
    // The listing launchers.
    add("frmlpersonal", [](QWidget* p) { FrmLPersonal(p).exec(); });
    add("frmlproveedores", [](QWidget* p) { FrmLProveedores(p).exec(); });
    add("frmlrepuestos", [](QWidget* p) { FrmLRepuestos(p).exec(); });
}

} // namespace velmor::Screens
