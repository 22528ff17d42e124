/*
 * Turns the rows and figures of a period screen into a print job, with dates and amounts already
 * written as text.
 */
#include "ui/periodlisting.h"

#include "core/format.h"

namespace velmor {

PrintJob PeriodListing::operator()(const Rows& rows, const PeriodScreen::Figures& figures,
                                   const Period& period, const QString& method) const {
    Report::RowSet lines;
    for (const Row& r : rows) {
        // A copy, so columns not named in `amounts` reach the layout as stored.
        QVariantMap l = r;
        l["fecha"] = fmt::dateFromIso(r.value("fecha").toString());
        for (const QString& f : amounts)
            l[f] = fmt::storedMoney(r.value(f));
        lines.append(l);
    }
    PrintJob job{layout};
    job.values["titulo"] = title;
    job.values["desde"] = period.from();
    job.values["hasta"] = period.to();
    job.values["fpago"] = method.isEmpty() ? QStringLiteral("TODAS") : method;
    job.values["registros"] = int(rows.size());
    // Taken by position, so the definition's figures must come in the order IB, IC, TL.
    job.values["IB"] = fmt::money(figures[0]);
    job.values["IC"] = fmt::money(figures[1]);
    job.values["TL"] = fmt::money(figures[2]);
    job.rows["filas"] = lines;
    return job;
}

} // namespace velmor
