#pragma once

#include "core/document/document.h"
#include "core/store.h"
#include "ui/printservice.h"

namespace velmor {

// The print of an estimate as an estimate for the customer (lpresupuesto) or as a work order
// for the workshop (ltrabajo): the same rows, values, printer and checks, two layouts.
class EstimatePrint {
public:
    static inline const QString estimateLayout = QStringLiteral("lpresupuesto");
    static inline const QString workOrderLayout = QStringLiteral("ltrabajo");

    // The rows of the print scratch table for a stored estimate (columns of impresion,
    // without co_imp): every part line, then every labour line, each in its stored order;
    // staff lines are not printed.
    static Rows scratchRows(const Document& estimate);

    // The job of one of the two layouts: the estimate (its header with the totals), its
    // vehicle and owner, its author and the print rows as the scratch table gives them back.
    static PrintJob job(QSqlDatabase db, const QString& layout, const Document& estimate,
                        const Rows& printRows);
};

} // namespace velmor
