/*
 * Describes the assessor launcher, its texts and its consult screen, and builds the listing of all
 * assessors from InsurerViews.
 */
#include "records/frmlperitos.h"

#include "records/insurerviews.h"

namespace velmor {

// definition is static, so it can be called before the base is constructed.
FrmLPeritos::FrmLPeritos(QWidget* parent) : ListingLauncher(parent, definition()) {}

ListingLauncher::Definition FrmLPeritos::definition() {
    Definition d;
    d.name = "frmlperitos";
    d.heading = {"LISTADO DE PERITOS"};
    d.oneTooltip = "Listado de Perito";
    d.oneCaption = {"PERITO"};
    d.allTooltip = "Listado de Peritos";
    d.allCaption = {"PERITOS"};
    d.consultScreen = "frmperito";
    d.listing = &FrmLPeritos::listing;
    return d;
}

PrintJob FrmLPeritos::listing() {
    const Rows all = InsurerViews::allAssessors(Store::current().db());
    return listOf("lperitos", "Listado de Peritos", all);
}

} // namespace velmor
