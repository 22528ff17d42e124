#pragma once

#include "core/view.h"

namespace velmor::InsurerViews {

// The master views of insurance companies and assessors in their four query states: the code
// parameter matches exactly; each text pattern is one blank (matches nothing), a text
// followed by "%" (the texts that begin with it) or "%%" (every text).
//
// vseguro: :SCOD on cod_comp; :SNOM, :SCIF, :STEL on nombre, cif, telefono1.
extern const View vseguro;
// vperito: :PCOD on cod_perito; :PNOM, :PDNI, :PTEL on nombre, dni, telefono.
extern const View vperito;
// vperitov: the assessors whose DNI is :XCIF exactly, first the lowest code.
extern const View vperitov;

// The parameters of a master view in one query state.
//   masterParams("SCOD", 0, {{"SNOM", "%%"}, {"SCIF", "%%"}, {"STEL", "%%"}})
QVariantMap masterParams(const QString& codeName, qint64 code,
                         const QList<QPair<QString, QString>>& patterns);

// The "all rows" state of vseguro and vperito, as the listings read them.
Rows allInsurers(QSqlDatabase db);
Rows allAssessors(QSqlDatabase db);
// One record by its code (the "one record" state); empty for 0 or a deleted record.
Row insurer(QSqlDatabase db, qint64 code);
Row assessor(QSqlDatabase db, qint64 code);
// The first assessor with that DNI, 0 when none; a blank DNI finds none.
qint64 assessorByDni(QSqlDatabase db, const QString& dni);

} // namespace velmor::InsurerViews
