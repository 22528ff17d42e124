/*
 * Fills in the launcher's texts, names the screen that shows one customer, and builds the print of
 * all customers from CustomerViews.
 */
#include "records/frmlclientes.h"

#include "records/customerviews.h"

namespace velmor {

FrmLClientes::FrmLClientes(QWidget* parent) : ListingLauncher(parent, definition()) {}

ListingLauncher::Definition FrmLClientes::definition() {
    Definition d;
    d.name = "frmlclientes";
    d.heading = {"LISTADO DE CLIENTES"};
    d.oneTooltip = "Listado de Cliente";
    d.oneCaption = {"CLIENTE"};
    d.allTooltip = "Listado de Clientes";
    d.allCaption = {"CLIENTES"};
    d.consultScreen = "frmclientes";
    // A plain function pointer, which is possible because listing is static and needs no launcher
    // object.
    d.listing = &FrmLClientes::listing;
    return d;
}

PrintJob FrmLClientes::listing() {
    // vcliente in the query state "all rows".
    const Rows rows = CustomerViews::allCustomers(Store::current().db());
    return listOf("lclientes", "Listado de Clientes", rows);
}

} // namespace velmor
