/*
 * Holds the figures behind a chart as a grid and turns it into series and categories. forPeriod
 * chooses the column labels and the plotting direction from the kind of period and fills the cells
 * through set. series and categories both follow by_, so each series has one value per category.
 */
#include "ui/chartsheet.h"

namespace velmor {

ChartSheet::ChartSheet(QStringList rowLabels, QStringList columnLabels, PlotBy by)
    : rows_(std::move(rowLabels)), columns_(std::move(columnLabels)), by_(by) {
    // cells_ gets its full size here, so set and value need only check against the labels.
    for (int r = 0; r < rowCount(); ++r)
        cells_.append(QList<Decimal>(columnCount(), Decimal()));
}

void ChartSheet::set(int row, int column, const Decimal& value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    cells_[row][column] = value;
}

ChartSheet ChartSheet::forPeriod(const Period& period, const QStringList& rowLabels,
                                 const QList<QList<Decimal>>& columns) {
    QStringList labels;
    switch (period.kind()) {
    case Period::Day: labels = {"DIARIO"}; break;
    case Period::Month: labels = {"MENSUAL"}; break;
    case Period::Quarter:
    case Period::Year:
        for (const Period& m : period.months())
            labels << Period::monthName(m.from().month());
        break;
    case Period::None: break;
    }
    ChartSheet sheet(rowLabels, labels,
                     period.kind() == Period::Year ? PlotBy::Columns : PlotBy::Rows);
    // The labels set the size: QList::value gives a default Decimal for figures missing from
    // `columns`, and surplus ones are not read.
    for (int c = 0; c < sheet.columnCount(); ++c)
        for (int r = 0; r < sheet.rowCount(); ++r)
            sheet.set(r, c, columns.value(c).value(r));
    return sheet;
}

Decimal ChartSheet::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return cells_[row][column];
}

QList<ChartSheet::Series> ChartSheet::series() const {
    QList<Series> out;
    if (by_ == PlotBy::Rows) {
        for (int r = 0; r < rowCount(); ++r)
            out.append({rows_[r], cells_[r]});
    } else {
        // Two rows over three columns give three series of two values here, but two series of
        // three values when plotted by rows.
        for (int c = 0; c < columnCount(); ++c) {
            Series s{columns_[c], {}};
            for (int r = 0; r < rowCount(); ++r)
                s.values.append(cells_[r][c]);
            out.append(s);
        }
    }
    return out;
}

QStringList ChartSheet::categories() const { return by_ == PlotBy::Rows ? columns_ : rows_; }

} // namespace velmor
