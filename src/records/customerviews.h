#pragma once

#include "core/view.h"

#include <QStringList>

namespace velmor::CustomerViews {

// The views of customers, makes and models, colours and customer types, one function per
// view, with the view's parameters as arguments (bound by name, never put into the SQL).
//
// A text pattern of these views is one of: one blank " " (matches nothing), "X%" (the texts
// that begin with X, exact and case-sensitive), "X" (exactly X) or "%%" (every text). A code
// parameter matches exactly; 0 matches nothing.

// vcliente: the customers, first by name. CCOD and CCODI are codes; CNOM, CDNI and CTEL
// patterns on nombre, dni and telefono. A row is returned when it matches any of them.
Rows vcliente(QSqlDatabase db, qint64 ccod, qint64 ccodi, const QString& cnom, const QString& cdni,
              const QString& ctel);
// vcliente in its query states: one customer (empty for 0 or a deleted one), every customer.
Row customer(QSqlDatabase db, qint64 code);
Rows allCustomers(QSqlDatabase db);

// vclientec: the customer chosen as a list filter, by CCTCOD (0 = none): cod_cliente, dni,
// nombre, apellido1, apellido2, telefono.
Row vclientec(QSqlDatabase db, qint64 cctcod);

// vvehiculoc: the vehicles whose owner is VCCOD, each with its make and model: matricula,
// marca, modelo, motor, año and cod_vehiculo, by plate. A deleted model leaves the vehicle
// listed without make and model.
Rows vvehiculoc(QSqlDatabase db, qint64 vccod);

// vtipclit: every customer type (nombre, codtipcli), for the type drop-down.
Rows vtipclit(QSqlDatabase db);
// vtipocli: the customer type TCCOD (nombre, codtipcli); empty when there is none.
Row vtipocli(QSqlDatabase db, qint64 tccod);

// vmodelo: the makes and models, by make, model, engine and year. MCOD is the code; MMAR,
// MMOD, MMOT and MAÑO patterns on marca, modelo, motor and año.
Rows vmodelo(QSqlDatabase db, qint64 mcod, const QString& mmar, const QString& mmod,
             const QString& mmot, const QString& maño);
// vmodelo in the one-record state (empty for 0 or a deleted model).
Row model(QSqlDatabase db, qint64 code);

// vcolor: every colour (nombre, cod_co), for the colour choosers.
Rows vcolor(QSqlDatabase db);

// The bound parameters :<name> and :<name>_end of a text pattern (see above) for a
// condition "col >= :<name> AND col < :<name>_end"; one blank binds NULL, which matches
// nothing.
QVariantMap patternParams(const QString& name, const QString& pattern);

} // namespace velmor::CustomerViews
