#pragma once

#include "core/store.h"

#include <QDate>

namespace velmor {

// "Facturar" of the sales screen: a pending delivery note becomes a customer invoice of its
// own in one step, and "Ver Factura" finds the invoice holding a note.
class NoteInvoicing {
public:
    // In ONE transaction: a new invoice (next key over every invoice, deleted ones included;
    // the number taken from the counter of the note's series) with the note's amounts, VAT,
    // observations, payment method, vehicle, customer and author, dated `today`, "PENDIENTE";
    // its active link; the note marked "COBRADO" with that number and date. A guarded change:
    // refused (notPendingText) unless the note is still a pending delivery note, not invoiced
    // and held by no invoice; a series with no counter is refused with the counter's message.
    struct Invoiced {
        qint64 code = 0;   // factura.cod_fac
        qint64 number = 0; // numfact
        QString serie;
    };
    static Invoiced invoice(QSqlDatabase db, qint64 note, const QDate& today);
    static const char* const notPendingText;

    // The key of the live invoice holding a note through an active link; 0 when none.
    static qint64 holding(QSqlDatabase db, qint64 note);
    // That invoice (cod_fac, numfact, serie, fecha); empty when none.
    static Row invoiceOf(QSqlDatabase db, qint64 note);
};

} // namespace velmor
