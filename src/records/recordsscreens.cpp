#include "records/recordsscreens.h"

#include "core/globals.h"
#include "records/frmimpveh.h"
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
}

} // namespace velmor::Screens
