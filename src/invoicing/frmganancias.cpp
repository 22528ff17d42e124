#include "invoicing/frmganancias.h"

#include "core/format.h"
#include "invoicing/frmgraficos.h"
#include "invoicing/profitviews.h"

namespace velmor {

FrmGanancias::FrmGanancias(QWidget* parent) : PeriodScreen(parent, definition()) {}

void FrmGanancias::open(QWidget* parent) {
    FrmGanancias f(parent);
    f.exec();
}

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
                 {"Coste", "coste", fmt::storedMoney},
                 {"Precio", "total", fmt::storedMoney}};
    d.widths = {70, 30, 70, 90, 90, 230, 95, 95, 95};
    d.boxes = {
        {{"Importe Venta :", "txtVenta"}, {"Importe Coste :", "txtCoste"}, {"TOTAL", "txtTotal"}}};
    d.rows = &ProfitViews::period;
    d.figures = [](const Rows& rows) {
        const Decimal sales = sum(rows, "total");
        const Decimal costs = sum(rows, "coste");
        return Figures{sales, costs, sales - costs};
    };
    d.chartRows = FrmGraficos::rows();
    d.chartValues = [](const Rows& rows) {
        return QList<Decimal>{sum(rows, "total"), sum(rows, "coste")};
    };
    d.showChart = &FrmGraficos::show;
    d.print = &FrmGanancias::listing;
    d.nothingToChart = "NO EXISTEN GANANCIAS PARA LA CONSTRUCION DEL GRAFICO";
    d.nothingToPrint = "NO HAY GANANCIAS PARA IMPRIMIR";
    // The sales screen shows the document alone and read-only (a counter ticket can be
    // neither changed nor collected from here).
    d.documentScreen = "frmventa";
    d.documentKey = "CONTG";
    d.codeField = "cod_alb";
    return d;
}

PrintJob FrmGanancias::listing(const Rows& rows, const Figures& figures, const Period& period,
                               const QString& method) {
    Report::RowSet lines;
    for (const Row& r : rows) {
        QVariantMap l = r;
        l["fecha"] = fmt::dateFromIso(r.value("fecha").toString());
        l["coste"] = fmt::storedMoney(r.value("coste"));
        l["total"] = fmt::storedMoney(r.value("total"));
        lines.append(l);
    }
    PrintJob job{"lganancias"};
    job.values["titulo"] = "GANANCIAS";
    job.values["desde"] = period.from();
    job.values["hasta"] = period.to();
    job.values["fpago"] = method.isEmpty() ? QStringLiteral("TODAS") : method;
    job.values["registros"] = int(rows.size());
    job.values["IB"] = fmt::money(figures[0]);
    job.values["IC"] = fmt::money(figures[1]);
    job.values["TL"] = fmt::money(figures[2]);
    job.rows["filas"] = lines;
    return job;
}

} // namespace velmor
