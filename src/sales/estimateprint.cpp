/*
 * Turns an estimate into a print job in two steps: its part and labour lines become scratch rows,
 * then the rows read back are joined with the header, vehicle, customer and author values. Both
 * layouts receive the same values except for the title.
 */
#include "sales/estimateprint.h"

#include "core/decimal.h"
#include "core/format.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "ui/documentprint.h"

namespace velmor {

Rows EstimatePrint::scratchRows(const Document& estimate) {
    return DocumentPrint::scratchRows(estimate, EstimateCols::cod_presu, Estimate::parts,
                                      Estimate::labour);
}

PrintJob EstimatePrint::job(QSqlDatabase db, const QString& layout, const Document& estimate,
                            const Rows& printRows) {
    using H = EstimateCols;
    const Row& h = estimate.header;
    QVariantMap p = DocumentPrint::header(
        h, {H::repuesto, H::mano, H::subtotal, H::descclie, H::base, H::iva, H::total});
    p["aceptado"] = h.value(H::estado).toString() == "A";
    p[H::descu] = QVariant::fromValue(Decimal::fromStored(h.value(H::descu).toLongLong(), 2));

    // With vehicle code 0 the row comes back empty, so the kilometres are formatted from 0.
    Row v = EstimateViews::vehicle(db, h.value(H::codveh).toLongLong());
    v["kilometraje"] = fmt::number(Decimal(v.value("kilometraje").toLongLong()), 0);

    PrintJob job{layout};
    job.values["presupuesto"] = p;
    job.values["vehiculo"] = v;
    job.values["cliente"] = DocumentPrint::customer(db, h.value(H::cod_cliente).toLongLong());
    job.values["usuario"] = DocumentPrint::author(db, h.value(H::codusu).toLongLong());
    job.values["titulo"] = layout == workOrderLayout ? "ORDEN DE TRABAJO" : "PRESUPUESTO";
    // Parts precede labour in the rows, so the number of active parts marks the boundary: with 3
    // parts, labour starts at the fourth row.
    DocumentPrint::putLines(job, printRows, estimate.active(Estimate::parts).size());
    return job;
}

} // namespace velmor
