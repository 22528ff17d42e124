#pragma once

#include "core/store.h"

#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;
class QWidget;

namespace velmor {

// The vehicle of a sales document on the estimate and sales-order screens: the typed plate
// box, the shown boxes of the vehicle's and its owner's columns, and the two pickers that
// choose a vehicle ("Asistente de Vehículos", "Asistente de Clientes").
class VehicleBoxes {
public:
    VehicleBoxes() = default;
    explicit VehicleBoxes(QLineEdit* plate) : plate_(plate) {}

    // Shown boxes, each of a column of the vehicle's row.
    void add(const QList<QPair<QString, QLineEdit*>>& boxes) { boxes_ += boxes; }
    // The row in the shown boxes (empty: the boxes emptied).
    void showFields(const Row& vehicle);
    // The row's plate in the plate box, as no typing.
    void showPlate(const Row& vehicle);
    // Both.
    void show(const Row& vehicle) {
        showPlate(vehicle);
        showFields(vehicle);
    }
    // "Asistente de Vehículos": the shown boxes emptied, then the vehicles' screen as a picker
    // without "Nuevo"; the vehicle chosen, or 0.
    qint64 pickVehicle(QWidget* screen);
    // "Asistente de Clientes": a vehicle chosen through its owner, or 0.
    static qint64 pickByCustomer(QWidget* screen);

private:
    QLineEdit* plate_ = nullptr;
    QList<QPair<QString, QLineEdit*>> boxes_;
};

} // namespace velmor
