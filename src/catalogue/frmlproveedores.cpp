/*
 * Describes the supplier launcher to its ListingLauncher base and builds the print job for all
 * suppliers, ordered by name.
 */
#include "catalogue/frmlproveedores.h"

#include "catalogue/catalogueviews.h"

namespace velmor {

FrmLProveedores::FrmLProveedores(QWidget* parent) : ListingLauncher(parent, definition()) {}

ListingLauncher::Definition FrmLProveedores::definition() {
    Definition d;
    d.name = "frmlproveedores";
    d.heading = {"LISTADO DE PROVEEDORES"};
    d.oneTooltip = "Listado de Proveedor";
    d.oneCaption = {"PROVEEDOR"};
    d.allTooltip = "Listado de Proveedores";
    d.allCaption = {"PROVEEDORES"};
    // Must equal the name under which registerCatalogueScreens() adds the supplier form, or the
    // name will not lead to it.
    d.consultScreen = "frmproveedor";
    d.listing = &FrmLProveedores::listing;
    return d;
}

PrintJob FrmLProveedores::listing() {
    // vproveedor in the query state "all rows".
    const Rows rows = CatalogueViews::allSuppliers(Store::current().db());
    return listOf("lproveedores", "Listado de Proveedores", rows);
}

} // namespace velmor
