/*
 * Describes the profit screen as data for the generic period screen, which supplies the behaviour.
 * The same row of sums feeds both the boxes and the chart through two small functions, and the
 * chart sheet made from it opens in FrmGraficos.
 */
#include "invoicing/frmganancias.h"

#include "core/format.h"
#include "invoicing/frmgraficos.h"
#include "invoicing/profitviews.h"
#include "ui/periodlisting.h"

namespace velmor {

FrmGanancias::FrmGanancias(QWidget* parent) : PeriodScreen(parent, definition()) {}

PeriodScreen::Definition FrmGanancias::definition() {
    Definition d;
    d.name = "frmganancias";
    d.heading = "GANANCIAS";
    d.columns = {{"Albarán", "albaran"},
                 {"S.", "serie"},
                 {"Factura", "codfact"},
                 {"Ticket", "tiket"},
                 {"Fecha", "fecha", fmt::storedDate},
                 {"Nombre/Empresa", "nombre"},
                 {"D.N.I/N.I.F", "dni"},
                 {"Teléfono", "telefono"},
                 RecordListModel::Column::money("Coste", "coste"),
                 RecordListModel::Column::money("Precio", "total")};
    d.widths = {70, 30, 70, 90, 90, 230, 95, 95, 95};
    d.boxes = {
        {{"Importe Venta :", "txtVenta"}, {"Importe Coste :", "txtCoste"}, {"TOTAL", "txtTotal"}}};
    d.documents = ProfitViews::period();
    // The figures follow the order of the boxes above: sales of 500 and costs of 320 give 500, 320
    // and 180. A loss comes out negative.
    d.figures = [](const Row& sums) {
        const Decimal sales = sum(sums, "total");
        const Decimal costs = sum(sums, "coste");
        return Figures{sales, costs, sales - costs};
    };
    d.chartRows = {"VENTAS", "COSTES"};
    // The values must keep the order of chartRows, sales before costs, or the bars would carry
    // each other's names.
    d.chartValues = [](const Row& sums) {
        return QList<Decimal>{sum(sums, "total"), sum(sums, "coste")};
    };
    d.showChart = [](QWidget* p, const ChartSheet& sheet) { FrmGraficos(p, sheet).exec(); };
    d.print = PeriodListing{"lganancias", "GANANCIAS", {"coste", "total"}};
    d.nothingToChart = "NO EXISTEN GANANCIAS PARA LA CONSTRUCION DEL GRAFICO";
    d.nothingToPrint = "NO HAY GANANCIAS PARA IMPRIMIR";
    // The sales screen shows the document alone and read-only (a counter ticket can be
    // neither changed nor collected from here).
    d.documentScreen = "frmventa";
    d.documentKey = "CONTG";
    // The row's key for opening the document; it is not among the columns shown.
    d.codeField = "cod_alb";
    return d;
}

} // namespace velmor
