/*
 * Sets up a Chooser with two buttons, one for the collections control and one for the pending
 * delivery notes. The constructor only passes on fixed texts, pictures and the names of the
 * screens to open.
 */
#include "sales/frmiventa.h"

namespace velmor {

FrmIVenta::FrmIVenta(QWidget* parent)
    : Chooser(parent, {"frmiventa",
                       {"ALBARANES PENDIENTES /", "CONTROL DE COBROS"},
                       {{"cmdControl",
                         "Control de Cobros",
                         "paginas/control_cobros.png",
                         {"CONTROL DE", "COBROS"},
                         "frmcontrol"},
                        {"cmdControla",
                         "Albaranes Pendientes",
                         "paginas/albaranes_pendientes.png",
                         {"ALBARANES", "VENTAS", "PENDIENTES"},
                         "frmcontrola"}}}) {}

} // namespace velmor
