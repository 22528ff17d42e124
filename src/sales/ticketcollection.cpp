/*
 * Works out the change, then collects the ticket through one conditional update whose row count
 * decides between commit and StoreError.
 */
#include "sales/ticketcollection.h"

#include "sales/salesviews.h"

namespace velmor {

const char* const TicketCollection::notPendingText =
    "El Ticket ya no está pendiente de cobro o ha cambiado en otro puesto: no se ha cobrado nada";
const char* const TicketCollection::tooLittleText =
    "EL IMPORTE ENTREGADO ES INFERIOR AL IMPORTE TOTAL";

// 20.00 against 12.50 gives 7.50; the exact amount gives a change of 0, which is not the same as
// none.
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
    // Thrown before the transaction opens.
    if (!back) throw StoreError(QString::fromUtf8(tooLittleText));
    WriteTxn txn(db);
    // The real total is passed, even when negative, because the update compares it with the stored
    // one.
    const int marked = SalesViews::collectTicket(db, code, total.toStored(2), given.toStored(2),
                                                 back->toStored(2), today);
    if (marked != 1) throw StoreError(QString::fromUtf8(notPendingText));
    txn.commit();
}

} // namespace velmor
