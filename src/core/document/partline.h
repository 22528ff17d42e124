#pragma once

#include "core/decimal.h"
#include "core/document/document.h"
#include "core/store.h"

namespace velmor {

// A part line of an estimate, a sales document or a purchase order as the totals see it.
// Amounts are in cents, as their columns hold them; each amount of the line is rounded once
// to the cent (half away from zero) and the ones after it are worked out from it, so that
// what the line shows adds up: pretotal = gross − discount.
struct PartLine {
    Decimal precio; // unit price without VAT; below zero on refund lines
    qint64 cantidad = 0;
    Decimal descuento;  // line discount in percent, 0 to 100
    Decimal cost;       // unit cost
    Decimal coste;      // the stored line cost, which the document cost sums
    bool active = true; // borrar: false = struck

    // The line of a row of repuestosp or repuestosa.
    static PartLine fromRow(const LineFields& row);

    // The descriptive columns a part line copies from its product row (vrepuestos): physical code,
    // type, short and sale descriptions, make, model, engine and year. Prices and quantities are
    // the document's own.
    static Row describing(const Row& product);
    // The descriptive columns of the generic part, which is in no inventory: a physical code
    // of zeros, "GENERAL" for every description and the year 9999.
    static Row generic();
    // A new line of one unit without discount, described by `description` (describing() or
    // generic()) and carrying the document's own fields `own` (its prices, its product code).
    static Line newLine(const Row& description, const Row& own);

    // The lines of kind `lineKind` of a document, struck ones inactive; `recost` puts each
    // line's coste back as its unit cost × cantidad.
    static QVector<PartLine> of(const Document& d, const QString& lineKind, bool recost);

    // The line's amount: precio × cantidad, in cents.
    Decimal gross() const;
    // Its discount: gross × descuento / 100, rounded once to the cent.
    Decimal discount() const;
    // pretotal, the line total shown: gross − discount.
    Decimal pretotal() const;
    // coste: cost × cantidad.
    Decimal lineCost() const;

    // A typed line discount above 100 % is refused with this text and the cell returns to 0.
    static bool discountAllowed(const Decimal& percent);
    static const char* const discountTooHighText;
};

} // namespace velmor
