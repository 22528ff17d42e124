/*
 * Describes the staff launcher to its ListingLauncher base and builds the print job for the
 * complete staff list.
 */
#include "catalogue/frmlpersonal.h"

#include "catalogue/catalogueviews.h"

namespace velmor {

// definition() has to be static, since it is called before the base object exists.
FrmLPersonal::FrmLPersonal(QWidget* parent) : ListingLauncher(parent, definition()) {}

ListingLauncher::Definition FrmLPersonal::definition() {
    Definition d;
    d.name = "frmlpersonal";
    d.heading = {"LISTADO DE PERSONAL"};
    d.oneTooltip = "Listado de Empleado";
    d.oneCaption = {"EMPLEADO"};
    d.allTooltip = "Listado de Personal";
    d.allCaption = {"PERSONAL"};
    d.consultScreen = "frmpersonal";
    d.listing = &FrmLPersonal::listing;
    return d;
}

// Code 0 matches nobody, so the "%%" patterns bring the rows.
PrintJob FrmLPersonal::listing() {
    // vpersonal in the query state "all rows".
    const Rows rows = CatalogueViews::vpersonal(Store::current().db(), 0, "%%", "%%", "%%");
    return listOf("lpersonal", "Listado de Personal", rows);
}

} // namespace velmor
