#include "invoicing/frmcontrol.h"

#include "invoicing/invoicecontrollist.h"

namespace velmor {

FrmControl::FrmControl(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmControl::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d = invoiceControlList();
    d.name = "frmcontrol";
    d.heading = "CONTROL DE COBROS";
    d.fromPosition = 8;
    d.toPosition = 9;
    // From four filters down to one: the first whose filters are all given is the group of
    // exactly the filters given.
    const F D = F::Dates, C = F::Party, S = F::Series, E = F::State;
    d.groups = {{D | C | S | E}, {D | C | S}, {D | C | E}, {D | S | E}, {D | E},
                {D | S},         {D | C},     {C | S | E}, {C | S},     {C | E},
                {S | E},         {D},         {E},         {S},         {C}};
    d.columns = {{"Factura", "numfact", K::Number, 80}, {"S.", "serie", K::Text, 36},
                 {"Fecha", "fecha", K::Date, 90},       {"Nombre/Empresa", "nombre", K::Text, 280},
                 {"D.N.I/N.I.F", "dni", K::Text, 100},  {"Teléfono", "telefono", K::Text, 100},
                 {"Total", "total", K::Amount, 110},    {"Estado", "estado", K::Text, 100}};
    d.sums = {{"ATT", "total"}};
    d.layout = "lcontrol";
    d.title = "Control de Cobros";
    // A collection recorded there may take the invoice out of the list shown.
    d.opening.reselect = true;
    return d;
}

} // namespace velmor
