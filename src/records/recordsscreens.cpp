/*
 * Binds screen names to the code that opens them. The master screens get an opener that takes a
 * Call and returns a qint64, together with a set of modes; the plain dialogs and the listing
 * launchers get a function that runs the form and returns nothing. An opener written out here
 * serves its special modes itself and passes the rest to runMaster.
 */
#include "records/recordsscreens.h"

#include "records/frmclientes.h"
#include "records/frmcolores.h"
#include "records/frmlclientes.h"
#include "records/frmlperitos.h"
#include "records/frmlseguros.h"
#include "records/frmlvehiculos.h"
#include "records/frmmodelo.h"
#include "records/frmperito.h"
#include "records/frmseguro.h"
#include "records/frmticli.h"
#include "records/frmvehiculos.h"
#include "ui/mastercall.h"

namespace velmor::Screens {

void registerRecordsScreens() {
    // Customers: also the picker of a vehicle through its owner.
    add("frmclientes", Opener([](QWidget* p, const Call& c) -> qint64 {
            // Picking through the owner has its own entry, so it is taken out before runMaster
            // gets the call.
            if (c.mode == Mode::PickVehicle) return FrmClientes::pickVehicle(p);
            return runMaster<FrmClientes>(p, c);
        }),
        masterModes() << Mode::PickVehicle);
    // Vehicles: the picker withholds "Nuevo"; a card shows one vehicle read-only.
    add("frmvehiculos", Opener([](QWidget* p, const Call& c) -> qint64 {
            switch (c.mode) {
            case Mode::Picker:
            case Mode::PickerWithoutNew: return FrmVehiculos::pick(p);
            // A card chooses no vehicle, so the answer is 0.
            case Mode::ShowOne: FrmVehiculos::showOne(p, c.code); return 0;
            default: return runMaster<FrmVehiculos>(p, c);
            }
        }),
        masterModes() << Mode::ShowOne);
    add("frmseguro", Opener(&runMaster<FrmSeguro>), masterModes());
    add("frmperito", Opener(&runMaster<FrmPerito>), masterModes());
    add("frmmodelo", Opener(&runMaster<FrmModelo>), masterModes());
    // The form is a temporary that lives until exec() returns, so the next opening builds a new
    // one.
    add("frmcolores", [](QWidget* p) { FrmColores(p).exec(); });
    add("frmticli", [](QWidget* p) { FrmTicli(p).exec(); });
    // The listing launchers.
    add("frmlclientes", [](QWidget* p) { FrmLClientes(p).exec(); });
    add("frmlvehiculos", [](QWidget* p) { FrmLVehiculos(p).exec(); });
    add("frmlseguros", [](QWidget* p) { FrmLSeguros(p).exec(); });
    add("frmlperitos", [](QWidget* p) { FrmLPeritos(p).exec(); });
}

} // namespace velmor::Screens
