/*
 * Describes the colour list to SimpleListForm: the table, its key and text columns, the captions
 * and the messages; how the list behaves comes from the base class.
 */
#include "records/frmcolores.h"

namespace velmor {

FrmColores::FrmColores(QWidget* parent)
    : SimpleListForm(parent, {"frmcolores",
                              "COLORES",
                              "colores",
                              "cod_co",
                              "nombre",
                              "COLOR",
                              "Color",
                              20,
                              "Introduzca el color",
                              "¿Está seguro que desea eliminar el Color seleccionado?",
                              "Seleccione el Color que desee eleminar",
                              {}}) {
    // Runs last, once the base has its description.
    finishSetup();
}

} // namespace velmor
