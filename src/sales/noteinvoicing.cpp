/*
 * Turns one pending delivery note into an invoice of its own and finds the invoice that holds a
 * note. The conversion reads the note, checks it, writes the invoice and its link row and marks
 * the note last, all ahead of a single commit, so an exception on the way leaves none of it
 * committed. The lookups go through SalesViews and write nothing.
 */
#include "sales/noteinvoicing.h"

#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/series.h"
#include "sales/salesviews.h"

namespace velmor {

const char* const NoteInvoicing::notPendingText =
    "El Albarán ya no está pendiente de facturar (se ha facturado en otro puesto): no se ha "
    "facturado nada";

NoteInvoicing::Invoiced NoteInvoicing::invoice(QSqlDatabase db, qint64 note, const QDate& today) {
    using N = SalesCols;
    using F = InvoiceCols;
    using L = InvoiceNoteCols;
    WriteTxn txn(db);
    // Read after the transaction is opened, so the test below judges the note as stored now and
    // not a copy held by a screen.
    const Row n = SalesViews::note(db, note);
    // An unknown key gives an empty row and is refused too. Tickets are kept out twice: by a
    // ticket number other than 0 and by the counter vehicle 1.
    if (n.isEmpty() || n.value(N::tiket).toLongLong() != 0 ||
        n.value(N::codveh).toLongLong() == 1 || n.value(N::estado) != "PENDIENTE" ||
        n.value(N::codfact).toLongLong() != 0 || holding(db, note) != 0)
        throw StoreError(notPendingText);
    Invoiced out;
    out.serie = n.value(N::serie).toString().trimmed();
    out.number = Series::take(db, Series::Kind::Invoice, out.serie);
    out.code = nextCode(db, "factura", F::cod_fac);
    insertRow(db, "factura",
              {{F::cod_fac, out.code},
               {F::numfact, out.number},
               {F::serie, out.serie},
               {F::fecha, fmt::isoDate(today)},
               {F::observ, n.value(N::observ)},
               {F::subtotal, n.value(N::subtotal)},
               {F::descuento_a, n.value(N::descn)},
               {F::base, n.value(N::base)},
               {F::iv, n.value(N::iv)},
               {F::iva, n.value(N::iva)},
               {F::total, n.value(N::total)},
               {F::fpago, n.value(N::fpago)},
               {F::estado, "PENDIENTE"},
               {F::codveh, n.value(N::codveh)},
               {F::codcli, n.value(N::codcli)},
               {F::codusu, n.value(N::codusu)}});
    Row link{{L::codalb, n.value(N::cod_alb)}, {L::albaran, n.value(N::albaran)},
             {L::fecha, n.value(N::fecha)},    {L::subtotal, n.value(N::subtotal)},
             {L::des, n.value(N::descn)},      {L::base, n.value(N::base)},
             {L::iva, n.value(N::iva)},        {L::total, n.value(N::total)},
             {L::codcli, n.value(N::codcli)},  {L::codveh, n.value(N::codveh)}};
    link.insert(L::codfa, out.code);
    link.insert(L::borrar, 1);
    insertRow(db, "facturaa", link);
    // The marking must touch exactly one row. With any other count the throw skips the commit, and
    // the number taken, the invoice and the link are dropped with it.
    const int marked = SalesViews::markInvoiced(db, note, out.number, today);
    if (marked != 1) throw StoreError(notPendingText);
    txn.commit();
    return out;
}

qint64 NoteInvoicing::holding(QSqlDatabase db, qint64 note) {
    return SalesViews::holdingInvoice(db, note);
}

Row NoteInvoicing::invoiceOf(QSqlDatabase db, qint64 note) {
    const qint64 code = holding(db, note);
    if (code == 0) return {};
    return SalesViews::invoice(db, code);
}

} // namespace velmor
