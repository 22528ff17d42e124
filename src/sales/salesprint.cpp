/*
 * Prepares the print jobs of delivery notes and tickets from a document and its scratch rows. Both
 * jobs share the header values and the split of the lines, then add what their own layout reads:
 * vehicle, owner and account for a note, author and seasonal flags for a ticket. The rows passed
 * in must belong to the same document, since its active part lines decide where the split falls.
 */
#include "sales/salesprint.h"

#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "sales/estimateviews.h"
#include "sales/salesdocument.h"
#include "ui/documentprint.h"

namespace velmor {

namespace {

using H = SalesCols;

// Two implied decimals: 1050 reads as 10.50, and a missing value as 0.
Decimal stored(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }

// The document's header as the layouts read it: the dates in dd/mm/yyyy, the amounts with
// the euro sign, the percentages without decimals.
QVariantMap headerValues(const Row& h) {
    QVariantMap p = DocumentPrint::header(h, {H::subtotal, H::descn, H::base, H::iva, H::total,
                                              H::pagado, H::entregado, H::devuelto});
    p[H::fechfact] = fmt::dateFromIso(h.value(H::fechfact).toString());
    p[H::de] = fmt::number(stored(h.value(H::de)), 2);
    p["numero"] = SalesDocument::isTicket(h) ? h.value(H::tiket) : h.value(H::albaran);
    p["cobrado"] = h.value(H::estado).toString().trimmed() == QLatin1String("COBRADO");
    return p;
}

// The print rows, part lines first: split at the document's count of part lines.
void putLines(PrintJob& job, const Document& d, const Rows& printRows) {
    // With 3 active part lines and 2 labour lines, the first 3 rows are taken as parts and the
    // rest as labour.
    DocumentPrint::putLines(job, printRows, d.active(SalesDocument::parts).size());
}

} // namespace

Rows SalesPrint::scratchRows(const Document& d) {
    return DocumentPrint::scratchRows(d, SalesCols::cod_alb, SalesDocument::parts,
                                      SalesDocument::labour);
}

// False from 15 December to 6 January, both included: 14 December and 7 January give true. The
// year plays no part.
bool SalesPrint::fe(const QDate& day) {
    const bool lateDecember = day.month() == 12 && day.day() >= 15;
    const bool earlyJanuary = day.month() == 1 && day.day() <= 6;
    return !(lateDecember || earlyJanuary);
}

// False on 14 February alone.
bool SalesPrint::fes(const QDate& day) { return !(day.month() == 2 && day.day() == 14); }

// A discount amount of 0, or none in the header, takes the plain layout; any other amount takes
// the one for discounts.
QString SalesPrint::ticketLayoutFor(const Document& ticket) {
    return ticket.header.value(H::descn).toLongLong() == 0 ? ticketLayout : discountTicketLayout;
}

PrintJob SalesPrint::noteJob(QSqlDatabase db, QSqlDatabase libres, const Document& note,
                             const Rows& printRows) {
    const Row& h = note.header;
    Row v = EstimateViews::vehicle(db, h.value(H::codveh).toLongLong());
    v["kilometraje"] = fmt::number(Decimal(v.value("kilometraje").toLongLong()), 0);
    // The vehicle's owner: the account of a direct debit and the surnames.
    const Row owner = DocumentPrint::customer(db, v.value("cod_cliente_a").toLongLong());
    PrintJob job{noteLayout};
    job.values["albaran"] = headerValues(h);
    job.values["vehiculo"] = v;
    job.values["cliente"] = owner;
    job.values["usuario"] = DocumentPrint::author(db, h.value(H::codusu).toLongLong());
    DocumentPrint::accountLine(job, libres, h.value(H::fpago).toString(), owner);
    // True until the note is collected. The global flag is set on each run, true or false, so a
    // value left by an earlier print cannot reach this one.
    G().setFlag("FACTU", !SalesDocument::collected(note));
    job.values["FACTU"] = G().flag("FACTU");
    DocumentPrint::surnameFlag(job, owner);
    putLines(job, note, printRows);
    return job;
}

PrintJob SalesPrint::ticketJob(QSqlDatabase db, const Document& ticket, const Rows& printRows,
                               const QDate& today) {
    const Row& h = ticket.header;
    const Row u = DocumentPrint::author(db, h.value(H::codusu).toLongLong());
    PrintJob job{ticketLayoutFor(ticket)};
    job.purpose = PrintPurpose::Ticket;
    // The ticket goes out under the Ticket purpose but reports a missing printer with the text of
    // the Listing purpose.
    job.noPrinterText = PrintService::noPrinterText(PrintPurpose::Listing);
    job.needsLogo = false;
    job.preview = false;
    job.pageCountRun = false;
    job.values["tiket"] = headerValues(h);
    job.values["usuario"] = u;
    job.values["DE"] = fmt::number(stored(h.value(H::de)), 2);
    job.values["AD"] = u.value("nombre").toString();
    // Both flags follow the day of printing, not the ticket's date, so a reprint can differ from
    // the first print.
    job.values["FE"] = fe(today);
    job.values["FES"] = fes(today);
    putLines(job, ticket, printRows);
    return job;
}

} // namespace velmor
