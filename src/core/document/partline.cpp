#include "core/document/partline.h"

#include "core/document/percent.h"

namespace velmor {

QVector<PartLine> PartLine::of(const Document& d, const QString& lineKind, bool recost) {
    QVector<PartLine> out;
    for (const Line& l : d.of(lineKind)) {
        PartLine p = fromRow(l.fields);
        p.active = l.active;
        if (recost) p.coste = p.lineCost();
        out << p;
    }
    return out;
}

const char* const PartLine::discountTooHighText = "El Descuento no puede ser superior a 100%";

Row PartLine::describing(const Row& p) {
    return {{"fisico", p.value("cod_fisico")}, {"tipo", p.value("tipo_nombre")},
            {"corta", p.value("corta")},       {"venta", p.value("venta")},
            {"marca", p.value("marca")},       {"modelo", p.value("modelo")},
            {"motor", p.value("motor")},       {"año", p.value("año")}};
}

Row PartLine::generic() {
    return {{"fisico", "000000000000000"}, {"tipo", "GENERAL"},  {"corta", "GENERAL"},
            {"venta", "GENERAL"},          {"marca", "GENERAL"}, {"modelo", "GENERAL"},
            {"motor", "GENERAL"},          {"año", "9999"}};
}

Line PartLine::newLine(const Row& description, const Row& own) {
    Line l;
    l.fields = description;
    l.fields.insert("cantidad", 1);
    l.fields.insert("descuento", 0);
    l.fields.insert(own);
    return l;
}

PartLine PartLine::fromRow(const LineFields& row) {
    PartLine l;
    l.precio = Decimal::fromStored(row.value(QStringLiteral("precio")).toLongLong(), 2);
    l.cantidad = row.value(QStringLiteral("cantidad")).toLongLong();
    l.descuento = Decimal::fromStored(row.value(QStringLiteral("descuento")).toLongLong(), 2);
    l.cost = Decimal::fromStored(row.value(QStringLiteral("cost")).toLongLong(), 2);
    l.coste = Decimal::fromStored(row.value(QStringLiteral("coste")).toLongLong(), 2);
    l.active = !row.contains(QStringLiteral("borrar")) || row.value(QStringLiteral("borrar")).toInt() != 0;
    return l;
}

Decimal PartLine::gross() const { return precio.mul(cantidad, moneyScale); }

Decimal PartLine::discount() const { return percentOf(gross(), descuento, moneyScale); }

Decimal PartLine::pretotal() const { return gross() - discount(); }

Decimal PartLine::lineCost() const { return cost.mul(cantidad, cost.scale()); }

bool PartLine::discountAllowed(const Decimal& percent) {
    return !percent.isNegative() && percent <= Decimal(100);
}

} // namespace velmor
