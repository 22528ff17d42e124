#include "sales/ticketcollection.h"

#include "core/format.h"

namespace velmor {

const char* const TicketCollection::notPendingText =
    "El Ticket ya no está pendiente de cobro o ha cambiado en otro puesto: no se ha cobrado nada";
const char* const TicketCollection::tooLittleText =
    "EL IMPORTE ENTREGADO ES INFERIOR AL IMPORTE TOTAL";

std::optional<Decimal> TicketCollection::change(const Decimal& total, const Decimal& tendered) {
    if (tendered < total) return std::nullopt;
    return tendered - total;
}

void TicketCollection::collect(QSqlDatabase db, qint64 code, const Decimal& total,
                               const Decimal& tendered, const QDate& today) {
    // A total of 0 (or below) is collected at once: nothing tendered, no change.
    const bool owed = total > Decimal();
    const Decimal given = owed ? tendered : Decimal();
    const auto back = change(owed ? total : Decimal(), given);
    if (!back) throw StoreError(QString::fromUtf8(tooLittleText));
    WriteTxn txn(db);
    const int marked =
        execute(db,
                "UPDATE albaran SET pagado = total, estado = 'COBRADO', entregado = :e, "
                "devuelto = :d, fechfact = :f "
                "WHERE cod_alb = :c AND deleted = 0 AND codveh = 1 AND estado = 'PENDIENTE' "
                "AND total = :t",
                {{"e", given.toStored(2)},
                 {"d", back->toStored(2)},
                 {"f", fmt::isoDate(today)},
                 {"c", code},
                 {"t", total.toStored(2)}});
    if (marked != 1) throw StoreError(QString::fromUtf8(notPendingText));
    txn.commit();
}

} // namespace velmor
