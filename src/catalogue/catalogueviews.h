#pragma once

#include "core/view.h"

#include <QStringList>

namespace velmor::CatalogueViews {

// The views of part types, short descriptions, supplier types, suppliers, labour types
// and staff, one function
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

// The SELECT list and FROM clause of vproveedor: every column of proveedor (alias t) with the
// name of its type (tipo, from tipoprov alias tp; empty when the type was deleted).
extern const QString supplierSelect;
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

// vpersonal: the staff by name. PSCOD is the code; PSNOM, PSDNI and PSTEL patterns on
// nombre, dni and telefono. A row is returned when it matches any of them.
Rows vpersonal(QSqlDatabase db, qint64 pscod, const QString& psnom, const QString& psdni,
               const QString& pstel);
// vpersonal in the one-record state: one employee (empty for 0 or a deleted one).
Row employee(QSqlDatabase db, qint64 code);

} // namespace velmor::CatalogueViews
