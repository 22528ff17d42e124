#pragma once

#include "core/store.h"

#include <QDate>

namespace velmor {

// The refund of a collected counter ticket ("Devolver"): a new ticket, the refund ticket,
// with every amount of the refunded ticket negated and its percentages kept, born
// "COBRADO", numbered from the ticket counter, with copies of the lines at negated prices
// whose stock counts as moved; the refunded ticket's part lines give their stock back. The
// refunded ticket itself is not changed; the refund records which ticket it gives back
// (coddevuelto), and a ticket is refunded at most once while its refund is live.
//
//   const TicketRefund::Refunded r = TicketRefund::refund(db, ticketCode, today);
//   // r.code: the refund ticket's key; r.tiket: its number; r.moved: lines whose stock came back
class TicketRefund {
public:
    struct Refunded {
        qint64 code = 0;
        qint64 tiket = 0;
        int moved = 0;
    };

    // Everything in ONE transaction: the key (highest cod_alb, deleted rows included, plus
    // one), the ticket counter's number (advanced by one), the refund header, its part and
    // labour lines, the stock given back. Refused with StoreError, nothing written, when the
    // ticket is not a live collected ticket (notRefundableText), is itself a refund, or has
    // a live refund already (alreadyRefundedText).
    static Refunded refund(QSqlDatabase db, qint64 ticket, const QDate& today);

    // The key of the live refund of a ticket; 0 when it has none.
    static qint64 refundOf(QSqlDatabase db, qint64 ticket);

    static const char* const alreadyRefundedText;
    static const char* const notRefundableText;
};

} // namespace velmor
