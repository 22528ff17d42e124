#include "purchasing/supplierpayments.h"

#include "core/format.h"

namespace velmor {

namespace {

Decimal amountOf(const QVariant& stored) { return Decimal::fromStored(stored.toLongLong(), 2); }

Line* at(Document& d, int index) {
    QVector<Line>& ls = d.of(SupplierPayments::payments);
    return index >= 0 && index < ls.size() ? &ls[index] : nullptr;
}

} // namespace

LineKind SupplierPayments::lineKind() {
    LineKind k;
    k.name = payments;
    k.table = "pagop";
    k.key = "cod_pag";
    k.link = "codfa";
    k.columns = {"fecha", "nombre", "precio"};
    k.orderBy = "fecha, cod_pag";
    return k;
}

void SupplierPayments::add(Document& d, const QDate& today) {
    Line l;
    l.fields = {{"fecha", fmt::isoDate(today)},
                {"nombre", QStringLiteral("CONTADO")},
                {"precio", outstanding(d).toStored(2)}};
    d.of(payments) << l;
    resum(d);
}

void SupplierPayments::toggle(Document& d, int index) {
    if (Line* l = at(d, index)) {
        l->active = !l->active;
        resum(d);
    }
}

void SupplierPayments::setDate(Document& d, int index, const QDate& date) {
    if (Line* l = at(d, index)) l->fields.insert("fecha", fmt::isoDate(date));
}

void SupplierPayments::setMethod(Document& d, int index, const QString& method) {
    if (Line* l = at(d, index)) l->fields.insert("nombre", method.trimmed());
}

void SupplierPayments::setAmount(Document& d, int index, const Decimal& amount) {
    if (Line* l = at(d, index)) {
        l->fields.insert("precio", amount.toStored(2));
        resum(d);
    }
}

void SupplierPayments::dropAll(Document& d) {
    QVector<Line>& ls = d.of(payments);
    QVector<Line> kept;
    for (Line l : ls) {
        if (l.id == 0) continue;
        l.active = false;
        kept << l;
    }
    ls = kept;
    resum(d);
}

Decimal SupplierPayments::sum(const Document& d) {
    Decimal s = Decimal::fromStored(0, 2);
    for (const Line& l : d.of(payments))
        if (l.active) s += amountOf(l.value("precio"));
    return s;
}

void SupplierPayments::resum(Document& d) { d.header.insert("pagado", sum(d).toStored(2)); }

Decimal SupplierPayments::paid(const Document& d) { return amountOf(d.header.value("pagado")); }

Decimal SupplierPayments::total(const Document& d) { return amountOf(d.header.value("total")); }

Decimal SupplierPayments::outstanding(const Document& d) { return total(d) - paid(d); }

QString SupplierPayments::state(const Decimal& total, const Decimal& paid) {
    return total.toStored(2) == paid.toStored(2) ? QStringLiteral("PAGADO")
                                                 : QStringLiteral("PENDIENTE");
}

} // namespace velmor
