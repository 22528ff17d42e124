#pragma once

#include "core/period.h"
#include "core/store.h"
#include "ui/periodscreen.h"
#include "ui/printservice.h"

#include <QStringList>

namespace velmor {

// The print of a period screen's list ("IMPRIMIR"), as a period screen's definition takes it:
//
//   d.print = PeriodListing{"lganancias", "GANANCIAS", {"coste", "total"}};
//
// The layout gets "titulo", the period ("desde", "hasta"), the payment method ("fpago",
// "TODAS" for every method), the count of rows ("registros"), the three figures ("IB", "IC",
// "TL" with the euro sign) and the rows shown as "filas", each with its date and the named
// amount columns (kept in cents) as printed.
struct PeriodListing {
    QString layout;
    QString title;
    QStringList amounts;

    PrintJob operator()(const Rows& rows, const PeriodScreen::Figures& figures,
                        const Period& period, const QString& method) const;
};

} // namespace velmor
