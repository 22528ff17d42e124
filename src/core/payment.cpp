/*
 * Supplies the payment-method lists and sets the global values behind a printed document's
 * bank-account line.
 */
#include "core/payment.h"

#include "core/globals.h"
#include "core/masterviews.h"

namespace velmor {

QStringList paymentMethods(QSqlDatabase db) { return MasterViews::paymentMethods(db); }

QStringList paymentMethodsWithAll(QSqlDatabase db) {
    return QStringList{"TODAS"} + paymentMethods(db);
}

void setAccountLine(const QString& method, const QString& counterpartAccount,
                    const QString& counterpartBic, const QString& companyAccount,
                    const QString& companyBic) {
    // Set first, so a name that matches neither branch prints no line even when an earlier
    // document left the flag false.
    G().setFlag("CUENTA", true);
    // Blanks around the name are dropped, but the comparison stays case-sensitive.
    const QString m = method.trimmed();
    if (m == "DOMICILIACION" || m == "DOMICIALIZAR") {
        G().setText("ICU", counterpartAccount.trimmed() + "  " + counterpartBic.trimmed());
        G().setFlag("CUENTA", false);
    } else if (m == "TRANSFERENCIA" || m == "TRANSFERIR") {
        G().setText("ICU", companyAccount.trimmed() + "  " + companyBic.trimmed());
        G().setFlag("CUENTA", false);
    }
}

} // namespace velmor
