#include "catalogue/cataloguescreens.h"

#include "catalogue/frmcorta.h"
#include "catalogue/frmmanoobra.h"
#include "catalogue/frmpersonal.h"
#include "catalogue/frmproveedor.h"
#include "catalogue/frmtipo.h"
#include "catalogue/frmtipro.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerCatalogueScreens() {
    // Opened from the main window and the menus in their ordinary maintenance mode.
    add("frmtipo", [](QWidget* p) { FrmTipo(p).exec(); });
    add("frmcorta", [](QWidget* p) { FrmCorta(p).exec(); });
    add("frmtipro", [](QWidget* p) { FrmTipro(p).exec(); });
    add("frmproveedor", [](QWidget* p) { FrmProveedor(p).exec(); });
    add("frmmanoobra", [](QWidget* p) { FrmManoObra(p).exec(); });
    add("frmpersonal", [](QWidget* p) { FrmPersonal(p).exec(); });
}

} // namespace velmor::Screens
