#pragma once

#include "core/document/invoicenotes.h"
#include "core/store.h"
#include "core/view.h"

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
    static Query searchQuery(qint64 year, Key key, const QString& text);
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

    // The reads and writes of the invoice's rules, its control list and its prints.

    // vcontrolf: the control list of the issued invoices, with their customer.
    static const View& controlList();
    // valbfac: the customer's delivery notes that may be invoiced (pending, not a ticket, held
    // by no live link), in the order of date and number, as the search finds them.
    static Rows candidates(QSqlDatabase db, qint64 customer, const InvoiceNotes::Search& s);
    // The statements of the invoice's notes (facturaa over albaran).
    static const InvoiceNoteViews& noteLinks();

    // vfacturai: the live invoice of a code; empty when none.
    static Row invoice(QSqlDatabase db, qint64 code);
    // vfacalbi: the live, active links of an invoice, in the order written; firstLink() the
    // first of them (empty when none).
    static Rows links(QSqlDatabase db, qint64 code);
    static Row firstLink(QSqlDatabase db, qint64 code);
    // vvehiculof: the live vehicle of a code with its model's marca, modelo and motor.
    static Row vehicle(QSqlDatabase db, qint64 code);
    // vpagosf: the live collection of a code (pago.codpag); empty when none.
    static Row collection(QSqlDatabase db, qint64 payment);
    // vrepuestoai, vmanoobraai: the live part and labour lines of a delivery note, in the
    // order written.
    static Rows noteParts(QSqlDatabase db, qint64 note);
    static Rows noteLabour(QSqlDatabase db, qint64 note);
};

} // namespace velmor
