/*
 * Creates the refund of a counter ticket as a new row of albaran with its own part and labour
 * lines. One transaction covers the checks, the new key and number, the header, the stock return
 * and the copied lines, so a throw before the final commit leaves nothing half done. The header
 * comes first because its code is written into each copied line as codalb.
 */
#include "sales/ticketrefund.h"

#include "core/document/documentcolumns.h"
#include "core/document/documentviews.h"
#include "core/document/salesstockplan.h"
#include "core/document/stockledger.h"
#include "core/format.h"
#include "core/series.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"

namespace velmor {

const char* const TicketRefund::alreadyRefundedText = "El Ticket seleccionado ya ha sido devuelto";
const char* const TicketRefund::notRefundableText =
    "El Ticket seleccionado no está cobrado o ya no existe: no se ha devuelto nada";

namespace {

// A null or missing value becomes 0.
qint64 negated(const QVariant& v) { return -v.toLongLong(); }

} // namespace

qint64 TicketRefund::refundOf(QSqlDatabase db, qint64 ticket) {
    // An ordinary document has coddevuelto 0, so looking for the refund of 0 would match documents
    // that are no refund at all.
    if (ticket == 0) return 0;
    return SalesViews::refundOf(db, ticket);
}

TicketRefund::Refunded TicketRefund::refund(QSqlDatabase db, qint64 ticket, const QDate& today) {
    using H = SalesCols;
    // Opened before the checks, so that what they read still holds when the rows are written.
    WriteTxn txn(db);
    const Row t = SalesViews::note(db, ticket);
    // A nonzero coddevuelto means that the ticket is itself a refund, which cannot be refunded in
    // turn.
    if (t.isEmpty() || t.value(H::codveh).toLongLong() != 1 ||
        t.value(H::estado).toString().trimmed() != QLatin1String("COBRADO") ||
        t.value(H::coddevuelto).toLongLong() != 0)
        throw StoreError(QString::fromUtf8(notRefundableText));
    if (refundOf(db, ticket) != 0) throw StoreError(QString::fromUtf8(alreadyRefundedText));

    Refunded out;
    out.code = nextCode(db, "albaran", H::cod_alb);
    out.tiket = Series::take(db, Series::Kind::Ticket);
    const QString date = fmt::isoDate(today);
    const qint64 codveh = t.value(H::codveh).toLongLong();
    // The new lines take the vehicle's present mileage, not the one on the ticket's lines.
    const qint64 km = SalesViews::mileage(db, codveh);
    // Amounts change sign while the percentages iv and de stay as they are. pagado is taken from
    // the total, so a ticket of 24.20 gives a refund with total and pagado both -24.20, paid in
    // full.
    insertRow(db, "albaran",
              {{H::cod_alb, out.code},
               {H::tiket, out.tiket},
               {H::albaran, t.value(H::albaran)},
               {H::fecha, date},
               {H::serie, t.value(H::serie)},
               {H::observ, t.value(H::observ)},
               {H::subtotal, negated(t.value(H::subtotal))},
               {H::descn, negated(t.value(H::descn))},
               {H::base, negated(t.value(H::base))},
               {H::iv, t.value(H::iv)},
               {H::iva, negated(t.value(H::iva))},
               {H::de, t.value(H::de)},
               {H::coste, negated(t.value(H::coste))},
               {H::total, negated(t.value(H::total))},
               {H::pagado, negated(t.value(H::total))},
               {H::fpago, t.value(H::fpago)},
               {H::estado, t.value(H::estado)},
               {H::codfact, t.value(H::codfact)},
               {H::codveh, codveh},
               {H::codcli, t.value(H::codcli)},
               {H::codusu, t.value(H::codusu)},
               {H::coddevuelto, ticket}});

    // The refunded ticket's parts come back as it took them; the ticket's rows stay as they are.
    out.moved = SalesStockPlan::ofReturn(txn, ticket).apply(txn);

    using P = SalesPartCols;
    // Read from the refunded ticket, whose lines are left unchanged.
    const Rows parts =
        DocumentViews::activeLines(db, *SalesDocument::kind().line(SalesDocument::parts), ticket);
    // Each line the ticket's own with its amounts negated, as the header's: the refund adds
    // up to the ticket's figures exactly.
    for (const Row& p : parts) {
        const qint64 cantidad = p.value(P::cantidad).toLongLong();
        Row line;
        for (const QString& f : {P::fisico, P::tipo, P::corta, P::venta, P::marca, P::modelo,
                                 P::motor, P::anio, P::cantidad, P::descuento, P::codpro})
            line[f] = p.value(f);
        // The quantity stays positive and the price turns negative: 2 at 10.00 becomes 2 at
        // -10.00, with pretotal going from 20.00 to -20.00. Negating both would make the product
        // positive again.
        line[P::precio] = negated(p.value(P::precio));
        line[P::pretotal] = negated(p.value(P::pretotal));
        line[P::cost] = negated(p.value(P::cost));
        line[P::coste] = negated(p.value(P::coste));
        line[P::fecha] = date;
        line[P::km] = km;
        line[P::codalb] = out.code;
        line[P::codveh] = codveh;
        line[P::borrar] = 1;
        // The refund's own line holds its stock as moved into stock: deleting the refund
        // takes it out again.
        line[P::nuevo] = 1;
        // cantida and sentido record how much stock this line holds and in which direction; they
        // must agree with the return applied above.
        line[P::cantida] = cantidad;
        line[P::sentido] = static_cast<int>(StockLedger::Direction::Return);
        insertRow(db, "repuestosa", line);
    }

    using M = SalesLabourCols;
    const Rows labour =
        DocumentViews::activeLines(db, *SalesDocument::kind().line(SalesDocument::labour), ticket);
    // Hours and minutes are kept and the price and total negated, as with the parts. Labour has no
    // stock to record.
    for (const Row& m : labour) {
        insertRow(db, "manoobraa",
                  {{M::tipo, m.value(M::tipo)},
                   {M::descripcio, m.value(M::descripcio)},
                   {M::precio, negated(m.value(M::precio))},
                   {M::horas, m.value(M::horas)},
                   {M::minutos, m.value(M::minutos)},
                   {M::total, negated(m.value(M::total))},
                   {M::fecha, date},
                   {M::km, km},
                   {M::codalb, out.code},
                   {M::codveh, codveh},
                   {M::borrar, 1}});
    }
    txn.commit();
    return out;
}

} // namespace velmor
