/*
 * Reads, creates and prices the part lines of a document. Stored lines come in through of() and
 * fromRow(); new ones are built by newLine() from a description and the document's own fields. The
 * amounts form a chain, gross, discount, pretotal, worked out on demand and not kept in the line.
 */
#include "core/document/partline.h"

#include "core/document/documentcolumns.h"
#include "core/document/percent.h"

namespace velmor {

QVector<PartLine> PartLine::of(const Document& d, const QString& lineKind, bool recost) {
    QVector<PartLine> out;
    for (const Line& l : d.of(lineKind)) {
        PartLine p = fromRow(l.fields);
        // The line's own flag overrides borrar, because striking a line in memory may change the
        // flag alone.
        p.active = l.active;
        // Without recost the stored coste stands, even if cost or cantidad no longer multiply to
        // it.
        if (recost) p.coste = p.lineCost();
        out << p;
    }
    return out;
}

const char* const PartLine::discountTooHighText = "El Descuento no puede ser superior a 100%";

Row PartLine::describing(const Row& p) {
    using C = PartLineCols;
    return {{C::fisico, p.value("cod_fisico")}, {C::tipo, p.value("tipo_nombre")},
            {C::corta, p.value("corta")},       {C::venta, p.value("venta")},
            {C::marca, p.value("marca")},       {C::modelo, p.value("modelo")},
            {C::motor, p.value("motor")},       {C::anio, p.value("año")}};
}

Row PartLine::generic() {
    using C = PartLineCols;
    return {{C::fisico, "000000000000000"}, {C::tipo, "GENERAL"},  {C::corta, "GENERAL"},
            {C::venta, "GENERAL"},          {C::marca, "GENERAL"}, {C::modelo, "GENERAL"},
            {C::motor, "GENERAL"},          {C::anio, "9999"}};
}

Line PartLine::newLine(const Row& description, const Row& own) {
    Line l;
    l.fields = description;
    l.fields.insert(PartLineCols::cantidad, 1);
    l.fields.insert(PartLineCols::descuento, 0);
    // The document's own fields go in last, so they can replace the description, the quantity of 1
    // or the discount of 0.
    l.fields.insert(own);
    return l;
}

PartLine PartLine::fromRow(const LineFields& row) {
    using C = PartLineCols;
    PartLine l;
    l.precio = Decimal::fromStored(row.value(C::precio).toLongLong(), 2);
    l.cantidad = row.value(C::cantidad).toLongLong();
    l.descuento = Decimal::fromStored(row.value(C::descuento).toLongLong(), 2);
    l.cost = Decimal::fromStored(row.value(C::cost).toLongLong(), 2);
    l.coste = Decimal::fromStored(row.value(C::coste).toLongLong(), 2);
    l.active = !row.contains(C::borrar) || row.value(C::borrar).toInt() != 0;
    return l;
}

Decimal PartLine::gross() const { return precio.mul(cantidad, moneyScale); }

// The discount is rounded before it is subtracted: 3 units at 10.05 give 30.15, 15 % of that is
// 4.5225, rounded to 4.52, and pretotal is 25.63.
Decimal PartLine::discount() const { return percentOf(gross(), descuento, moneyScale); }

Decimal PartLine::pretotal() const { return gross() - discount(); }

Decimal PartLine::lineCost() const { return cost.mul(cantidad, cost.scale()); }

bool PartLine::discountAllowed(const Decimal& percent) {
    // Both ends are allowed: 0 and 100 pass, -1 and 100.01 don't.
    return !percent.isNegative() && percent <= Decimal(100);
}

} // namespace velmor
