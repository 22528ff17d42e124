/*
 * Sets up the general SimpleListForm for the table fpago, with its columns, its messages and the
 * warning that changing a payment method affects the sales and purchases that use it.
 */
#include "shell/frmfpago.h"

namespace velmor {

FrmFpago::FrmFpago(QWidget* parent)
    : SimpleListForm(parent,
                     {"frmfpago", "FORMAS DE PAGO", "fpago", "cod_pa", "nombre", "FORMA DE PAGO",
                      "Forma de Pago", 30, "Introduzca la forma de pago",
                      "¿Está seguro que desea eliminar la Forma de Pago seleccionada?",
                      "Seleccione la Forma de Pago que desee eleminar",
                      "SI MODIFICA LA FORMA DE PAGO AFECTARA A LAS VENTAS/COMPRAS CON DICHA "
                      "FORMA DE PAGO"}) {
    finishSetup();
}

} // namespace velmor
