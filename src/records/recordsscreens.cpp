#include "records/recordsscreens.h"

#include "core/globals.h"
#include "records/frmclientes.h"
#include "records/frmcolores.h"
#include "records/frmimpveh.h"
#include "records/frmlclientes.h"
#include "records/frmlperitos.h"
#include "records/frmlseguros.h"
#include "records/frmlvehiculos.h"
#include "records/frmmodelo.h"
#include "records/frmperito.h"
#include "records/frmseguro.h"
#include "records/frmticli.h"
#include "records/frmvehiculos.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerRecordsScreens() {
    add("frmvehiculos", [](QWidget* parent) {
        FrmVehiculos f(parent);
        f.exec();
    });
    // Insurance companies and their assessors; the vehicle screen picks and creates its
    // insurer through them.
    add("frmseguro", [](QWidget* p) { FrmSeguro(p).exec(); });
    add("frmperito", [](QWidget* p) { FrmPerito(p).exec(); });
    FrmVehiculos::insurerPicker = &FrmSeguro::pick;
    FrmVehiculos::insurerCreateFromCif = &FrmSeguro::createFromCif;
    // Customers, makes and models, colours and customer types; the vehicle screen picks and
    // creates its owner and picks its model through them.
    add("frmclientes", [](QWidget* p) { FrmClientes(p).exec(); });
    add("frmmodelo", [](QWidget* p) { FrmModelo(p).exec(); });
    add("frmcolores", [](QWidget* p) { FrmColores(p).exec(); });
    add("frmticli", [](QWidget* p) { FrmTicli(p).exec(); });
    FrmVehiculos::customerPicker = [](QWidget* p) { return FrmClientes::pick(p); };
    FrmVehiculos::customerCreateFromDni = &FrmClientes::createFromDni;
    FrmVehiculos::modelPicker = &FrmModelo::pick;
    // The listing launchers.
    add("frmlclientes", [](QWidget* p) { FrmLClientes(p).exec(); });
    add("frmlvehiculos", [](QWidget* p) { FrmLVehiculos(p).exec(); });
    add("frmlseguros", [](QWidget* p) { FrmLSeguros(p).exec(); });
    add("frmlperitos", [](QWidget* p) { FrmLPeritos(p).exec(); });
}

} // namespace velmor::Screens
