/*
 * Checks how the figures of a period become a bar chart. ChartSheet::forPeriod takes one column of
 * figures per month and lays them out as categories and series, and ChartScreen draws such a sheet
 * with Qt's bar classes. The first test reads the sheet's own grid back, and the second hands a
 * quarter's sheet to a screen and inspects the chart it built.
 */
#include "ui/chartscreen.h"
#include "ui/chartsheet.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

Decimal eur(qint64 cents) { return Decimal::fromStored(cents, 2); }

QStringList names(const QList<ChartSheet::Series>& series) {
    QStringList out;
    for (const auto& s : series)
        out << s.name;
    return out;
}

} // namespace

TEST(ChartSheetTest, SheetOfEachPeriod) {
    const QStringList rows{"VENTAS", "COSTES"};
    struct Case {
        const char* name;
        Period period;
        QStringList categories;
        QStringList series;
    } cases[] = {
        {"day", Period(Period::Day, {2026, 5, 15}), {"DIARIO"}, rows},
        {"month", Period(Period::Month, {2026, 5, 15}), {"MENSUAL"}, rows},
        {"quarter", Period(Period::Quarter, {2026, 5, 15}), {"ABRIL", "MAYO", "JUNIO"}, rows},
        {"year", Period(Period::Year, {2026, 5, 15}), rows, Period::monthNames()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QList<Decimal>> columns;
        // The `i < 1` part gives at least one column even when the period lists no months. Month i
        // gets 100 and 10 cents times i + 1, so the third has 3,00 and 0,30 and a swapped row or
        // month would show.
        for (int i = 0; i < int(c.period.months().size()) || i < 1; ++i)
            columns.append({eur(100 * (i + 1)), eur(10 * (i + 1))});
        const ChartSheet s = ChartSheet::forPeriod(c.period, rows, columns);
        EXPECT_EQ(s.categories(), c.categories);
        EXPECT_EQ(names(s.series()), c.series);
        // Whichever way it is plotted, the cell of month i holds that month's figures.
        EXPECT_EQ(s.rowLabels(), rows);
        for (int i = 0; i < s.columnCount(); ++i) {
            EXPECT_EQ(s.value(0, i), eur(100 * (i + 1)));
            EXPECT_EQ(s.value(1, i), eur(10 * (i + 1)));
        }
    }
    // A year plotted by columns: each month a series of its sales and costs.
    QList<QList<Decimal>> year(12, {eur(0), eur(0)});
    // Only the fourth month has figures, so its series must hold 50,00 and 12,00 in row order
    // while the next month stays at zero.
    year[3] = {eur(5000), eur(1200)};
    const auto series =
        ChartSheet::forPeriod(Period(Period::Year, {2026, 1, 1}), rows, year).series();
    EXPECT_EQ(series[3].values, QList<Decimal>({eur(5000), eur(1200)}));
    EXPECT_EQ(series[4].values, QList<Decimal>({eur(0), eur(0)}));
    // Cells outside the grid are neither written nor read.
    ChartSheet one({"COSTES"}, {"DIARIO"});
    // The grid is one by one, so row 1 and column 1 are each just past its end; neither write may
    // land in cell (0, 0).
    one.set(1, 0, eur(5));
    one.set(0, 1, eur(5));
    EXPECT_EQ(one.value(1, 0), Decimal());
    EXPECT_EQ(one.value(0, 0), Decimal());
}

TEST(ChartSheetTest, ChartDrawsTheSheetAloneAndTakesNoInput) {
    // 2 November falls in the last quarter, so the three columns are October to December, with a
    // zero and a negative figure among them.
    const ChartSheet sheet = ChartSheet::forPeriod(Period(Period::Quarter, {2026, 11, 2}),
                                                   {"COSTES"}, {{eur(150)}, {eur(0)}, {eur(-25)}});
    ChartScreen screen(nullptr, "frmgraficosp", "GASTOS", sheet);
    QChart* chart = screen.chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().first());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->barSets().size(), 1);
    const QBarSet* set = bars->barSets().first();
    EXPECT_EQ(set->label(), "COSTES");
    ASSERT_EQ(set->count(), 3);
    // Bars are plotted in euros, not cents: 150 becomes 1.5 and -25 becomes -0.25, keeping its
    // sign.
    EXPECT_DOUBLE_EQ(set->at(0), 1.5);
    EXPECT_DOUBLE_EQ(set->at(2), -0.25);
    auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(axes.first())->categories(),
              QStringList({"OCTUBRE", "NOVIEMBRE", "DICIEMBRE"}));
    EXPECT_EQ(chart->axes(Qt::Vertical).first()->titleText(), "€");
    auto* view = screen.findChild<QWidget*>("grafico");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);

    // Shown first, so that being invisible afterwards is the work of the button.
    screen.show();
    screen.findChild<QToolButton*>("cmdVolver")->click();
    EXPECT_FALSE(screen.isVisible());
}
