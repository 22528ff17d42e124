/*
 * Describes a control list purely as data: the constructor hands definition() to ControlList, and
 * the fields set there choose the view, the filters, the columns, the sums and the screen that a
 * row opens.
 */
#include "purchasing/frmcontrolap.h"

#include "purchasing/purchaseorderviews.h"

namespace velmor {

FrmControlap::FrmControlap(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmControlap::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d;
    d.name = "frmcontrolap";
    d.heading = "ALBARANES PENDIENTES DE COMPRAS";
    d.view = PurchaseOrderViews::pendingNotes();
    d.fromPosition = 1;
    d.toPosition = 14;
    d.party = suppliers();
    d.groups = {{F::Dates | F::Party}, {F::Dates}, {F::Party}};
    d.columns = {{"Albarán", "albaran", K::Number, 90},   {"Fecha", "fecha", K::Date, 90},
                 {"Nombre", "nombre", K::Text, 260},      {"N.I.F", "nif", K::Text, 100},
                 {"Teléfono", "telefono1", K::Text, 100}, {"Base", "base", K::Amount, 100},
                 {"I.V.A", "iva", K::Amount, 90},         {"Total", "total", K::Amount, 100}};
    d.sums = {{"CTB", "base"}, {"CTI", "iva"}, {"CTT", "total"}};
    d.layout = "lcontrolap";
    d.title = "Albaranes Pendientes de Compras";
    // The order is identified by cod_pedido. ShowOneToChange makes frmpedido open in its
    // OnePending mode, where the order can still be edited, deleted or invoiced.
    d.opening = {"frmpedido", {}, "cod_pedido", true, Screens::Mode::ShowOneToChange};
    return d;
}

} // namespace velmor
