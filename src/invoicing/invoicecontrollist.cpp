/*
 * Builds the definition that the lists over customer invoices start from and then complete.
 */
#include "invoicing/invoicecontrollist.h"

#include "invoicing/invoiceviews.h"

namespace velmor {

ControlList::Definition invoiceControlList() {
    using F = ControlList::Filter;
    ControlList::Definition d;
    d.view = InvoiceViews::controlList();
    d.party = ControlList::customers();
    d.party->focusAfter = "cboSerie";
    // The order matters: FrmFacturas hides the state choice as choices[1], so it has to stay
    // second.
    d.choices = {{F::Series,
                  "cboSerie",
                  "Serie",
                  {"TODAS", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
                 {F::State, "cboEstado", "Estado :", {"TODOS", "COBRADO", "PENDIENTE"}}};
    d.opening = {"frmfacturar", {}, "cod_fac", false};
    return d;
}

} // namespace velmor
