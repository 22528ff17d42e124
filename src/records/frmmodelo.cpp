#include "records/frmmodelo.h"

#include "core/globals.h"
#include "records/customerviews.h"
#include "ui/formfields.h"

#include <QGroupBox>

namespace velmor {

namespace {
MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmmodelo";
    d.heading = "MARCAS Y MODELOS DE VEHICULOS";
    d.table = "modelo";
    d.code = "cod_modelo";
    d.orderBy = "t.marca, t.modelo, t.motor, t.año, t.cod_modelo";
    d.keys = {{"MARCA", "t.marca"}, {"MODELO", "t.modelo"}, {"MOTOR", "t.motor"}, {"AÑO", "t.año"}};
    d.columns = {{"AÑO", "año", 70},
                 {"MARCA", "marca", 200},
                 {"MODELO", "modelo", 200},
                 {"MOTOR", "motor", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar este registro?";
    d.deleteNothing = "Seleccione la Marca y Modelo que desee eleminar";
    // "Buscar" keeps the list as it was until the search text first changes; the boxes show
    // a model only once it is clicked. A save in picker mode returns the model shown after
    // it, also the stored one after a refused change.
    d.behaviour.onBuscar = MasterForm::Behaviour::OnBuscar::KeepsList;
    d.behaviour.whileSearching = MasterForm::Behaviour::WhileSearching::ShowsNothing;
    d.behaviour.pickerSave = MasterForm::Behaviour::PickerSave::ReturnsShown;
    return d;
}
} // namespace

FrmModelo::FrmModelo(QWidget* parent, Options opts)
    : MasterForm(parent, definition(), std::move(opts)) {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    auto* code = addBox(box, g, 0, 0, "Código Modelo", "txtCod_modelo", 10, false);
    auto* year = addBox(box, g, 1, 0, "Año", "txtAño", 4, false);
    digitsOnly(year, 4);
    auto* make = addBox(box, g, 2, 0, "Marca", "txtMarca", 20);
    auto* model = addBox(box, g, 3, 0, "Modelo", "txtModelo", 20);
    auto* engine = addBox(box, g, 4, 0, "Motor", "txtMotor", 20);
    g->setColumnStretch(1, 1);
    contentLayout()->addWidget(box);

    fields().bind("cod_modelo", code, {}, Binder::Shown);
    fields().bind("año", year);
    fields().bind("marca", make);
    fields().bind("modelo", model);
    fields().bind("motor", engine);
    fields().require("año", "Introduzca el año del vehículo");
    fields().require("marca", "Introduzca la marca del vehículo");
    fields().require("modelo", "Introduzca el modelo del vehículo");
    fields().require("motor", "Introduzca el motor del vehículo");

    finishSetup();
}

} // namespace velmor
