/*
 * Describes the bank list and its edit form to the general MasterForm, which does the listing,
 * searching and saving. The definition gives the table, the columns and the texts; the constructor
 * then creates the boxes, binds each one to its column and names the required ones. finishSetup()
 * comes last, once the boxes and bindings exist.
 */
#include "shell/frmbancos.h"

#include "ui/addressblock.h"
#include "ui/formfields.h"
#include "ui/screenregistry.h"

#include <QGroupBox>

namespace velmor {

namespace {
MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmbancos";
    d.heading = "BANCOS";
    d.table = "banco";
    d.code = "cod_banc";
    // The code breaks ties: two banks with the same name always come in the same order, by
    // cod_banc.
    d.orderBy = "t.nombre, t.cod_banc";
    d.keys = {{"NOMBRE", "t.nombre"}, {"1º TELEFONO", "t.telefono1"}};
    d.columns = {{"NOMBRE", "nombre", 260},
                 {"POBLACION", "poblacion", 180},
                 {"1º TELEFONO", "telefono1", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Banco seleccionado?";
    d.deleteNothing = "Seleccione el Banco que desee eleminar";
    d.behaviour.whileSearching = MasterForm::Behaviour::WhileSearching::ShowsNothing;
    d.behaviour.refusedChange = MasterForm::Behaviour::RefusedChange::Cancels;
    return d;
}
} // namespace

FrmBancos::FrmBancos(QWidget* parent, Options opts)
    : MasterForm(parent, definition(), std::move(opts)) {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    auto* code = addBox(box, g, 0, 0, "Código Banco", "txtCodigo", 10, false);
    auto* nombre = addBox(box, g, 1, 0, "Nombre", "txtNombre", 40, true, 2);
    // The address block starts at grid row 2 and the telephones are placed at row 5, so it has
    // rows 2 to 4. A taller block would need the rows below moved down.
    const AddressBlock address(box, g, 2, {.townLength = 30});
    auto* tel1 = addBox(box, g, 5, 0, "1º Telefono", "txtTelefono1", 10);
    digitsOnly(tel1, 10);
    auto* tel2 = addBox(box, g, 5, 1, "2º Telefono", "txtTelefono2", 10);
    digitsOnly(tel2, 10);
    auto* gerente = addBox(box, g, 6, 0, "Gerente", "txtGerente", 40, true, 2);
    contentLayout()->addWidget(box);

    // The names bound here are columns of the table given in definition(), and require() below
    // refers to the same names. A renamed column must change in all these places.
    fields().bind("cod_banc", code, {}, Binder::Shown);
    fields().bind("nombre", nombre);
    address.bindTo(fields(), {.postal = "postal"});
    fields().bind("telefono1", tel1);
    fields().bind("telefono2", tel2);
    fields().bind("gerente", gerente);
    fields().require("nombre", "Introduzca el nombre del banco");
    fields().require("telefono1", "Introduzca el 1º Teléfono del banco");
    finishSetup();
}

} // namespace velmor
