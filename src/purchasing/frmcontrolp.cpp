/*
 * Starts from the definition shared by the supplier invoice lists and overrides what the payments
 * control needs: its positions, a choice of state, the columns, one sum and the print layout.
 */
#include "purchasing/frmcontrolp.h"

#include "purchasing/supplierinvoicecontrollist.h"

namespace velmor {

FrmControlp::FrmControlp(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmControlp::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d = supplierInvoiceControlList();
    d.name = "frmcontrolp";
    d.heading = "CONTROL DE PAGOS";
    d.fromPosition = 1;
    d.toPosition = 2;
    // The shared definition must have filled party before this line, which reaches into it.
    d.party->focusAfter = "cboEstado";
    d.choices = {{F::State, "cboEstado", "Estado :", {"TODOS", "PAGADO", "PENDIENTE"}, true}};
    const F D = F::Dates, P = F::Party, E = F::State;
    // All seven non-empty combinations of dates, supplier and state, with the fuller ones ahead of
    // the parts they contain.
    d.groups = {{D | P | E}, {D | E}, {D | P}, {P | E}, {D}, {E}, {P}};
    d.columns = {{"Factura", "numfact", K::Text, 130},    {"Fecha", "fecha", K::Date, 90},
                 {"Nombre", "nombre", K::Text, 280},      {"N.I.F", "nif", K::Text, 100},
                 {"Teléfono", "telefono1", K::Text, 100}, {"Total", "total", K::Amount, 110},
                 {"Estado", "estado", K::Text, 100}};
    d.sums = {{"CTT", "total"}};
    d.layout = "lcontrolp";
    d.title = "Control de Pagos";
    // A payment recorded there may take the invoice out of the list shown.
    d.opening.reselect = true;
    return d;
}

} // namespace velmor
