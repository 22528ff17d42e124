/*
 * Fills the vehicle boxes from a row by column name and opens the two picker screens, whose chosen
 * code goes back to the caller.
 */
#include "sales/vehicleboxes.h"

#include "ui/screenregistry.h"

#include <QLineEdit>

namespace velmor {

void VehicleBoxes::showFields(const Row& vehicle) {
    // A column missing from the row gives an empty text, which is how an empty row clears the
    // boxes.
    for (const auto& [column, box] : boxes_)
        box->setText(vehicle.value(column).toString());
}

void VehicleBoxes::showPlate(const Row& vehicle) {
    // Keeps setText from emitting textChanged.
    plate_->blockSignals(true);
    plate_->setText(vehicle.value("matricula").toString());
    plate_->blockSignals(false);
}

qint64 VehicleBoxes::pickVehicle(QWidget* screen) {
    showFields({});
    return Screens::call("frmvehiculos", screen, {Screens::Mode::PickerWithoutNew});
}

qint64 VehicleBoxes::pickByCustomer(QWidget* screen) {
    return Screens::call("frmclientes", screen, {Screens::Mode::PickVehicle});
}

} // namespace velmor
