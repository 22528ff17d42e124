/*
 * Describes a period listing of purchase costs almost wholly as data: the constructor hands one
 * Definition to PeriodScreen, and small functions turn a row of sums into box figures and a chart
 * value.
 */
#include "purchasing/frmperdidas.h"

#include "core/format.h"
#include "purchasing/expenseviews.h"
#include "purchasing/frmgraficosp.h"
#include "ui/periodlisting.h"

namespace velmor {

FrmPerdidas::FrmPerdidas(QWidget* parent) : PeriodScreen(parent, definition()) {}

PeriodScreen::Definition FrmPerdidas::definition() {
    Definition d;
    d.name = "frmperdidas";
    d.heading = "GASTOS";
    d.columns = {{"Factura", "codfact"},
                 {"Albarán", "albaran"},
                 {"Fecha", "fecha", fmt::storedDate},
                 {"Nombre", "nombre"},
                 {"N.I.F", "nif"},
                 {"Teléfono", "telefono1"},
                 RecordListModel::Column::money("Coste", "total")};
    // Six widths stand against seven columns, so the last one, "Coste", is given none here.
    d.widths = {130, 80, 90, 320, 100, 100};
    d.boxes = {{{"Base Coste :", "txtBase"}, {"I.V.A Coste :", "txtIva"}, {"TOTAL", "txtTotal"}}};
    d.documents = ExpenseViews::period();
    // The third box is the sum of the totals, not a difference.
    d.figures = [](const Row& sums) {
        // The order must match the boxes above, since nothing but position ties a figure to its
        // caption.
        return Figures{sum(sums, "base"), sum(sums, "iva"), sum(sums, "total")};
    };
    d.chartRows = {"COSTES"};
    d.chartValues = [](const Row& sums) { return QList<Decimal>{sum(sums, "total")}; };
    d.showChart = [](QWidget* p, const ChartSheet& sheet) { FrmGraficosP(p, sheet).exec(); };
    d.print = PeriodListing{"lperdidas", "GASTOS", {"base", "iva", "total"}};
    d.nothingToChart = "NO EXISTEN GASTOS PARA LA CONSTRUCION DEL GRAFICO";
    d.nothingToPrint = "NO HAY GASTOS PARA IMPRIMIR";
    d.documentScreen = "frmpedido";
    // cod_pedido is not among the columns above, so the rows have to carry it besides the fields
    // they show.
    d.codeField = "cod_pedido";
    return d;
}

} // namespace velmor
