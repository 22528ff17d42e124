#pragma once

#include "core/document/document.h"
#include "core/store.h"
#include "ui/printservice.h"

#include <QDate>

namespace velmor {

// The prints of the sales-order screen: a delivery note previewed with lalbaran on the
// listings printer, a counter ticket printed straight to the ticket printer with ltiket, or
// ltiketd when it carries a discount. Both read the document's rows of a print session of
// the scratch table (its part lines, then its labour lines).
class SalesPrint {
public:
    static inline const QString noteLayout = QStringLiteral("lalbaran");
    static inline const QString ticketLayout = QStringLiteral("ltiket");
    static inline const QString discountTicketLayout = QStringLiteral("ltiketd");

    // The rows of the print scratch table for a stored sales document (columns of
    // impresion, without co_imp): every part line, then every labour line, in stored order.
    static Rows scratchRows(const Document& d);

    // FE: false from 15 December to 6 January inclusive (the season's greeting), true on
    // every other day. FES: false on 14 February, true on every other day.
    static bool fe(const QDate& day);
    static bool fes(const QDate& day);

    // ltiket when the ticket's discount amount is 0, ltiketd otherwise.
    static QString ticketLayoutFor(const Document& ticket);

    // The preview of a delivery note: the note, its vehicle and owner, its author, the print
    // rows, and CUENTA / ICU (the account line of its payment method), FACTU (false when
    // the note is invoiced) and APEL (false when the owner has no surname).
    static PrintJob noteJob(QSqlDatabase db, QSqlDatabase libres, const Document& note,
                            const Rows& printRows);
    // The ticket print, straight to the ticket printer without the logo test or a page-count
    // run: DE (discount %), AD (the author's name), FE and FES of `today`.
    static PrintJob ticketJob(QSqlDatabase db, const Document& ticket, const Rows& printRows,
                              const QDate& today);
};

} // namespace velmor
