#pragma once

#include "core/decimal.h"
#include "core/store.h"

#include <QDate>
#include <optional>

namespace velmor {

// The collection of a pending counter ticket at the counter ("Cobrar"): the ticket is marked
// "COBRADO" with what the customer tendered, the change given back and the collection date.
//
//   if (auto change = TicketCollection::change(total, tendered)) ...   // enough was tendered
//   TicketCollection::collect(db, code, total, tendered, today);       // one guarded update
class TicketCollection {
public:
    // The change for an amount tendered against a total; none when too little was tendered.
    static std::optional<Decimal> change(const Decimal& total, const Decimal& tendered);

    // Marks the ticket collected: pagado = total, estado "COBRADO", entregado = tendered,
    // devuelto = tendered - total, fechfact = today. The update only takes a live ticket
    // that is still "PENDIENTE" with the total the collection was made for, so that two
    // workstations never collect one ticket twice and a ticket changed meanwhile is not
    // collected for an old amount: otherwise StoreError(notPendingText), nothing written.
    // Also refused (tooLittleText) when the tendered amount is below the total. A total of 0
    // or below is collected with 0 tendered and 0 change, whatever `tendered` says.
    static void collect(QSqlDatabase db, qint64 code, const Decimal& total, const Decimal& tendered,
                        const QDate& today);

    static const char* const notPendingText;
    static const char* const tooLittleText;
};

} // namespace velmor
