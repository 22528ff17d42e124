#pragma once

#include "core/view.h"

namespace velmor::PartViews {

// The views of the spare-parts inventory (producto), one function per view, with the view's
// parameters as arguments (bound by name, never put into the SQL). Text patterns are those
// of patternParams(): one blank (nothing), "X%" (begins with X), "X" (exactly X), "%%" (every
// text). A code parameter matches exactly; 0 matches nothing.

// The SELECT list and FROM clause of vrepuestos: every field of producto (alias t) with the
// type's name tipo, the short description's descrip, and marca, modelo, motor and año of the
// part's model, whose name comes a second time as modelo_b. A deleted type, description or
// model gives empty texts.
extern const QString select;

// vrepuestos: the parts whose code is ECOD or where one of cod_fisico (EFIS), tipo (ETIP),
// descrip (ECOR), venta (EVET), marca (EMAR), modelo (EMOD), motor (EMOT) or año (EAÑO)
// matches its pattern; by physical code.
struct Params {
    qint64 ecod = 0;
    QString efis, etip, ecor, evet, emar, emod, emot, eaño; // empty = one blank
};
Rows vrepuestos(QSqlDatabase db, const Params& p);

// vrepuestos in its query states: one part (empty for 0 or a deleted part) and every part.
Row part(QSqlDatabase db, qint64 code);
Rows allParts(QSqlDatabase db);
// The columns of the screen's search keys, in the chooser's order: C.FISICO, TIPO, CORTA,
// VENTA, MARCA, MODELO, MOTOR, AÑO.
extern const QStringList keyColumns;

// vexistencias: the stock figure of a live part as stored (actual, and existn: whether the
// part is left out of stock management); empty for a deleted part.
Row stock(QSqlDatabase db, qint64 code);

// vcolor: every colour (nombre, cod_co), by name.
Rows vcolor(QSqlDatabase db);
// vmodelo in the one-record state: marca, modelo, motor, año of a model (empty for 0 or a
// deleted model).
Row model(QSqlDatabase db, qint64 code);

} // namespace velmor::PartViews
