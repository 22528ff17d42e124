/*
 * Builds the definition shared by the supplier invoice lists; a row opens frmfacturarp by its
 * cod_fac.
 */
#include "purchasing/supplierinvoicecontrollist.h"

#include "purchasing/supplierinvoiceviews.h"

namespace velmor {

ControlList::Definition supplierInvoiceControlList() {
    ControlList::Definition d;
    d.view = SupplierInvoiceViews::controlList();
    d.party = ControlList::suppliers();
    d.opening = {"frmfacturarp", {}, "cod_fac", false};
    return d;
}

} // namespace velmor
