/*
 * Describes the register of issued invoices as data for the generic control list, starting from
 * the definition shared by the invoice lists.
 */
#include "invoicing/frmfacturas.h"

#include "invoicing/invoicecontrollist.h"

namespace velmor {

FrmFacturas::FrmFacturas(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmFacturas::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d = invoiceControlList();
    d.name = "frmfacturas";
    d.heading = "FACTURAS EMITIDAS";
    d.fromPosition = 10;
    d.toPosition = 11;
    // The state list is filled but not shown: invoices of both states are listed.
    d.choices[1].shown = false;
    const F D = F::Dates, C = F::Party, S = F::Series;
    // Ordered from three filters down to one, because the first group whose filters are all given
    // is used. With dates and series set, D | C | S fails for want of a customer and D | S is
    // taken.
    d.groups = {{D | C | S}, {D | S}, {D | C}, {C | S}, {D}, {S}, {C}};
    d.columns = {{"Factura", "numfact", K::Number, 80}, {"S.", "serie", K::Text, 36},
                 {"Fecha", "fecha", K::Date, 90},       {"Nombre/Empresa", "nombre", K::Text, 250},
                 {"D.N.I/N.I.F", "dni", K::Text, 100},  {"Teléfono", "telefono", K::Text, 100},
                 {"Base", "base", K::Amount, 100},      {"I.V.A", "iva", K::Amount, 90},
                 {"Total", "total", K::Amount, 100}};
    d.sums = {{"BTT", "base"}, {"ITT", "iva"}};
    d.layout = "lcontrolf";
    d.title = "Facturas Emitidas";
    return d;
}

} // namespace velmor
