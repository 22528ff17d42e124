/*
 * Sets up a SimpleListForm on the table ctipop, keyed by num and showing descrip, with a drop-down
 * of part types. The class adds no behaviour of its own: the constructor passes the filled-in
 * definition to the base, which does the work.
 */
#include "catalogue/frmcorta.h"

namespace velmor {

namespace {

SimpleListForm::Definition definition() {
    SimpleListForm::Definition d;
    d.name = "frmcorta";
    d.heading = "DESCRIPCION CORTA DE TIPOS DE REPUESTOS";
    d.table = "ctipop";
    d.key = "num";
    d.column = "descrip";
    d.header = "DESCRIPCION CORTA DEL REPUESTO";
    d.label = "Descripción Corta del Repuesto";
    d.maxLength = 30;
    d.emptyName = "Introduzca la descripción corta del repuesto";
    d.deleteQuestion = "¿Está seguro que desea eliminar la Descripción Corta del Repuesto "
                       "seleccionado?";
    d.deleteNothing = "Seleccione la Descripción Corta del Repuesto que desee eleminar";
    // The part type of each description; the drop-down does not filter the list.
    d.choice = {"ctipop",
                "tipop",
                "ctipop",
                "tipo",
                "Tipo de Repuesto",
                "TIPO DE REPUESTO",
                "Introduzca el tipo de repuesto"};
    return d;
}

} // namespace

// finishSetup() runs in the body, when the base has already been built from the definition.
FrmCorta::FrmCorta(QWidget* parent) : SimpleListForm(parent, definition()) { finishSetup(); }

} // namespace velmor
