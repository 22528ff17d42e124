#include "purchasing/frmperdidas.h"

#include "core/format.h"
#include "purchasing/expenseviews.h"
#include "purchasing/frmgraficosp.h"

namespace velmor {

FrmPerdidas::FrmPerdidas(QWidget* parent) : PeriodScreen(parent, definition()) {}

void FrmPerdidas::open(QWidget* parent) {
    FrmPerdidas f(parent);
    f.exec();
}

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
                 {"Coste", "total", fmt::storedMoney}};
    d.widths = {130, 80, 90, 320, 100, 100};
    d.boxes = {{{"Base Coste :", "txtBase"}, {"I.V.A Coste :", "txtIva"}, {"TOTAL", "txtTotal"}}};
    d.rows = &ExpenseViews::period;
    // The third box is the sum of the totals, not a difference.
    d.figures = [](const Rows& rows) {
        return Figures{sum(rows, "base"), sum(rows, "iva"), sum(rows, "total")};
    };
    d.chartRows = FrmGraficosP::rows();
    d.chartValues = [](const Rows& rows) { return QList<Decimal>{sum(rows, "total")}; };
    d.showChart = &FrmGraficosP::show;
    d.print = &FrmPerdidas::listing;
    d.nothingToChart = "NO EXISTEN GASTOS PARA LA CONSTRUCION DEL GRAFICO";
    d.nothingToPrint = "NO HAY GASTOS PARA IMPRIMIR";
    d.documentScreen = "frmpedido";
    d.codeField = "cod_pedido";
    return d;
}

PrintJob FrmPerdidas::listing(const Rows& rows, const Figures& figures, const Period& period,
                              const QString& method) {
    Report::RowSet lines;
    for (const Row& r : rows) {
        QVariantMap l = r;
        l["fecha"] = fmt::dateFromIso(r.value("fecha").toString());
        for (const char* f : {"base", "iva", "total"})
            l[f] = fmt::storedMoney(r.value(f));
        lines.append(l);
    }
    PrintJob job{"lperdidas"};
    job.values["titulo"] = "GASTOS";
    job.values["desde"] = period.from();
    job.values["hasta"] = period.to();
    job.values["fpago"] = method.isEmpty() ? QStringLiteral("TODAS") : method;
    job.values["registros"] = int(rows.size());
    // The sums of the bases, of the VAT and of the totals.
    job.values["IB"] = fmt::money(figures[0]);
    job.values["IC"] = fmt::money(figures[1]);
    job.values["TL"] = fmt::money(figures[2]);
    job.rows["filas"] = lines;
    return job;
}

} // namespace velmor
