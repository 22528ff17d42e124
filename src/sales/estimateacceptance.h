#pragma once

#include "core/document/document.h"
#include "core/store.h"

#include <QDate>

namespace velmor {

// What an estimate's acceptance writes: the pending delivery note made from it. Runs inside
// the estimate's own save (Estimate::Acceptance), after its struck lines were purged, so the
// estimate stored as accepted, the note, its lines, the delivery-note number and the stock
// taken are committed together or not at all.
//
//   Estimate::save(db, estimate, &EstimateAcceptance::write);
//
// The note: the next key of `albaran` (deleted rows count), the delivery-note counter's
// number (the counter moves by one), dated today, series "A", "CONTADO", "PENDIENTE", not
// invoiced, with the amounts stored on the estimate copied as they are. Its lines: the
// estimate's active labour and part lines (staff lines stay with the estimate), dated with
// the estimate's date and the vehicle's kilometres now; the part lines take their stock
// through the sales stock plan and are left marked as taken (nuevo, cantida = cantidad).
class EstimateAcceptance {
public:
    // `saved` is the estimate as the save is storing it (its code is what is read back).
    static void write(WriteTxn& txn, const Document& saved);
    // The same, dated `today`. Returns the new note's key.
    static qint64 write(WriteTxn& txn, qint64 estimate, const QDate& today);
};

} // namespace velmor
