#pragma once

#include "core/store.h"
#include "core/view.h"

#include <QString>

namespace velmor {

// The views of the supplier invoice screen.
class SupplierInvoiceViews {
public:
    // vfacturap: the supplier invoices of the working year with their supplier's nombre, nif
    // and telefono1.
    enum class Key { Factura, Fecha, Nombre, Nif, Telefono };
    // The search of the list: FECHA dd/mm/yyyy; the other keys a prefix of the typed text,
    // exact and case-sensitive.
    static Rows search(QSqlDatabase db, qint64 year, Key key, const QString& text);
    // The invoice of that key in the working year (none in another year).
    static Rows one(QSqlDatabase db, qint64 year, qint64 code);
    // vfacturaped: the live supplier invoice that holds that purchase order through a live
    // link (the newest, should there be more), whatever its year; empty when none.
    static Row ofOrder(QSqlDatabase db, qint64 order);
};

} // namespace velmor
