/*
 * Prices labour by the minute: of() reads each line of a document through fromRow(), then replaces
 * the stored active flag and total, so the sums follow the lines as edited and not as last saved.
 */
#include "core/document/labourline.h"

#include "core/document/documentcolumns.h"
#include "core/document/percent.h"

namespace velmor {

QVector<LabourLine> LabourLine::of(const Document& d, const QString& lineKind) {
    QVector<LabourLine> out;
    for (const Line& l : d.of(lineKind)) {
        LabourLine m = fromRow(l.fields);
        m.active = l.active;
        m.total = m.computedTotal();
        out << m;
    }
    return out;
}

LabourLine LabourLine::fromRow(const LineFields& row) {
    using C = LabourLineCols;
    LabourLine l;
    l.precio = Decimal::fromStored(row.value(C::precio).toLongLong(), 2);
    l.horas = row.value(C::horas).toLongLong();
    l.minutos = row.value(C::minutos).toInt();
    l.total = Decimal::fromStored(row.value(C::total).toLongLong(), 2);
    // A row without borrar counts as active.
    l.active = !row.contains(C::borrar) || row.value(C::borrar).toInt() != 0;
    return l;
}

Decimal LabourLine::computedTotal() const {
    // The time is turned into whole minutes first, so there is a single rounding: 1 h 30 min at
    // 20.00 is 20.00 × 90 / 60 = 30.00.
    return precio.mulDiv(horas * 60 + minutesRule(minutos), 60, moneyScale);
}

int LabourLine::minutesRule(qint64 typed) { return typed >= 1 && typed <= 59 ? int(typed) : 0; }

} // namespace velmor
