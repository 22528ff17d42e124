#pragma once

#include "core/decimal.h"
#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "core/store.h"

#include <QVector>

namespace velmor {

// The totals of a document, the one computation every document screen, store and print
// uses. Every amount is in cents and derived from the amounts shown before it, each rounded
// once to the cent (half away from zero, Decimal::roundDiv): the lines' amounts, discounts
// and totals (PartLine, LabourLine); subtotal = Σ the live lines' amounts, discount = Σ their
// discounts, base = subtotal − discount (so the shown line totals add up to the base); VAT =
// base × VAT % / 100; total = base + VAT. What a document shows, stores and prints adds up.
//
// Two forms:
//  - sales(): estimates, sales documents and purchase orders, from their part and labour
//    lines. Staff lines carry no amount and are never passed here.
//  - invoice(): customer and supplier invoices, from the stored figures of the delivery notes
//    they group, at the invoice's own VAT %.
// In both, struck lines and struck attached notes count for nothing.
struct DocumentTotals {
    Decimal parts;             // parts gross G = Σ precio × cantidad
    Decimal labour;            // labour sum L = Σ line totals
    Decimal subtotal;          // G + L (invoice: Σ notes' subtotals)
    Decimal discount;          // D = Σ line discounts (invoice: Σ notes' discounts)
    Decimal base;              // subtotal − discount
    Decimal vat;               // base × VAT % / 100, rounded to the cent
    Decimal total;             // base + vat
    Decimal cost;              // Σ stored line costs of the parts
    Decimal effectiveDiscount; // D × 100 / (G + L), rounded to 2 decimals; 0 when G + L is 0

    // An attached delivery note of an invoice.
    struct Note {
        Decimal subtotal;
        Decimal discount;
        bool active = true; // borrar: false = struck
    };

    // vatPercent: the document's own `iv`.
    static DocumentTotals sales(const QVector<PartLine>& parts, const QVector<LabourLine>& labour,
                                const Decimal& vatPercent);
    static DocumentTotals invoice(const QVector<Note>& notes, const Decimal& vatPercent);

    // The header fields as stored (scale 2): of an estimate (presupuesto: repuesto, mano,
    // subtotal, descclie, base, iva, total, coste, descu) and of a sales document (albaran:
    // subtotal, descn, base, iva, total, coste, de).
    Row estimateFields() const;
    Row salesFields() const;
};

} // namespace velmor
