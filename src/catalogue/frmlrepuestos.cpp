/*
 * Describes the parts launcher to its ListingLauncher base and builds the print job for all parts.
 * Unlike the staff and supplier listings, it first adds two display texts, pvp and existencia, to
 * each row.
 */
#include "catalogue/frmlrepuestos.h"

#include "catalogue/partviews.h"
#include "core/document/partprices.h"
#include "core/format.h"

namespace velmor {

FrmLRepuestos::FrmLRepuestos(QWidget* parent) : ListingLauncher(parent, definition()) {}

ListingLauncher::Definition FrmLRepuestos::definition() {
    Definition d;
    d.name = "frmlrepuestos";
    d.heading = {"LISTADO DE REPUESTOS", "DE INVENTARIO"};
    d.oneTooltip = "Listado de Repuesto de Inventario";
    d.oneCaption = {"REPUESTO DE", "INVENTARIO"};
    d.allTooltip = "Listado de Repuestos de Inventario";
    d.allCaption = {"REPUESTOS DE", "INVENTARIO"};
    d.consultScreen = "frmrepuestos";
    d.listing = &FrmLRepuestos::listing;
    return d;
}

PrintJob FrmLRepuestos::listing() {
    // vrepuestos in the query state "all rows".
    Rows rows = PartViews::allParts(Store::current().db());
    for (Row& r : rows) {
        // A part without a label price gets an empty text, not a zero amount.
        const auto price = PartPrices::fromRow(r).labelPrice();
        r["pvp"] = price ? fmt::money(*price) : QString();
        // A non-zero existn replaces the stock figure with "S/G"; with existn 0 and actual 12 the
        // row shows "12".
        r["existencia"] =
            r.value("existn").toInt() != 0 ? QStringLiteral("S/G") : r.value("actual").toString();
    }
    return listOf("lrepuestos", "Listado de Repuestos de Inventario", rows);
}

} // namespace velmor
