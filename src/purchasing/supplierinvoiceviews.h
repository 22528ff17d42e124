#pragma once

#include "core/document/invoicenotes.h"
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
    static Query searchQuery(qint64 year, Key key, const QString& text);
    static Rows search(QSqlDatabase db, qint64 year, Key key, const QString& text);
    // The invoice of that key in the working year (none in another year).
    static Rows one(QSqlDatabase db, qint64 year, qint64 code);
    // vfacturaped: the live supplier invoice that holds that purchase order through a live
    // link (the newest, should there be more), whatever its year; empty when none.
    static Row ofOrder(QSqlDatabase db, qint64 order);

    // The reads and writes of the invoice's rules, its control list and its prints.

    // vcontrolfp: the control list of the received invoices, with their supplier.
    static const View& controlList();
    // valbfacp: the supplier's delivery notes (orders with a note number) not invoiced and
    // held by no live link, in the order of date, number and order, as the search finds them.
    static Rows candidates(QSqlDatabase db, qint64 supplier, const InvoiceNotes::Search& s);
    // The statements of the invoice's notes (facturaap over pedido).
    static const InvoiceNoteViews& noteLinks();

    // vfacturaip: the live invoice of a code; empty when none.
    static Row invoice(QSqlDatabase db, qint64 code);
    // vfacalbp: its live, active links by date, note number and link.
    static Rows links(QSqlDatabase db, qint64 code);
    // vpagofap: its live, active payments by date and payment.
    static Rows payments(QSqlDatabase db, qint64 code);
};

} // namespace velmor
