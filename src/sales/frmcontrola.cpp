/*
 * Describes the list of pending delivery notes as data for ControlList, which does the work: view,
 * filters, columns, sums, print layout and the screen a row opens.
 */
#include "sales/frmcontrola.h"

#include "sales/salesviews.h"

namespace velmor {

// definition() is static because it runs before the base class is constructed and may touch no
// member.
FrmControla::FrmControla(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmControla::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d;
    d.name = "frmcontrola";
    d.heading = "ALBARANES PENDIENTES DE VENTAS";
    d.view = SalesViews::pendingNotes();
    d.fromPosition = 1;
    d.toPosition = 14;
    d.party = customers();
    // A customer with an incomplete date range: the customer's notes.
    d.groups = {{F::Dates | F::Party}, {F::Dates}, {F::Party}};
    d.columns = {{"Albarán", "albaran", K::Number, 80},
                 {"Fecha", "fecha", K::Date, 90},
                 {"Nombre/Empresa", "nombre", K::Text, 260},
                 {"D.N.I/N.I.F", "dni", K::Text, 100},
                 {"Teléfono", "telefono", K::Text, 100},
                 {"Base", "base", K::Amount, 100},
                 {"I.V.A", "iva", K::Amount, 90},
                 {"Total", "total", K::Amount, 100}};
    // The summed fields are also columns above; a field renamed in the view must be changed in
    // both places.
    d.sums = {{"ATB", "base"}, {"ATI", "iva"}, {"ATT", "total"}};
    d.layout = "lcontrola";
    d.title = "Albaranes Pendientes";
    d.opening = {"frmventa", "CALBA", "cod_alb", true};
    return d;
}

} // namespace velmor
