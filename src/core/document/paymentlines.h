#pragma once

#include "core/decimal.h"
#include "core/document/document.h"
#include "core/document/documentkind.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace velmor {

// The payments of an invoice as one line kind of its document: the collections of a customer
// invoice, the payments of a supplier invoice. Each line holds its date (fecha), the payment
// method by name (nombre) and its amount in cents (precio); borrar 1 counts, 0 struck. They are
// edited in memory with the invoice and written by its save. The header's pagado follows every
// change: the sum of the payments that count; what is still to pay, total − pagado, is never
// stored.
//
// Rows are numbered as the payments list shows them: the payments a change of party dropped
// are hidden from it when `dropped` is Hidden, listed struck when it is Struck.
//
//   lines.add(d, today);                  // proposes what is still to pay, "CONTADO"
//   lines.setAmount(d, 0, Decimal(50));   // pagado and what is still to pay follow
//   lines.toggle(d, 0);                   // struck: counts for nothing until restored
struct PaymentLines {
    enum class Dropped { Hidden, Struck };
    // A row that the list does not show: ignored, or refused (std::out_of_range).
    enum class Outside { Ignored, Refused };

    LineKind kind; // the payments' line kind in the invoice's DocumentKind
    Dropped dropped = Dropped::Struck;
    Outside outside = Outside::Ignored;

    static inline const QString defaultMethod = QStringLiteral("CONTADO");

    // The indexes into d.of(kind.name) of the rows shown, in order.
    QVector<int> listed(const Document& d) const;
    // The number of rows shown and the payment of a row (std::out_of_range outside them).
    int count(const Document& d) const;
    const Line& at(const Document& d, int row) const;

    // A payment dated `today`, "CONTADO", of what is still to pay (0 when nothing is, negative
    // after an over-payment); returns its row.
    int add(Document& d, const QDate& today) const;
    // Strikes a payment that counts or restores a struck one.
    void toggle(Document& d, int row) const;
    // Any amount is taken: 0, negative, more than is still to pay.
    void setAmount(Document& d, int row, const Decimal& amount) const;
    void setDate(Document& d, int row, const QDate& date) const;
    void setMethod(Document& d, int row, const QString& method) const;
    // A change of party: the stored payments struck (purged by the save), the ones not stored
    // yet discarded; pagado 0.
    void dropAll(Document& d) const;

    // The payments that count, summed from the lines, and pagado set to it.
    Decimal sum(const Document& d) const;
    void resum(Document& d) const;
    static Decimal total(const Document& d);       // the header's total
    static Decimal paid(const Document& d);        // the header's pagado
    static Decimal outstanding(const Document& d); // total − pagado ("POR PAGAR")
    // Whether nothing is left to pay, exactly in cents (an over-payment is not settled).
    static bool settled(const Decimal& total, const Decimal& paid);
    // The guard of an invoice's save against what another workstation did to its payments
    // since the copy was read: settled there (`settledText`) or paid in part (`changedText`),
    // which the copy's payments and pagado would undo. Empty when the copy may be saved (a
    // copy read as settled may still be changed while its payments stand as read).
    static QString staleCopy(const Row& stored, const Row& read, const QString& settledState,
                             const QString& settledText, const QString& changedText);

private:
    Line* line(Document& d, int row) const;
};

// The static face of one invoice's payments for its subsystem: `Of::lines()` describes them.
//
//   class SupplierPayments : public PaymentsOf<SupplierPayments> {
//   public:
//       static const PaymentLines& lines();
//   };
//   SupplierPayments::add(d, today);
template <class Of> class PaymentsOf {
public:
    static int count(const Document& d) { return Of::lines().count(d); }
    static const Line& at(const Document& d, int row) { return Of::lines().at(d, row); }
    static int add(Document& d, const QDate& today) { return Of::lines().add(d, today); }
    static void toggle(Document& d, int row) { Of::lines().toggle(d, row); }
    static void setAmount(Document& d, int row, const Decimal& amount) {
        Of::lines().setAmount(d, row, amount);
    }
    static void setDate(Document& d, int row, const QDate& date) {
        Of::lines().setDate(d, row, date);
    }
    static void setMethod(Document& d, int row, const QString& method) {
        Of::lines().setMethod(d, row, method);
    }
    static void dropAll(Document& d) { Of::lines().dropAll(d); }
    static Decimal sum(const Document& d) { return Of::lines().sum(d); }
    static void resum(Document& d) { Of::lines().resum(d); }
    static Decimal total(const Document& d) { return PaymentLines::total(d); }
    static Decimal paid(const Document& d) { return PaymentLines::paid(d); }
    static Decimal outstanding(const Document& d) { return PaymentLines::outstanding(d); }
};

} // namespace velmor
