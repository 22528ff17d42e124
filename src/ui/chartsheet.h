#pragma once

#include "core/decimal.h"
#include "core/period.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// The data sheet behind a chart: a grid whose header row names its data columns (the
// categories A, B, C…), whose header column names its data rows (1, 2…) and whose cells hold
// the values. It holds nothing but what was written into it. Plotted by rows, each data row
// is a series over the column labels; plotted by columns, each data column is a series over
// the row labels. Widget-free: the screens fill it and the chart draws it.
class ChartSheet {
public:
    enum class PlotBy { Rows, Columns };

    struct Series {
        QString name;
        QList<Decimal> values; // one per category, in order
    };

    ChartSheet() = default;
    // Every cell starts at 0.
    ChartSheet(QStringList rowLabels, QStringList columnLabels, PlotBy by = PlotBy::Rows);

    // The sheet of a period's figures: one column "DIARIO" for a day, "MENSUAL" for a month,
    // one column per month named after it for a quarter, and the twelve months of a year
    // plotted by columns (each month a series over the rows). `columns` holds the values of
    // each column, one per row label, in order.
    static ChartSheet forPeriod(const Period& period, const QStringList& rowLabels,
                                const QList<QList<Decimal>>& columns);

    const QStringList& rowLabels() const { return rows_; }
    const QStringList& columnLabels() const { return columns_; }
    PlotBy plotBy() const { return by_; }
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return int(columns_.size()); }

    // A cell by its data row and column, from 0; outside the grid nothing is written and 0
    // is read.
    void set(int row, int column, const Decimal& value);
    Decimal value(int row, int column) const;

    // What the chart draws: its series and the categories they run over.
    QList<Series> series() const;
    QStringList categories() const;

private:
    QStringList rows_;
    QStringList columns_;
    PlotBy by_ = PlotBy::Rows;
    QList<QList<Decimal>> cells_; // [row][column]
};

} // namespace velmor
