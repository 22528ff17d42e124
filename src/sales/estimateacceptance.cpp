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

void EstimateAcceptance::write(WriteTxn& txn, const Document& saved) {
    write(txn, saved.code(QStringLiteral("cod_presu")), Clock::today());
}

qint64 EstimateAcceptance::write(WriteTxn& txn, qint64 estimate, const QDate& today) {
    QSqlDatabase db = txn.db();
    // The estimate as this transaction has just stored it.
    const Row e = EstimateViews::estimate(db, estimate);
    if (e.isEmpty()) throw StoreError(QString::fromUtf8(deletedElsewhereText));
    const qint64 codveh = e.value("codveh").toLongLong();
    const qint64 km = SalesViews::mileage(db, codveh);

    const qint64 code = nextCode(db, "albaran", "cod_alb");
    const qint64 number = Series::take(db, Series::Kind::DeliveryNote);
    insertRow(db, "albaran",
              {{"cod_alb", code},
               {"albaran", number},
               {"tiket", 0},
               {"fecha", fmt::isoDate(today)},
               {"serie", "A"},
               {"observ", e.value("observacion")},
               {"coste", e.value("coste")},
               {"subtotal", e.value("subtotal")},
               {"iv", e.value("iv")},
               {"iva", e.value("iva")},
               {"de", e.value("descu")},
               {"descn", e.value("descclie")},
               {"base", e.value("base")},
               {"total", e.value("total")},
               {"fpago", "CONTADO"},
               {"estado", "PENDIENTE"},
               {"codfact", 0},
               {"codveh", codveh},
               {"codcli", e.value("cod_cliente")},
               {"codusu", e.value("codusu")}});

    const Row common = {{"codalb", code},
                        {"fecha", e.value("fecha")},
                        {"km", km},
                        {"codveh", codveh},
                        {"borrar", 1}};
    // The estimate's active lines of each kind into the note's lines of the same kind, labour
    // first. The parts have nothing taken yet: the plan below takes each line's quantity and
    // marks it taken.
    for (const QString& name : {Estimate::labour, Estimate::parts}) {
        const LineKind& from = *Estimate::kind().line(name);
        const LineKind& to = *SalesDocument::kind().line(name);
        for (const Row& l : DocumentViews::activeLines(db, from, estimate)) {
            Row r = common;
            r.insert(l);
            if (name == Estimate::parts) {
                r.insert("nuevo", 0);
                r.insert("cantida", 0);
            }
            insertRow(db, to.table, r);
        }
    }
    SalesStockPlan::ofSave(txn, code).apply(txn);
    return code;
}

} // namespace velmor
