#pragma once

#include "core/decimal.h"
#include "core/store.h"

#include <QString>
#include <optional>

namespace velmor {

// The costs and prices of a part (producto): its VAT-inclusive amounts, its total costs and
// its default sale price. The typed values go in; the computed ones keep every decimal
// (10,05 at 21 % is 12,1605) until computedFields() rounds them for storing.
struct PartPrices {
    Decimal impuestos;   // the part's VAT percent
    bool exento = false; // e_impuestos: exempt from VAT
    Decimal costo1;      // supplier's cost without VAT
    Decimal costo2;      // other costs, no VAT added
    Decimal precioms;    // maximum price without VAT
    Decimal precioos;    // offer price without VAT
    Decimal precioys;    // minimum price without VAT
    QString precioventa; // the default price kind: "MAXIMO", "OFERTA" or "MINIMO"

    static PartPrices fromRow(const Row& producto);

    // amount with the part's VAT (the amount itself when the part is exempt).
    Decimal withVat(const Decimal& amount) const;
    Decimal costo3() const { return withVat(costo1); }
    Decimal preciomc() const { return withVat(precioms); }
    Decimal preciooc() const { return withVat(precioos); }
    Decimal precioyc() const { return withVat(precioys); }
    Decimal costototal1() const { return costo1; }
    Decimal costototal2() const { return costo3() + costo2; }

    // pfinal: the price without VAT of the default kind; nothing while no kind is chosen
    // (the stored pfinal is then left as it was).
    std::optional<Decimal> pfinal() const;
    // The VAT-inclusive price of the default kind, printed on shelf labels.
    std::optional<Decimal> labelPrice() const;

    // costo3, costototal1, costototal2, preciomc, preciooc, precioyc, and pfinal when a kind
    // is chosen, at the scale of their columns.
    Row computedFields() const;
};

} // namespace velmor
