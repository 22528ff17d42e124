#include "sales/frmtickets.h"

namespace velmor {

namespace {
// vticket: the live counter tickets (the counter-sale vehicle), whatever their state.
const View vticket{"vticket",
                   "SELECT cod_alb, tiket, fecha, base, iva, total, fpago, estado FROM albaran "
                   "WHERE deleted = 0 AND codveh = 1 AND :grupo IS NOT NULL "
                   "AND (:desde IS NULL OR fecha >= :desde) "
                   "AND (:hasta IS NULL OR fecha <= :hasta) "
                   "AND (:fpago IS NULL OR TRIM(fpago) = :fpago) "
                   "ORDER BY fecha, tiket, cod_alb"};
} // namespace

FrmTickets::FrmTickets(QWidget* parent) : ControlList(parent, definition()) {}

ControlList::Definition FrmTickets::definition() {
    using F = Filter;
    using K = Column::Kind;
    Definition d;
    d.name = "frmtickets";
    d.heading = "LISTADO DE TICKETS";
    d.view = vticket;
    d.fromPosition = 15;
    d.toPosition = 16;
    d.choices = {{F::Payment, "cboPago", "Forma de Pago", {"TODAS", "CONTADO", "TARJETA"}, true}};
    // A payment method alone only while both date boxes are empty.
    d.groups = {{F::Dates | F::Payment}, {F::Dates}, {F::Payment, F::OneDate}};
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
