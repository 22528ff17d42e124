/*
 * Holds the rules that tell a counter ticket from a delivery note and carries them through entry,
 * save and deletion. The vehicle in the header decides the kind, and the state, totals and
 * numbering rules read the same header row. One shared DocumentKind describes tables, columns,
 * totals and the pending check to DocumentStore, which does the reading and writing; save and
 * remove hand it their own steps to run inside its transaction. A step refuses by throwing
 * StoreError, which leaves the stored document as it was.
 */
#include "sales/salesdocument.h"

#include "core/document/documentstore.h"
#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "core/document/salesstockplan.h"
#include "core/format.h"
#include "core/series.h"
#include "sales/salesviews.h"
#include "sales/ticketrefund.h"

namespace velmor {

const char* const SalesDocument::invoicedText =
    "El Albarán seleccionado está facturado y no se puede eliminar";
const char* const SalesDocument::kindFixedText =
    "Un Ticket guardado no puede pasar a Albarán, ni un Albarán a Ticket.";
const char* const SalesDocument::invoicedElsewhereText =
    "El Albarán ha sido facturado en otro puesto";
const char* const SalesDocument::collectedElsewhereText =
    "El Ticket ha sido cobrado en otro puesto";
const char* const SalesDocument::refundedElsewhereText =
    "El Ticket ha sido devuelto en otro puesto";
const char* const SalesDocument::notPendingText =
    "El Albarán ha dejado de estar pendiente en otro puesto";
const char* const SalesDocument::stockBackText =
    "El Stock de los Repuesto se ha sumado Correctamente al Inventario";

namespace {

const QString pendiente = QStringLiteral("PENDIENTE");

// Overwrites just these five fields, so numbers, dates, lines and amounts survive when a new
// document goes back from a vehicle to a counter sale.
void counterSale(Row& h) {
    h[SalesCols::codveh] = SalesDocument::counterVehicle;
    h[SalesCols::codcli] = SalesDocument::counterCustomer;
    h[SalesCols::serie] = "T";
    h[SalesCols::fpago] = "CONTADO";
    h[SalesCols::de] = 0;
}

} // namespace

// Built once, on the first call, and shared by fresh, save, load and remove. A column left out of
// the lists here is not written by the save of an edit.
const DocumentKind& SalesDocument::kind() {
    static const DocumentKind k = [] {
        using H = SalesCols;
        using P = SalesPartCols;
        using M = SalesLabourCols;
        DocumentKind d;
        d.name = "albaran";
        d.table = "albaran";
        d.code = H::cod_alb;
        // The state, the invoice marks and the collection are written by their own commands
        // (collection, invoicing), never by the save of an edit.
        d.columns = {H::albaran, H::tiket, H::fecha,  H::serie,  H::observ, H::subtotal,
                     H::descn,   H::de,    H::base,   H::iv,     H::iva,    H::total,
                     H::coste,   H::fpago, H::codveh, H::codcli, H::codusu};
        d.lines = {
            {parts,
             "repuestosa",
             P::cod_rep,
             P::codalb,
             P::borrar,
             LineKind::Amount::Part,
             {P::fisico, P::tipo, P::corta, P::venta, P::marca, P::modelo, P::motor, P::anio,
              P::cost, P::precio, P::cantidad, P::descuento, P::coste, P::pretotal, P::fecha, P::km,
              P::codveh, P::codpro},
             {}},
            {labour,
             "manoobraa",
             M::cod_mano,
             M::codalb,
             M::borrar,
             LineKind::Amount::Labour,
             {M::tipo, M::descripcio, M::precio, M::horas, M::minutos, M::total, M::fecha, M::km,
              M::codveh},
             {}},
        };
        d.totals = [](const Document& doc) { return totals(doc).salesFields(); };
        // Only a pending document is changed: one invoiced, collected or refunded since the
        // copy was read stays as it was then stored.
        d.guard = [](WriteTxn& txn, const Row& stored, const Document&) {
            // The invoice mark is tested before the state because invoicing also sets the note to
            // "COBRADO": tested the other way round, an invoiced note would be reported as merely
            // no longer pending. An empty string lets the save go on.
            if (stored.value(H::codfact).toLongLong() != 0)
                return QString::fromUtf8(invoicedElsewhereText);
            if (stored.value(H::estado).toString().trimmed() == pendiente) return QString();
            // From here on the document is not pending. A ticket has two possible reasons, and a
            // live refund pointing at it tells a refunded one from one that was only collected.
            if (!isTicket(stored)) return QString::fromUtf8(notPendingText);
            return QString::fromUtf8(
                TicketRefund::refundOf(txn.db(), stored.value(H::cod_alb).toLongLong()) != 0
                    ? refundedElsewhereText
                    : collectedElsewhereText);
        };
        return d;
    }();
    return k;
}

Document SalesDocument::fresh(QSqlDatabase db, QSqlDatabase libres, qint64 user,
                              const QDate& today) {
    Document d = DocumentStore::fresh(libres, kind(),
                                      {{SalesCols::cod_alb, 0},
                                       {SalesCols::albaran, 0},
                                       {SalesCols::tiket, Series::peek(db, Series::Kind::Ticket)},
                                       {SalesCols::codfact, 0},
                                       {SalesCols::fecha, fmt::isoDate(today)},
                                       {SalesCols::estado, pendiente},
                                       {SalesCols::codusu, user},
                                       {SalesCols::observ, QString()},
                                       {SalesCols::subtotal, 0},
                                       {SalesCols::descn, 0},
                                       {SalesCols::base, 0},
                                       {SalesCols::iva, 0},
                                       {SalesCols::total, 0},
                                       {SalesCols::coste, 0}});
    // Sets the vehicle, customer, series and payment method that the list above leaves out.
    // Without it `codveh` would not be 1 and isTicket would take the new document for a delivery
    // note.
    counterSale(d.header);
    return d;
}

// Judged by the vehicle alone, not by which number is filled in: a new delivery note still carries
// the previewed ticket number in `tiket` until it is saved.
bool SalesDocument::isTicket(const Row& header) {
    return header.value(SalesCols::codveh).toLongLong() == counterVehicle;
}
bool SalesDocument::isTicket(const Document& d) { return isTicket(d.header); }
bool SalesDocument::pending(const Document& d) {
    return d.header.value(SalesCols::estado).toString().trimmed() == pendiente;
}
bool SalesDocument::collected(const Document& d) {
    return d.header.value(SalesCols::estado).toString().trimmed() == QLatin1String("COBRADO");
}
bool SalesDocument::invoiced(const Document& d) {
    return d.header.value(SalesCols::codfact).toLongLong() != 0;
}
bool SalesDocument::isNew(const Document& d) { return d.code(kind().code) == 0; }

// An empty row reads as vehicle 0 and counts as the counter sale, like vehicle 1. For a saved
// ticket and vehicle 25, `counter` is false while isTicket is true, so the choice is refused; a
// saved note may still move from vehicle 25 to 30. The test comes before the first write, which is
// what keeps a refused document unchanged.
SalesDocument::Choice SalesDocument::takeVehicle(Document& d, const Row& vehicle) {
    const qint64 code = vehicle.value("cod_vehiculo").toLongLong();
    const bool counter = code == 0 || code == counterVehicle;
    if (!isNew(d) && counter != isTicket(d)) return Choice::Refused;
    if (counter) {
        counterSale(d.header);
        return Choice::CounterSale;
    }
    const QString serie = vehicle.value("serie").toString().trimmed();
    const QString fpago = vehicle.value("fpago").toString().trimmed();
    d.header[SalesCols::codveh] = code;
    d.header[SalesCols::codcli] = vehicle.value("cod_cliente_a").toLongLong();
    d.header[SalesCols::serie] = serie.isEmpty() ? QStringLiteral("A") : serie;
    d.header[SalesCols::fpago] = fpago.isEmpty() ? QStringLiteral("CONTADO") : fpago;
    d.header[SalesCols::de] = vehicle.value("descuento").toLongLong();
    return Choice::DeliveryNote;
}

// Uses the VAT rate kept in the document and not the company's present one, so an old document
// keeps its rate when saved again. The rate is stored with two implied decimals: 2100 reads as
// 21.00.
DocumentTotals SalesDocument::totals(const Document& d) {
    return DocumentTotals::sales(
        PartLine::of(d, parts, true), LabourLine::of(d, labour),
        Decimal::fromStored(d.header.value(SalesCols::iv).toLongLong(), 2));
}

// Only the steps particular to sales are given here; DocumentStore::save runs them within its
// transaction, together with the pending check of kind().
qint64 SalesDocument::save(QSqlDatabase db, Document& d) {
    DocumentStore::SaveSteps steps;
    // A saved document keeps its kind.
    steps.guard = [](WriteTxn&, const Row& stored, Document& work) {
        if (isTicket(stored) != isTicket(work.header))
            throw StoreError(QString::fromUtf8(kindFixedText));
    };
    // A new one takes the number of its kind (a ticket: of the ticket counter, on the counter
    // customer in series "T"); a saved one keeps the numbers it is stored with.
    steps.number = [db](WriteTxn&, Document& work, const Row* stored) {
        using H = SalesCols;
        Row& h = work.header;
        if (stored) {
            // The stored numbers replace whatever the edited copy holds, so a screen cannot
            // renumber a saved document.
            h[H::tiket] = stored->value(H::tiket);
            h[H::albaran] = stored->value(H::albaran);
        } else if (isTicket(h)) {
            // Customer and series are set again at this point, so a new ticket is stored with the
            // counter's values whatever the header entry left in them.
            h[H::codcli] = counterCustomer;
            h[H::serie] = "T";
            h[H::tiket] = Series::take(db, Series::Kind::Ticket);
            h[H::albaran] = 0;
        } else {
            h[H::albaran] = Series::take(db, Series::Kind::DeliveryNote);
            // Clears the ticket number that fresh put here as a preview. If it stayed,
            // NoteInvoicing::invoice would take the note for a ticket and refuse it.
            h[H::tiket] = 0;
        }
    };
    // The plan is given the transaction and the document's key, not the lines in `work`, so the
    // key must already be set when this step runs.
    steps.stock = [](WriteTxn& txn, const Document& work) {
        const SalesStockPlan plan = SalesStockPlan::ofSave(txn, work.code(SalesCols::cod_alb));
        plan.apply(txn);
        return plan.written();
    };
    return DocumentStore::save(db, kind(), d, steps);
}

Document SalesDocument::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

// The step runs during the DocumentStore::remove call, which is why it may capture `moved` by
// reference. The count stays 0 when the pair has cancelled out.
int SalesDocument::remove(QSqlDatabase db, qint64 code) {
    int moved = 0;
    DocumentStore::remove(db, kind(), code, [&](WriteTxn& txn) {
        const Row h = SalesViews::note(db, code);
        if (h.isEmpty()) throw StoreError(QString::fromUtf8(deletedElsewhereText));
        if (h.value(SalesCols::codfact).toLongLong() != 0)
            throw StoreError(QString::fromUtf8(invoicedText));
        // A ticket and its refund cancel each other out in stock: once one of the two is
        // gone, deleting the other gives nothing back (the refund gave the ticket's back).
        const qint64 refunded = h.value(SalesCols::coddevuelto).toLongLong();
        // Say ticket 40 has refund 41, whose `coddevuelto` is 40. Deleting 40 first finds refund
        // 41 and moves nothing; deleting 41 afterwards finds ticket 40 gone and moves nothing
        // either. Deleting 41 first, with 40 still there, does run the return plan, which undoes
        // the refund's movement; 40 is then an ordinary ticket and gives its own stock back when
        // deleted.
        const bool cancelledOut = TicketRefund::refundOf(db, code) != 0 ||
                                  (refunded != 0 && SalesViews::note(db, refunded).isEmpty());
        if (!cancelledOut) moved = SalesStockPlan::ofReturn(txn, code).apply(txn);
    });
    return moved;
}

} // namespace velmor
