/*
 * Takes the shared supplier invoice definition and fills in the register's own name, positions,
 * filters, columns, sums and print layout. The opening is left as the shared definition gives it,
 * while the payments control also asks there for the list to be selected again.
 */
#include "purchasing/frmfacturasp.h"

#include "purchasing/supplierinvoicecontrollist.h"

namespace velmor {

FrmFacturasp::FrmFacturasp(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmFacturasp::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d = supplierInvoiceControlList();
    d.name = "frmfacturasp";
    d.heading = "FACTURAS RECIBIDAS";
    d.fromPosition = 12;
    d.toPosition = 13;
    d.groups = {{F::Dates | F::Party}, {F::Dates}, {F::Party}};
    d.columns = {{"Factura", "numfact", K::Text, 120},    {"Fecha", "fecha", K::Date, 90},
                 {"Nombre", "nombre", K::Text, 250},      {"N.I.F", "nif", K::Text, 100},
                 {"Teléfono", "telefono1", K::Text, 100}, {"Base", "base", K::Amount, 100},
                 {"I.V.A", "iva", K::Amount, 90},         {"Total", "total", K::Amount, 100}};
    // Only base and VAT are summed; the total is a column without a sum of its own.
    d.sums = {{"PBTT", "base"}, {"PITT", "iva"}};
    d.layout = "lcontrolfp";
    d.title = "Facturas Recibidas";
    return d;
}

} // namespace velmor
