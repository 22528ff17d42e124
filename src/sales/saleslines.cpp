/*
 * Makes the lines that the estimate and sales screens add to their documents, and describes the
 * parts grid they share. A picker or a scan yields a number, the number is turned into a row or a
 * text, and Estimate builds the line from it. An empty result tells the screen to add nothing.
 */
#include "sales/saleslines.h"

#include "core/document/paintjob.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "ui/documentform.h"
#include "ui/messages.h"
#include "ui/screenregistry.h"

namespace velmor {

using Col = LineModel::Column;
using K = LineModel::Column::Kind;

// The column headed "Coste" shows the field `precio`; the sales document stores `cost` and `coste`
// as separate fields that this grid does not show.
QList<LineModel::Column> SalesLines::partColumns(int saleWidth) {
    // The part lines of an estimate and of a sales document name these columns alike.
    using P = EstimatePartCols;
    return {Col{"", P::cod_rep, K::Whole, 9, false, true},
            Col{"Código Físico", P::fisico, K::Text, 15, true, false, false, 110},
            Col{"Tipo", P::tipo, K::Text, 30, true, false, false, 110},
            Col{"Descripción Corta", P::corta, K::Text, 30, true, false, false, 120},
            Col{"Descripción Venta", P::venta, K::Text, 195, true, false, false, saleWidth},
            Col{"Coste", P::precio, K::Amount, 8, true, false, true, 80},
            Col{"Cantidad", P::cantidad, K::Whole, 3, true, false, true, 65},
            DocumentForm::partDiscountColumn(),
            Col{"Total", P::pretotal, K::Amount, 9, false, false, false, 90}};
}

std::optional<Line> SalesLines::pickPart(QWidget* screen) {
    const qint64 code = Screens::call("frmrepuestos", screen, {Screens::Mode::Picker});
    if (code == 0) return std::nullopt;
    return Estimate::pickedPart(EstimateViews::product(Store::current().db(), code));
}

std::optional<Line> SalesLines::scanned(QWidget* screen, qint64 productCode) {
    const Estimate::Scan s =
        Estimate::scannedPart(EstimateViews::product(Store::current().db(), productCode));
    // The notice does not decide the result: `line` is returned as it came, with or without a
    // warning.
    if (!s.warning.isEmpty()) {
        if (s.information)
            Msg::info(screen, s.warning, s.timeoutMs);
        else
            Msg::warn(screen, s.warning, s.timeoutMs);
    }
    return s.line;
}

std::optional<Line> SalesLines::pickJob(QWidget* screen) {
    const qint64 code = Screens::call("frmmanoobra", screen, {Screens::Mode::Picker});
    if (code == 0) return std::nullopt;
    const Row job = EstimateViews::job(Store::current().db(), code);
    // A job that can no longer be read after the pick counts as nothing picked.
    if (job.isEmpty()) return std::nullopt;
    return Estimate::labourFromJob(job);
}

// The number chosen stands for a paint text, not for a row to read. It has no test for 0 of its
// own; a number without a text ends as no line.
std::optional<Line> SalesLines::pickPaint(QWidget* screen) {
    const qint64 n = Screens::call("frmpintura", screen, {Screens::Mode::Picker});
    const QString text = PaintJob::text(int(n));
    if (text.trimmed().isEmpty()) return std::nullopt;
    return Estimate::paintLine(text);
}

} // namespace velmor
