#pragma once

#include "core/decimal.h"
#include "core/document/document.h"
#include "core/document/documentkind.h"

#include <QDate>

namespace velmor {

// The payments of a supplier invoice: the lines `pagop` of its document (fecha, nombre = the
// payment method by name, precio; borrar 1 counts / 0 struck), edited in memory with the
// invoice and stored by its save. The header keeps `pagado`, the sum of the payments that
// count, and `total`; what is still to pay is total − pagado and is never stored.
//
//   SupplierPayments::add(d, today);            // the whole amount still to pay, "CONTADO"
//   SupplierPayments::setAmount(d, 0, Decimal::fromStored(10000, 2));
//   SupplierPayments::toggle(d, 0);             // struck: left out of pagado
//   SupplierPayments::state(d);                 // "PAGADO" only when nothing is left to pay
class SupplierPayments {
public:
    // The line kind of the payments in the invoice's document.
    static inline const QString payments = QStringLiteral("pagos");
    static LineKind lineKind();

    // A payment dated `today`, "CONTADO", of the amount still to pay (0 when nothing is
    // left, negative when overpaid, so that nothing is left afterwards); pagado follows.
    static void add(Document& d, const QDate& today);
    // Strikes a counting payment or restores a struck one; pagado follows.
    static void toggle(Document& d, int index);
    // Edits of one payment; pagado follows the amount.
    static void setDate(Document& d, int index, const QDate& date);
    static void setMethod(Document& d, int index, const QString& method);
    static void setAmount(Document& d, int index, const Decimal& amount);
    // Drops every payment, as a change of supplier does: the stored ones are struck (purged
    // by the save), the ones not stored yet are discarded; pagado 0.
    static void dropAll(Document& d);

    // pagado = the sum of the payments that count, stored and new alike.
    static void resum(Document& d);
    static Decimal paid(const Document& d);        // the header's pagado
    static Decimal total(const Document& d);       // the header's total
    static Decimal outstanding(const Document& d); // total − pagado ("POR PAGAR")
    // The payments that count, summed from the lines.
    static Decimal sum(const Document& d);

    // "PAGADO" when total − pagado is exactly 0 (in cents), "PENDIENTE" otherwise, an
    // overpaid invoice included.
    static QString state(const Decimal& total, const Decimal& paid);
    static QString state(const Document& d) { return state(total(d), paid(d)); }
    // The payment summary prints only once something is paid.
    static bool summarisable(const Document& d) { return !paid(d).isZero(); }
};

} // namespace velmor
