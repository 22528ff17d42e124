#pragma once

#include "core/decimal.h"
#include "core/document/document.h"
#include "core/store.h"

namespace velmor {

// A labour line of an estimate or a sales document as the totals see it.
struct LabourLine {
    Decimal precio; // price per hour; below zero on refund lines
    qint64 horas = 0;
    int minutos = 0;    // 0 to 59
    Decimal total;      // the line total, which the document's labour sums
    bool active = true; // borrar: false = struck

    // The line of a row of manoobrap or manoobraa.
    static LabourLine fromRow(const LineFields& row);

    // The lines of kind `lineKind` of a document, struck ones inactive, each total computed.
    static QVector<LabourLine> of(const Document& d, const QString& lineKind);

    // The line total: (horas + minutos / 60) × precio, with the minutes taken through
    // minutesRule, rounded once to the cent.
    Decimal computedTotal() const;

    // Minutes stay within 1 to 59: anything else typed (0 or less, 60 or more) becomes 0 and
    // nothing is carried into the hours.
    static int minutesRule(qint64 typed);
};

} // namespace velmor
