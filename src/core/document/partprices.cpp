/*
 * Works out a part's VAT-inclusive prices and total costs from its typed values. fromRow() loads
 * the amounts, withVat() is the one place where VAT and the exemption are applied, and
 * computedFields() converts the results to stored cents.
 */
#include "core/document/partprices.h"

#include "core/document/percent.h"

namespace velmor {

namespace {
Decimal amount(const Row& r, const char* field) {
    return Decimal::fromStored(r.value(field).toLongLong(), 2);
}
} // namespace

PartPrices PartPrices::fromRow(const Row& producto) {
    PartPrices p;
    p.impuestos = amount(producto, "impuestos");
    p.exento = producto.value("e_impuestos").toInt() != 0;
    p.costo1 = amount(producto, "costo1");
    p.costo2 = amount(producto, "costo2");
    p.precioms = amount(producto, "precioms");
    p.precioos = amount(producto, "precioos");
    p.precioys = amount(producto, "precioys");
    // Trimmed because pfinal() compares the exact text; any other spelling or case counts as no
    // kind chosen.
    p.precioventa = producto.value("precioventa").toString().trimmed();
    return p;
}

Decimal PartPrices::withVat(const Decimal& a) const {
    return exento ? a : a + percentOf(a, impuestos);
}

std::optional<Decimal> PartPrices::pfinal() const {
    if (precioventa == "MAXIMO") return precioms;
    if (precioventa == "OFERTA") return precioos;
    if (precioventa == "MINIMO") return precioys;
    return std::nullopt;
}

std::optional<Decimal> PartPrices::labelPrice() const {
    const auto p = pfinal();
    if (!p) return std::nullopt;
    return withVat(*p);
}

Row PartPrices::computedFields() const {
    // Sums are taken before the conversion to cents: 10.05 at 21 % plus other costs of 2.00 is
    // 14.1605, stored as 1416.
    Row r{{"costo3", costo3().toStored(2)},           {"costototal1", costototal1().toStored(2)},
          {"costototal2", costototal2().toStored(2)}, {"preciomc", preciomc().toStored(2)},
          {"preciooc", preciooc().toStored(2)},       {"precioyc", precioyc().toStored(2)}};
    // Without a kind the key is left out altogether, not set to 0 or null.
    if (const auto p = pfinal()) r.insert("pfinal", p->toStored(2));
    return r;
}

} // namespace velmor
