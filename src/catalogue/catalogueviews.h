#pragma once

#include "core/view.h"

#include <QStringList>

namespace velmor::CatalogueViews {

// The views of part types, short descriptions, supplier types, suppliers, labour jobs and
// staff, one function
// per view, with the view's parameters as arguments (bound by name, never put into the SQL).
// Text patterns are those of patternParams(): one blank (nothing), "X%" (begins with X),
// "X" (exactly X), "%%" (every text). A code parameter matches exactly; 0 matches nothing.

// vtipot: every part type (tipo, ctipop), for the type drop-downs.
Rows vtipot(QSqlDatabase db);
// vcortac: the short descriptions (descrip, num) of the part type ACO.
Rows vcortac(QSqlDatabase db, qint64 aco);
// vcorta: the short descriptions whose num is ACOD or whose descrip matches ANOM.
Rows vcorta(QSqlDatabase db, qint64 acod, const QString& anom);
// vtippro: every supplier type (tipo, cod_tippro), for the supplier's type drop-down.
Rows vtippro(QSqlDatabase db);

// vproveedor: the suppliers, each with the name of its type (tipo; empty when the type was
// deleted), by name. PRCOD is the code; PRNOM, PRTIP, PRNIF and PRTEL patterns on nombre,
// tipo, nif and telefono1. A row is returned when it matches any of them.
Rows vproveedor(QSqlDatabase db, qint64 prcod, const QString& prnom, const QString& prtip,
                const QString& prnif, const QString& prtel);
// vproveedor in its query states: one supplier (empty for 0 or a deleted one), every
// supplier.
Row supplier(QSqlDatabase db, qint64 code);
Rows allSuppliers(QSqlDatabase db);

// vproveedorv: the codes of the suppliers whose nif is exactly PRNI (empty: none has it).
QList<qint64> vproveedorv(QSqlDatabase db, const QString& prni);

// vtipomo: the labour type names of the free table tipomo (settings database), as shipped.
QStringList vtipomo(QSqlDatabase libres);

// vmanoobra: the labour jobs by type and description. ACOD is the code; ATIP and ADES
// patterns on tipo and descripcio. A row is returned when it matches any of them.
Rows vmanoobra(QSqlDatabase db, qint64 acod, const QString& atip, const QString& ades);
// vmanoobra in its query states: one job (empty for 0 or a deleted one) and the prefix
// search of one key (0 TIPO, 1 DESCRIPCION).
Row labourJob(QSqlDatabase db, qint64 code);
Rows searchLabourJobs(QSqlDatabase db, int key, const QString& text);

// vpersonal: the staff by name. PSCOD is the code; PSNOM, PSDNI and PSTEL patterns on
// nombre, dni and telefono. A row is returned when it matches any of them.
Rows vpersonal(QSqlDatabase db, qint64 pscod, const QString& psnom, const QString& psdni,
               const QString& pstel);
// vpersonal in its query states: one employee (empty for 0 or a deleted one), every
// employee, and the prefix search of one key (0 NOMBRE, 1 DNI, 2 TELEFONO).
Row employee(QSqlDatabase db, qint64 code);
Rows allStaff(QSqlDatabase db);
Rows searchStaff(QSqlDatabase db, int key, const QString& text);

// vpais: the country names, "ESPAÑA" first.
QStringList vpais(QSqlDatabase db);

} // namespace velmor::CatalogueViews
