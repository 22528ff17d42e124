/*
 * Describes the vehicle launcher and builds its listing, adding a date and a formatted mileage to
 * the rows read from VehicleViews.
 */
#include "records/frmlvehiculos.h"

#include "core/decimal.h"
#include "core/format.h"
#include "records/vehicleviews.h"

#include <QDate>

namespace velmor {

FrmLVehiculos::FrmLVehiculos(QWidget* parent) : ListingLauncher(parent, definition()) {}

ListingLauncher::Definition FrmLVehiculos::definition() {
    Definition d;
    d.name = "frmlvehiculos";
    d.heading = {"LISTADO DE VEHICULOS"};
    d.oneTooltip = "Listado de Vehículo";
    d.oneCaption = {"VEHICULO"};
    d.allTooltip = "Listado de Vehículos";
    d.allCaption = {"VEHICULOS"};
    d.consultScreen = "frmvehiculos";
    d.listing = &FrmLVehiculos::listing;
    return d;
}

PrintJob FrmLVehiculos::listing() {
    Rows rows = VehicleViews::listing(Store::current().db());
    // itv and km are added beside the stored columns. A blank or malformed f_caducidad gives an
    // invalid QDate, not an error.
    for (Row& r : rows) {
        // Dates print as dates, the odometer with its thousands.
        r["itv"] = QDate::fromString(r.value("f_caducidad").toString(), Qt::ISODate);
        // Scale 0: the stored number is whole kilometres, with no implied decimals.
        r["km"] = fmt::number(Decimal::fromStored(r.value("kilometraje").toLongLong(), 0), 0);
    }
    return listOf("lvehiculos", "Listado de Vehículos", rows);
}

} // namespace velmor
