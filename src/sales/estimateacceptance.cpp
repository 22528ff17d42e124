/*
 * Turns an accepted estimate into a pending delivery note, all on the connection of the
 * transaction that is saving the estimate. The header is read back from the database and copied,
 * the active lines follow, and the stock plan runs last over the finished note. The estimate must
 * therefore be stored, totals included, before write() is called.
 */
#include "sales/estimateacceptance.h"

#include "core/clock.h"
#include "core/document/documentviews.h"
#include "core/document/salesstockplan.h"
#include "core/format.h"
#include "core/series.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"

namespace velmor {

// Has the signature of Estimate::Acceptance, the step save() runs when the state changes to "A".
void EstimateAcceptance::write(WriteTxn& txn, const Document& saved) {
    write(txn, saved.code(EstimateCols::cod_presu), Clock::today());
}

qint64 EstimateAcceptance::write(WriteTxn& txn, qint64 estimate, const QDate& today) {
    using E = EstimateCols;
    using N = SalesCols;
    QSqlDatabase db = txn.db();
    // The estimate as this transaction has just stored it.
    const Row e = EstimateViews::estimate(db, estimate);
    if (e.isEmpty()) throw StoreError(QString::fromUtf8(deletedElsewhereText));
    const qint64 codveh = e.value(E::codveh).toLongLong();
    const qint64 km = SalesViews::mileage(db, codveh);

    // Two different numbers: the code is the key that the lines and the stock plan refer to, the
    // other is the note's number in its series.
    const qint64 code = nextCode(db, "albaran", N::cod_alb);
    const qint64 number = Series::take(db, Series::Kind::DeliveryNote);
    // Amounts are copied, not worked out again, so the note matches the estimate to the cent. The
    // note is dated today, while its lines below keep the estimate's date.
    insertRow(db, "albaran",
              {{N::cod_alb, code},
               {N::albaran, number},
               {N::tiket, 0},
               {N::fecha, fmt::isoDate(today)},
               {N::serie, "A"},
               {N::observ, e.value(E::observacion)},
               {N::coste, e.value(E::coste)},
               {N::subtotal, e.value(E::subtotal)},
               {N::iv, e.value(E::iv)},
               {N::iva, e.value(E::iva)},
               {N::de, e.value(E::descu)},
               {N::descn, e.value(E::descclie)},
               {N::base, e.value(E::base)},
               {N::total, e.value(E::total)},
               {N::fpago, "CONTADO"},
               {N::estado, "PENDIENTE"},
               {N::codfact, 0},
               {N::codveh, codveh},
               {N::codcli, e.value(E::cod_cliente)},
               {N::codusu, e.value(E::codusu)}});

    using L = SalesLineCols;
    const Row common = {{L::codalb, code},
                        {L::fecha, e.value(E::fecha)},
                        {L::km, km},
                        {L::codveh, codveh},
                        {L::borrar, 1}};
    // The estimate's active lines of each kind into the note's lines of the same kind, labour
    // first. The parts have nothing taken yet: the plan below takes each line's quantity and
    // marks it taken.
    for (const QString& name : {Estimate::labour, Estimate::parts}) {
        const LineKind& from = *Estimate::kind().line(name);
        const LineKind& to = *SalesDocument::kind().line(name);
        for (const Row& l : DocumentViews::activeLines(db, from, estimate)) {
            Row r = common;
            // A line's own fields replace those of `common` with the same name. They keep their
            // column names, so each must also exist in the note's table.
            r.insert(l);
            // Set after the copy so that these zeros win over anything the line brought.
            if (name == Estimate::parts) {
                r.insert(SalesPartCols::nuevo, 0);
                r.insert(SalesPartCols::cantida, 0);
            }
            insertRow(db, to.table, r);
        }
    }
    // Has to follow the loop: the plan is made from the note's code and finds only lines already
    // inserted.
    SalesStockPlan::ofSave(txn, code).apply(txn);
    return code;
}

} // namespace velmor
