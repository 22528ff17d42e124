/*
 * Describes the part-types list by data alone: the constructor hands the base form the table
 * tipop, its key ctipop, its text column tipo and the Spanish titles and messages, with no
 * behaviour added here.
 */
#include "catalogue/frmtipo.h"

namespace velmor {

FrmTipo::FrmTipo(QWidget* parent)
    : SimpleListForm(parent, {"frmtipo",
                              "TIPOS DE REPUESTOS",
                              "tipop",
                              "ctipop",
                              "tipo",
                              "TIPO DE REPUESTOS",
                              "Tipo de Repuestos",
                              30,
                              "Introduzca el tipo de repuesto de inventario",
                              "¿Está seguro que desea eliminar el Tipo de Repuesto seleccionado?",
                              "Seleccione el Tipo de Repuesto que desee eleminar",
                              {}}) {
    finishSetup();
}

} // namespace velmor
