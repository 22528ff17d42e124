/*
 * Tells which line columns feed a document's figures and which hold computed amounts, and finds a
 * line kind by name.
 */
#include "core/document/documentkind.h"

namespace velmor {

QStringList LineKind::summedColumns() const {
    switch (amount) {
    case Amount::Part:
        return {PartLineCols::precio, PartLineCols::cantidad, PartLineCols::descuento,
                PartLineCols::cost};
    case Amount::Labour:
        return {LabourLineCols::precio, LabourLineCols::horas, LabourLineCols::minutos};
    case Amount::None: break;
    }
    // Reached only by kinds without amounts: `summed` on a part or labour kind has no effect.
    return summed;
}

QStringList LineKind::amountColumns() const {
    switch (amount) {
    case Amount::Part: return {PartLineCols::pretotal, PartLineCols::coste};
    case Amount::Labour: return {LabourLineCols::total};
    case Amount::None: break;
    }
    return {};
}

const LineKind* DocumentKind::line(const QString& n) const {
    // The pointer returned is into `lines` and lasts only while that list is unchanged.
    for (const LineKind& l : lines)
        if (l.name == n) return &l;
    return nullptr;
}

} // namespace velmor
