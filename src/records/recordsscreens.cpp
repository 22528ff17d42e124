#include "records/recordsscreens.h"

#include "core/globals.h"
#include "records/frmimpveh.h"
#include "records/frmlperitos.h"
#include "records/frmlseguros.h"
#include "records/frmlvehiculos.h"
#include "records/frmperito.h"
#include "records/frmseguro.h"
#include "records/frmvehiculos.h"
#include "ui/screenregistry.h"

namespace velmor::Screens {

void registerRecordsScreens() {
    add("frmvehiculos", [](QWidget* parent) {
        FrmVehiculos f(parent);
        f.exec();
    });
    add("frmimpveh", [](QWidget* parent) {
        FrmImpVeh d(parent, G().num("VEHICULOHL"));
        d.exec();
    });
    // Insurance companies and their assessors; the vehicle screen picks and creates its
    // insurer through them.
    add("frmseguro", [](QWidget* p) { FrmSeguro(p).exec(); });
    add("frmperito", [](QWidget* p) { FrmPerito(p).exec(); });
    FrmVehiculos::insurerPicker = &FrmSeguro::pick;
    FrmVehiculos::insurerCreateFromCif = &FrmSeguro::createFromCif;
    // The listing launchers.
    add("frmlvehiculos", [](QWidget* p) { FrmLVehiculos(p).exec(); });
    add("frmlseguros", [](QWidget* p) { FrmLSeguros(p).exec(); });
    add("frmlperitos", [](QWidget* p) { FrmLPeritos(p).exec(); });
}

} // namespace velmor::Screens
