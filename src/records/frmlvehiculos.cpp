#include "records/frmlvehiculos.h"

#include "core/decimal.h"
#include "core/format.h"
#include "core/view.h"

#include <QDate>

namespace velmor {

namespace {
// vvehiculo in the query state "all rows", with the make and model, the owner and the
// insurer of each vehicle (blank where the linked record was deleted).
const View vvehiculoTodos{
    "vvehiculol",
    "SELECT t.cod_vehiculo, t.matricula, t.serial, t.estado, t.kilometraje, t.f_caducidad,"
    " m.marca, m.modelo, m.motor, m.año,"
    " trim(c.nombre || ' ' || c.apellido1 || ' ' || c.apellido2) AS propietario,"
    " s.nombre AS seguro"
    " FROM vehiculo t"
    " LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0"
    " LEFT JOIN cliente c ON c.cod_cliente = t.cod_cliente AND c.deleted = 0"
    " LEFT JOIN seguros s ON s.cod_comp = t.cod_seguro AND s.deleted = 0"
    " WHERE t.deleted = 0 ORDER BY t.matricula, t.cod_vehiculo"};
} // namespace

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
    Rows rows = vvehiculoTodos.rows(Store::current().db());
    for (Row& r : rows) {
        // Dates print as dates, the odometer with its thousands.
        r["itv"] = QDate::fromString(r.value("f_caducidad").toString(), Qt::ISODate);
        r["km"] = fmt::number(Decimal::fromStored(r.value("kilometraje").toLongLong(), 0), 0);
    }
    return listOf("lvehiculos", "Listado de Vehículos", rows);
}

} // namespace velmor
