/*
 * Supplies the base list form with the supplier-type settings: the names tipoprov, cod_tippro and
 * tipo, then the titles, prompt and messages, all matched by position, so an entry moved here
 * changes its meaning.
 */
#include "catalogue/frmtipro.h"

namespace velmor {

FrmTipro::FrmTipro(QWidget* parent)
    : SimpleListForm(parent, {"frmtipro",
                              "TIPOS DE PROVEEDORES",
                              "tipoprov",
                              "cod_tippro",
                              "tipo",
                              "TIPO DE PROVEEDOR",
                              "Tipo de Proveedor",
                              45,
                              "Introduzca el tipo de proveedor",
                              "¿Está seguro que desea eliminar el Tipo de Proveedor seleccionado?",
                              "Seleccione el Tipo de Proveedor que desee eleminar",
                              {}}) {
    finishSetup();
}

} // namespace velmor
