#include "sales/ticketrefund.h"

#include "core/document/salesstockplan.h"
#include "core/document/stockledger.h"
#include "core/format.h"
#include "core/series.h"
#include "sales/salesviews.h"

namespace velmor {

const char* const TicketRefund::alreadyRefundedText = "El Ticket seleccionado ya ha sido devuelto";
const char* const TicketRefund::notRefundableText =
    "El Ticket seleccionado no está cobrado o ya no existe: no se ha devuelto nada";

namespace {

qint64 negated(const QVariant& v) { return -v.toLongLong(); }

} // namespace

qint64 TicketRefund::refundOf(QSqlDatabase db, qint64 ticket) {
    if (ticket == 0) return 0;
    return SalesViews::refundOf(db, ticket);
}

TicketRefund::Refunded TicketRefund::refund(QSqlDatabase db, qint64 ticket, const QDate& today) {
    WriteTxn txn(db);
    const Row t = SalesViews::note(db, ticket);
    if (t.isEmpty() || t.value("codveh").toLongLong() != 1 ||
        t.value("estado").toString().trimmed() != QLatin1String("COBRADO") ||
        t.value("coddevuelto").toLongLong() != 0)
        throw StoreError(QString::fromUtf8(notRefundableText));
    if (refundOf(db, ticket) != 0) throw StoreError(QString::fromUtf8(alreadyRefundedText));

    Refunded out;
    out.code = nextCode(db, "albaran", "cod_alb");
    out.tiket = Series::take(db, Series::Kind::Ticket);
    const QString date = fmt::isoDate(today);
    const qint64 codveh = t.value("codveh").toLongLong();
    const qint64 km = SalesViews::mileage(db, codveh);
    insertRow(db, "albaran",
              {{"cod_alb", out.code},
               {"tiket", out.tiket},
               {"albaran", t.value("albaran")},
               {"fecha", date},
               {"serie", t.value("serie")},
               {"observ", t.value("observ")},
               {"subtotal", negated(t.value("subtotal"))},
               {"descn", negated(t.value("descn"))},
               {"base", negated(t.value("base"))},
               {"iv", t.value("iv")},
               {"iva", negated(t.value("iva"))},
               {"de", t.value("de")},
               {"coste", negated(t.value("coste"))},
               {"total", negated(t.value("total"))},
               {"pagado", negated(t.value("total"))},
               {"fpago", t.value("fpago")},
               {"estado", t.value("estado")},
               {"codfact", t.value("codfact")},
               {"codveh", codveh},
               {"codcli", t.value("codcli")},
               {"codusu", t.value("codusu")},
               {"coddevuelto", ticket}});

    // The refunded ticket's parts come back as it took them; the ticket's rows stay as they are.
    out.moved = SalesStockPlan::ofReturn(txn, ticket).apply(txn);

    const Rows parts = SalesViews::activeParts(db, ticket);
    // Each line the ticket's own with its amounts negated, as the header's: the refund adds
    // up to the ticket's figures exactly.
    for (const Row& p : parts) {
        const qint64 cantidad = p.value("cantidad").toLongLong();
        Row line;
        for (const char* f : {"fisico", "tipo", "corta", "venta", "marca", "modelo", "motor", "año",
                              "cantidad", "descuento", "codpro"})
            line[f] = p.value(f);
        line["precio"] = negated(p.value("precio"));
        line["pretotal"] = negated(p.value("pretotal"));
        line["cost"] = negated(p.value("cost"));
        line["coste"] = negated(p.value("coste"));
        line["fecha"] = date;
        line["km"] = km;
        line["codalb"] = out.code;
        line["codveh"] = codveh;
        line["borrar"] = 1;
        // The refund's own line holds its stock as moved into stock: deleting the refund
        // takes it out again.
        line["nuevo"] = 1;
        line["cantida"] = cantidad;
        line["sentido"] = static_cast<int>(StockLedger::Direction::Return);
        insertRow(db, "repuestosa", line);
    }

    const Rows labour = SalesViews::activeLabour(db, ticket);
    for (const Row& m : labour) {
        insertRow(db, "manoobraa",
                  {{"tipo", m.value("tipo")},
                   {"descripcio", m.value("descripcio")},
                   {"precio", negated(m.value("precio"))},
                   {"horas", m.value("horas")},
                   {"minutos", m.value("minutos")},
                   {"total", negated(m.value("total"))},
                   {"fecha", date},
                   {"km", km},
                   {"codalb", out.code},
                   {"codveh", codveh},
                   {"borrar", 1}});
    }
    txn.commit();
    return out;
}

} // namespace velmor
