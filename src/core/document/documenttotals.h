#pragma once

#include "core/decimal.h"
#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "core/store.h"

#include <QVector>

namespace velmor {

// The totals of a document, the one computation every document screen uses. Each amount
// keeps the decimals of its computation (up to six); rounding happens only when a field is
// stored (the *Fields() rows, or toStored(2)), so 12,1605 is stored 12,16 and no sum
// loses a cent on the way.
//
// Two forms:
//  - sales(): estimates and sales documents, from their part and labour lines. Staff lines
//    carry no amount and are never passed here.
//  - invoice(): customer and supplier invoices, from the delivery notes they group.
// In both, struck lines and struck attached notes count for nothing.
struct DocumentTotals {
    Decimal parts;             // parts gross G = Σ precio × cantidad
    Decimal labour;            // labour sum L = Σ stored line totals
    Decimal subtotal;          // G + L (invoice: Σ notes' subtotals)
    Decimal discount;          // D = Σ line discounts (invoice: Σ notes' discounts)
    Decimal base;              // subtotal − discount
    Decimal vat;               // base × VAT % / 100
    Decimal total;             // base + vat
    Decimal cost;              // Σ stored line costs of the parts
    Decimal effectiveDiscount; // D × 100 / (G + L); 0 when G + L is 0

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
