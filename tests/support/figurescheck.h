#pragma once

#include "core/document/document.h"
#include "core/store.h"

#include <QString>
#include <QStringList>
#include <random>

namespace velmor::test {

// Random documents for the checks of the figures: part lines of odd prices, quantities and
// discounts (refunds too), labour lines of odd hours and minutes, struck lines, VAT rates.
//
//   FigureDice dice(7);
//   Line l; l.fields = dice.part(); l.active = !dice.chance(15);
class FigureDice {
public:
    explicit FigureDice(quint64 seed) : random_(seed) {}
    qint64 below(qint64 n) { return qint64(random_() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // A VAT rate as the document stores it (iv, in hundredths of a percent).
    qint64 vat();
    // The amount fields of a part line (precio, cost, cantidad, descuento) and of a labour line
    // (precio, horas, minutos); `refunds`: the price may be below zero.
    Row part(bool refunds = false);
    Row labour(bool refunds = false);

private:
    std::mt19937_64 random_;
};

// The stored figures of a header add up, checked as a person checks them, in cents: base =
// subtotal − discount (the header's column `discount`), VAT = base × iv / 100 rounded to the
// cent (halves away from zero), total = base + VAT.
void expectAddsUp(const Row& header, const QString& discount);
// The live stored lines of a document add up to its header: a part line's pretotal is
// precio × cantidad less its discount rounded to the cent, a labour line's total is
// (horas + minutos / 60) × precio rounded to the cent; the amounts sum to the subtotal, the
// discounts to the discount, the line totals to the base.
void expectLinesAddUp(const Row& header, const QString& discount, const Rows& parts,
                      const Rows& labour);
// The live lines of one kind of a stored document (every column), in key order.
Rows liveLines(QSqlDatabase db, const QString& table, const QString& link, qint64 code);
// A printed body shows each named figure of the stored header as money, and each of the
// stored amounts `lineTotals` (the line totals) as a printed amount.
void expectPrinted(const QString& body, const Row& header, const QStringList& figures,
                   const QList<qint64>& lineTotals = {});

} // namespace velmor::test
