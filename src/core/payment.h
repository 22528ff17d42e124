#pragma once

#include "core/store.h"

#include <QStringList>

namespace velmor {

// vpago: every payment method's name, for the choosers of records and documents.
QStringList paymentMethods(QSqlDatabase db);
// vpagos: the same with "TODAS" (every method) in front, for the profit and expense filters.
QStringList paymentMethodsWithAll(QSqlDatabase db);

// The bank-account line of a printed document, from the document's payment-method name:
// "DOMICILIACION"/"DOMICIALIZAR" print the counterpart's account, "TRANSFERENCIA"/"TRANSFERIR"
// the workshop's own; any other name prints no line. Sets the global values CUENTA (false =
// print the line) and ICU (account, two blanks, BIC); ICU is left as it was when no line prints.
void setAccountLine(const QString& method, const QString& counterpartAccount,
                    const QString& counterpartBic, const QString& companyAccount,
                    const QString& companyBic);

} // namespace velmor
