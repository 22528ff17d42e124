#pragma once

#include "core/view.h"

#include <QStringList>

namespace velmor::VehicleViews {

// The vehicles joined with their make and model (marca, modelo, motor, año). The base table
// has the alias t, the model m; the vehicle screen adds its own WHERE.
extern const QString vehiculoSelect;

// vvehiculo in the one-record state: :VCOD, the vehicle code.
extern const View vvehiculo;

// vvehiculop: one vehicle with its owner and its model, as the sales screens read it.
// :VPCOD (the vehicle code, with :VPMAT one blank) or :VPMAT (the whole plate, exact, with
// :VPCOD 0); 0 and one blank give no row. The owner's code comes as cod_cliente_a and the
// first photo as imagen_a.
extern const View vvehiculop;
Row vehiculop(QSqlDatabase db, qint64 code);
Rows vehiculopByPlate(QSqlDatabase db, const QString& plate);

// vclientev: the customers whose DNI is :CNIF exactly (first the lowest code).
extern const View vclientev;
// vsegurov: the insurance companies whose CIF is :SNIF exactly (first the lowest code).
extern const View vsegurov;
// The first customer or insurance company with that DNI / CIF, 0 when none; a blank key
// finds none.
qint64 customerByDni(QSqlDatabase db, const QString& dni);
qint64 insurerByCif(QSqlDatabase db, const QString& cif);

// The equipment flags of a vehicle: column and caption, in the order the vehicle screen shows
// them and its card prints them.
const QList<QPair<QString, QString>>& equipment();
// The names of one of the vehicle's lists in the settings database (Tablas Libres): tipo,
// puertas, combustion, combustible, direccion, transmision or estadov, in the order the list
// was written; empty for any other name.
QStringList listNames(QSqlDatabase libres, const QString& list);

// vvehiculol: every live vehicle by plate, with the make and model, the owner's name
// (propietario) and the insurer's (seguro), blank where the linked record was deleted.
Rows listing(QSqlDatabase db);

// The part and labour lines of the sales documents of one vehicle (:MRVEH / :MAVEH), in the
// order of their date, document and line.
extern const View vrepuestoaVehiculo;
extern const View vmanoobraaVehiculo;
// valbaranh: the numbers of one of those sales documents (albaran, tiket) by its code;
// empty when none.
Row document(QSqlDatabase db, qint64 code);

} // namespace velmor::VehicleViews
