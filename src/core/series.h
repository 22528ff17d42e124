#pragma once

#include "core/store.h"

#include <QString>
#include <QStringList>

namespace velmor {

// The series counters: the next number of each invoice series "A" to "J", of counter tickets
// and of delivery notes (table `series`, BASEDATOS). A document screen
//  - shows the number a new document will get with peek() when the document starts, and again
//    when its kind or series letter changes (nothing is reserved);
//  - takes the number at the document's first save with take(), inside the WriteTxn that
//    writes the document's rows, so that the number and the rows are committed together:
//
//      WriteTxn txn(db);
//      const qint64 number = Series::take(db, Series::Kind::Ticket);
//      ... insert the ticket with tiket = number, and its lines ...
//      txn.commit();   // a failure before here rolls the counter back as well
//
//  - never calls take() on a later save, a cancelled document or a deletion: a number is
//    used once and never given back.
// Two workstations taking from one counter at the same moment never get the same number: the
// write transaction holds the database's write lock from the take to the commit.
class Series {
public:
    enum class Kind { Invoice, Ticket, DeliveryNote };

    static constexpr qint64 maxNumber = 999999; // six digits
    // The row codes of the counters (cod_serie).
    static constexpr int invoiceCode = 0, ticketCode = 11, deliveryNoteCode = 12;

    // The ten invoice series letters, "A" to "J".
    static QStringList letters();
    // The series letters as the drop-downs of other screens list them (view vserie).
    static QStringList letters(QSqlDatabase db);

    // The number the next document of that counter gets. `letter`: the invoice series
    // ("A" .. "J"), ignored for tickets and delivery notes. Throws StoreError (also when the
    // counter does not exist).
    static qint64 peek(QSqlDatabase db, Kind kind, const QString& letter = {});
    // Takes the counter's number and advances the counter by one. Call it inside the caller's
    // WriteTxn on db. Throws StoreError when the counter does not exist, is being changed by
    // hand on another workstation (its lock) or has passed 999999.
    static qint64 take(QSqlDatabase db, Kind kind, const QString& letter = {});
    // Sets a counter by hand (the numbering screen): any number from 0 to 999999.
    static void set(QSqlDatabase db, Kind kind, const QString& letter, qint64 next);

    // The lock resource of a counter ("series:11", "series:0:A"), and how messages name it.
    static QString lockResource(Kind kind, const QString& letter = {});
    static QString lockSubject(Kind kind, const QString& letter = {});
};

} // namespace velmor
