/*
 * Sets up the customer-type list entirely through the description passed to SimpleListForm: table
 * tipocli, key codtipcli, text column nombre, captions and messages; finishSetup() then completes
 * the screen.
 */
#include "records/frmticli.h"

namespace velmor {

FrmTicli::FrmTicli(QWidget* parent)
    : SimpleListForm(parent,
                     {"frmticli", "TIPOS DE CLIENTES", "tipocli", "codtipcli", "nombre",
                      "TIPO DE CLIENTE", "Tipo de Cliente", 40, "Introduzca el tipo de cliente",
                      "¿Está seguro que desea eliminar el Tipo de Cliente seleccionado?",
                      "Seleccione el Tipo de Cliente que desee eleminar",
                      "SI MODIFICA EL TIPO DE CLIENTE AFECTARA A LOS CLIENTES CON DICHO TIPO"}) {
    finishSetup();
}

} // namespace velmor
