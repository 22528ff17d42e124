#include "invoicing/invoicecollections.h"

#include "core/format.h"
#include "invoicing/customerinvoice.h"

#include <stdexcept>

namespace velmor {

namespace {

Decimal cents(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }

} // namespace

int InvoiceCollections::count(const Document& d) {
    return int(CustomerInvoice::listed(d, CustomerInvoice::payments).size());
}

const Line& InvoiceCollections::at(const Document& d, int row) {
    const QVector<int> shown = CustomerInvoice::listed(d, CustomerInvoice::payments);
    if (row < 0 || row >= shown.size()) throw std::out_of_range("InvoiceCollections: row");
    return d.lines.find(CustomerInvoice::payments)->at(shown[row]);
}

Line& InvoiceCollections::line(Document& d, int row) {
    const QVector<int> shown = CustomerInvoice::listed(d, CustomerInvoice::payments);
    if (row < 0 || row >= shown.size()) throw std::out_of_range("InvoiceCollections: row");
    return d.of(CustomerInvoice::payments)[shown[row]];
}

Decimal InvoiceCollections::total(const Document& d) { return cents(d.header.value("total")); }

Decimal InvoiceCollections::paid(const Document& d) {
    qint64 sum = 0;
    for (const Line& l : d.of(CustomerInvoice::payments))
        if (l.active) sum += l.value("precio").toLongLong();
    return Decimal::fromStored(sum, 2);
}

Decimal InvoiceCollections::outstanding(const Document& d) {
    return (total(d) - cents(d.header.value("pagado"))).rounded(2);
}

int InvoiceCollections::add(Document& d, const QDate& today) {
    Line l;
    l.fields = {{"fecha", fmt::isoDate(today)},
                {"nombre", defaultMethod},
                {"precio", outstanding(d).toStored(2)}};
    d.of(CustomerInvoice::payments) << l;
    recompute(d);
    return count(d) - 1;
}

void InvoiceCollections::toggle(Document& d, int row) {
    Line& l = line(d, row);
    l.active = !l.active;
    recompute(d);
}

void InvoiceCollections::setAmount(Document& d, int row, const Decimal& amount) {
    line(d, row).fields.insert("precio", amount.toStored(2));
    recompute(d);
}

void InvoiceCollections::setDate(Document& d, int row, const QDate& date) {
    line(d, row).fields.insert("fecha", fmt::isoDate(date));
}

void InvoiceCollections::setMethod(Document& d, int row, const QString& method) {
    line(d, row).fields.insert("nombre", method.trimmed());
}

void InvoiceCollections::recompute(Document& d) { d.header.insert("pagado", paid(d).toStored(2)); }

} // namespace velmor
