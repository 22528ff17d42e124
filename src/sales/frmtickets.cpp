/*
 * Describes the ticket listing as plain data: the filters, query, columns, sums, printout and the
 * screen a row opens. The constructor hands this description to ControlList; definition() is
 * static because it runs before the base object exists.
 */
#include "sales/frmtickets.h"

#include "sales/salesviews.h"

namespace velmor {

FrmTickets::FrmTickets(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmTickets::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d;
    d.name = "frmtickets";
    d.heading = "LISTADO DE TICKETS";
    d.view = SalesViews::ticketList();
    d.fromPosition = 15;
    d.toPosition = 16;
    d.choices = {{F::Payment, "cboPago", "Forma de Pago", {"TODAS", "CONTADO", "TARJETA"}, true}};
    // A payment method alone only while both date boxes are empty.
    d.groups = {{F::Dates | F::Payment}, {F::Dates}, {F::Payment, F::OneDate}};
    // Each second value names a field of the ticketList() rows. The sums below reuse "base" and
    // "iva", so those names change together.
    d.columns = {{"Ticket", "tiket", K::Number, 110}, {"Fecha", "fecha", K::Date, 100},
                 {"Base", "base", K::Amount, 110},    {"I.V.A", "iva", K::Amount, 100},
                 {"Total", "total", K::Amount, 110},  {"Forma de Pago", "fpago", K::Text, 180},
                 {"Estado", "estado", K::Text, 110}};
    d.sums = {{"TBTT", "base"}, {"TITT", "iva"}};
    d.layout = "ltickets";
    d.title = "Listado de Tickets";
    d.opening = {"frmventa", {}, "cod_alb", true};
    return d;
}

} // namespace velmor
