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

void counterSale(Row& h) {
    h["codveh"] = SalesDocument::counterVehicle;
    h["codcli"] = SalesDocument::counterCustomer;
    h["serie"] = "T";
    h["fpago"] = "CONTADO";
    h["de"] = 0;
}

} // namespace

const DocumentKind& SalesDocument::kind() {
    static const DocumentKind k = [] {
        DocumentKind d;
        d.name = "albaran";
        d.table = "albaran";
        d.code = "cod_alb";
        // The state, the invoice marks and the collection are written by their own commands
        // (collection, invoicing), never by the save of an edit.
        d.columns = {"albaran", "tiket", "fecha",  "serie",  "observ", "subtotal",
                     "descn",   "de",    "base",   "iv",     "iva",    "total",
                     "coste",   "fpago", "codveh", "codcli", "codusu"};
        d.lines = {
            {parts,
             "repuestosa",
             "cod_rep",
             "codalb",
             "borrar",
             LineKind::Amount::Part,
             {"fisico", "tipo", "corta", "venta", "marca", "modelo", "motor", "año", "cost",
              "precio", "cantidad", "descuento", "coste", "pretotal", "fecha", "km", "codveh",
              "codpro"},
             {}},
            {labour,
             "manoobraa",
             "cod_mano",
             "codalb",
             "borrar",
             LineKind::Amount::Labour,
             {"tipo", "descripcio", "precio", "horas", "minutos", "total", "fecha", "km", "codveh"},
             {}},
        };
        d.totals = [](const Document& doc) { return totals(doc).salesFields(); };
        // Only a pending document is changed: one invoiced, collected or refunded since the
        // copy was read stays as it was then stored.
        d.guard = [](WriteTxn& txn, const Row& stored, const Document&) {
            if (stored.value("codfact").toLongLong() != 0)
                return QString::fromUtf8(invoicedElsewhereText);
            if (stored.value("estado").toString().trimmed() == pendiente) return QString();
            if (!isTicket(stored)) return QString::fromUtf8(notPendingText);
            return QString::fromUtf8(
                TicketRefund::refundOf(txn.db(), stored.value("cod_alb").toLongLong()) != 0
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
                                      {{"cod_alb", 0},
                                       {"albaran", 0},
                                       {"tiket", Series::peek(db, Series::Kind::Ticket)},
                                       {"codfact", 0},
                                       {"fecha", fmt::isoDate(today)},
                                       {"estado", pendiente},
                                       {"codusu", user},
                                       {"observ", QString()},
                                       {"subtotal", 0},
                                       {"descn", 0},
                                       {"base", 0},
                                       {"iva", 0},
                                       {"total", 0},
                                       {"coste", 0}});
    counterSale(d.header);
    return d;
}

bool SalesDocument::isTicket(const Row& header) {
    return header.value("codveh").toLongLong() == counterVehicle;
}
bool SalesDocument::isTicket(const Document& d) { return isTicket(d.header); }
bool SalesDocument::pending(const Document& d) {
    return d.header.value("estado").toString().trimmed() == pendiente;
}
bool SalesDocument::collected(const Document& d) {
    return d.header.value("estado").toString().trimmed() == QLatin1String("COBRADO");
}
bool SalesDocument::invoiced(const Document& d) {
    return d.header.value("codfact").toLongLong() != 0;
}
bool SalesDocument::isNew(const Document& d) { return d.code(kind().code) == 0; }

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
    d.header["codveh"] = code;
    d.header["codcli"] = vehicle.value("cod_cliente_a").toLongLong();
    d.header["serie"] = serie.isEmpty() ? QStringLiteral("A") : serie;
    d.header["fpago"] = fpago.isEmpty() ? QStringLiteral("CONTADO") : fpago;
    d.header["de"] = vehicle.value("descuento").toLongLong();
    return Choice::DeliveryNote;
}

DocumentTotals SalesDocument::totals(const Document& d) {
    return DocumentTotals::sales(PartLine::of(d, parts, true), LabourLine::of(d, labour),
                                 Decimal::fromStored(d.header.value("iv").toLongLong(), 2));
}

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
        Row& h = work.header;
        if (stored) {
            h["tiket"] = stored->value("tiket");
            h["albaran"] = stored->value("albaran");
        } else if (isTicket(h)) {
            h["codcli"] = counterCustomer;
            h["serie"] = "T";
            h["tiket"] = Series::take(db, Series::Kind::Ticket);
            h["albaran"] = 0;
        } else {
            h["albaran"] = Series::take(db, Series::Kind::DeliveryNote);
            h["tiket"] = 0;
        }
    };
    steps.stock = [](WriteTxn& txn, const Document& work) {
        const SalesStockPlan plan = SalesStockPlan::ofSave(txn, work.code("cod_alb"));
        plan.apply(txn);
        return plan.written();
    };
    return DocumentStore::save(db, kind(), d, steps);
}

Document SalesDocument::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

int SalesDocument::remove(QSqlDatabase db, qint64 code) {
    int moved = 0;
    DocumentStore::remove(db, kind(), code, [&](WriteTxn& txn) {
        const Row h = SalesViews::note(db, code);
        if (h.isEmpty()) throw StoreError(QString::fromUtf8(deletedElsewhereText));
        if (h.value("codfact").toLongLong() != 0) throw StoreError(QString::fromUtf8(invoicedText));
        // A ticket and its refund cancel each other out in stock: once one of the two is
        // gone, deleting the other gives nothing back (the refund gave the ticket's back).
        const qint64 refunded = h.value("coddevuelto").toLongLong();
        const bool cancelledOut = TicketRefund::refundOf(db, code) != 0 ||
                                  (refunded != 0 && SalesViews::note(db, refunded).isEmpty());
        if (!cancelledOut) moved = SalesStockPlan::ofReturn(txn, code).apply(txn);
    });
    return moved;
}

} // namespace velmor
