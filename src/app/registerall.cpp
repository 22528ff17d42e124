/*
 * Gathers the registration functions of the screen groups into one call, which runProgram makes
 * after computing the start-up values and before it starts the session.
 */
#include "ui/screenregistry.h"

#include "catalogue/cataloguescreens.h"
#include "invoicing/invoicingscreens.h"
#include "purchasing/purchasingscreens.h"
#include "records/recordsscreens.h"
#include "sales/salesscreens.h"
#include "shell/shellscreens.h"

namespace velmor::Screens {

void registerAll() {
    registerShellScreens();
    registerRecordsScreens();
    registerCatalogueScreens();
    registerSalesScreens();
    registerPurchasingScreens();
    registerInvoicingScreens();
}

} // namespace velmor::Screens
