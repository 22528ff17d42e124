/*
 * Describes the insurer launcher and builds its listing, in which an insurance company carries the
 * name of its assessor. The listing reads the companies and the assessors separately and joins
 * them in memory by assessor code.
 */
#include "records/frmlseguros.h"

#include "records/insurerviews.h"

namespace velmor {

FrmLSeguros::FrmLSeguros(QWidget* parent) : ListingLauncher(parent, definition()) {}

ListingLauncher::Definition FrmLSeguros::definition() {
    Definition d;
    d.name = "frmlseguros";
    d.heading = {"LISTADO DE COMPAÑIAS", "DE SEGUROS"};
    d.oneTooltip = "Listado de Compañía de Seguros";
    d.oneCaption = {"COMPAÑIA DE", "SEGUROS"};
    d.allTooltip = "Listado de Compañías de Seguros";
    d.allCaption = {"COMPAÑIAS DE", "SEGUROS"};
    d.consultScreen = "frmseguro";
    d.listing = &FrmLSeguros::listing;
    return d;
}

PrintJob FrmLSeguros::listing() {
    QSqlDatabase db = Store::current().db();
    // Each company with the name of its assessor (none when it was deleted).
    QHash<qint64, QString> assessors;
    // simplified removes the gaps left by blank surnames: Ana, blank, Ruiz becomes Ana Ruiz.
    for (const Row& p : InsurerViews::allAssessors(db))
        assessors.insert(p.value("cod_perito").toLongLong(),
                         (p.value("nombre").toString() + ' ' + p.value("apellido1").toString() +
                          ' ' + p.value("apellido2").toString())
                             .simplified());
    Rows rows = InsurerViews::allInsurers(db);
    // Rows are taken by reference because the name is written into the rows that get printed.
    for (Row& r : rows)
        r.insert("perito", assessors.value(r.value("cod_per").toLongLong()));
    return listOf("lseguros", "Listado de Compañías de Seguros", rows);
}

} // namespace velmor
