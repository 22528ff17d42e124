#pragma once

#include "core/view.h"

#include <QList>
#include <QStringList>

namespace velmor::MasterViews {

// The reads of master records that the screens of several subsystems make, each defined once
// here (the record screens' own searches stay with their subsystem).

// vusuarios: a user as the author of a document (cod_dep, nombre as stored, tipo = the user
// type's name); empty for 0 or a deleted user.
Row user(QSqlDatabase db, qint64 code);
// vrepuesto: a product of the inventory with its type's name (tipo_nombre), its short
// description (corta) and its model (marca, modelo, motor, año); empty when none.
Row product(QSqlDatabase db, qint64 code);
// vproveedorv: the codes of the suppliers whose NIF is exactly that one (trimmed), lowest
// first; an empty NIF names no supplier.
QList<qint64> suppliersByNif(QSqlDatabase db, const QString& nif);
// vclientec: the customer chosen as a list filter (cod_cliente, dni, nombre, apellido1,
// apellido2, telefono); empty for 0 or a deleted customer.
Row listCustomer(QSqlDatabase db, qint64 code);
// vproveedorc: the supplier chosen as a list filter (co_proveedor, nif, nombre); empty for 0 or
// a deleted supplier.
Row listSupplier(QSqlDatabase db, qint64 code);
// vclientei: the customer of that code as stored, deleted or not; empty when none.
Row customerAsStored(QSqlDatabase db, qint64 code);
// vcolor: every colour (nombre, cod_co), by name, for the colour choosers.
Rows colours(QSqlDatabase db);
// vcolores: the name of a live colour; empty for none.
QString colourName(QSqlDatabase db, qint64 code);
// vbanco: a bank (every column of banco); empty for 0 or a deleted bank.
Row bank(QSqlDatabase db, qint64 code);
// vpago: every payment method's name, by name.
QStringList paymentMethods(QSqlDatabase db);
// vprovincias: the province of a postal code's first two characters; blank for fewer
// characters or a prefix that names no province.
QString province(QSqlDatabase db, const QString& postalCode);
// vpais: the country list, "ESPAÑA" first, then by name.
QStringList countries(QSqlDatabase db);

} // namespace velmor::MasterViews
