#pragma once

#include "core/store.h"

#include <QString>

namespace velmor {

// The views of the customer invoice screen.
class InvoiceViews {
public:
    // vfactura: the invoices dated in the working year `year`, each with its customer's
    // nombre, dni and telefono, in the order of series and number.
    enum class Key { Factura, Fecha, Nombre, Dni, Telefono };
    // The search of the list: FACTURA reads the text as a number (the invoices of that number
    // in every series; anything else is 0 and finds nothing), FECHA a dd/mm/yyyy date, the
    // others a prefix of the customer's field, exact and case-sensitive.
    static Rows search(QSqlDatabase db, qint64 year, Key key, const QString& text);
    // The list restricted to one invoice of the year.
    static Rows one(QSqlDatabase db, qint64 year, qint64 code);
    // The key of the invoice of that number and series in the year; 0 when none.
    static qint64 byNumber(QSqlDatabase db, qint64 year, const QString& serie, qint64 number);

    // vclientef: the customer of a code (nombre, apellido1, apellido2, dni, telefono, fax,
    // fpago, serie); empty when none.
    static Row customer(QSqlDatabase db, qint64 code);
    // vclientefd: the first customer of exactly that DNI; 0 when none.
    static qint64 customerByDni(QSqlDatabase db, const QString& dni);
};

} // namespace velmor
