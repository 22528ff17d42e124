#include "sales/estimateprint.h"

#include "core/decimal.h"
#include "core/format.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "ui/documentprint.h"

namespace velmor {

Rows EstimatePrint::scratchRows(const Document& estimate) {
    return DocumentPrint::scratchRows(estimate, "cod_presu", Estimate::parts, Estimate::labour);
}

PrintJob EstimatePrint::job(QSqlDatabase db, const QString& layout, const Document& estimate,
                            const Rows& printRows) {
    const Row& h = estimate.header;
    QVariantMap p = DocumentPrint::header(
        h, {"repuesto", "mano", "subtotal", "descclie", "base", "iva", "total"});
    p["aceptado"] = h.value("estado").toString() == "A";
    p["descu"] = QVariant::fromValue(Decimal::fromStored(h.value("descu").toLongLong(), 2));

    Row v = EstimateViews::vehicle(db, h.value("codveh").toLongLong());
    v["kilometraje"] = fmt::number(Decimal(v.value("kilometraje").toLongLong()), 0);

    PrintJob job{layout};
    job.values["presupuesto"] = p;
    job.values["vehiculo"] = v;
    job.values["cliente"] = DocumentPrint::customer(db, h.value("cod_cliente").toLongLong());
    job.values["usuario"] = DocumentPrint::author(db, h.value("codusu").toLongLong());
    job.values["titulo"] = layout == workOrderLayout ? "ORDEN DE TRABAJO" : "PRESUPUESTO";
    DocumentPrint::putLines(job, printRows, estimate.active(Estimate::parts).size());
    return job;
}

} // namespace velmor
