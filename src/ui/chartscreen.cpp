/*
 * Draws a ChartSheet as a bar chart on a screen that is only looked at. The constructor turns each
 * series of the sheet into a bar set, finds the lowest and highest value on the way and scales the
 * value axis by them. The button ends the dialog as accepted, after buttons::onClick has committed
 * pending input.
 */
#include "ui/chartscreen.h"

#include "ui/buttonbars.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace velmor {

namespace {

// A value as the chart plots it (only for drawing: the figures stay Decimals).
qreal plotted(const Decimal& d) { return qreal(d.units()) / std::pow(10.0, d.scale()); }

} // namespace

ChartScreen::ChartScreen(QWidget* parent, const QString& name, const QString& heading,
                         ChartSheet sheet)
    : Screen(parent, name, heading), sheet_(std::move(sheet)) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(screenTitle(this, heading));

    chart_ = new QChart;
    auto* bars = new QBarSeries(chart_);
    // Starting both at 0 keeps the zero line on the axis: values 300 and 500 give 0 to 500, and
    // -200 with 500 gives -200 to 500, before applyNiceNumbers rounds the ends.
    qreal low = 0, high = 0;
    for (const ChartSheet::Series& s : sheet_.series()) {
        auto* set = new QBarSet(s.name, bars);
        for (const Decimal& d : s.values) {
            const qreal x = plotted(d);
            *set << x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        bars->append(set);
    }
    chart_->addSeries(bars);
    auto* categories = new QBarCategoryAxis(chart_);
    categories->append(sheet_.categories());
    chart_->addAxis(categories, Qt::AlignBottom);
    // An axis can be attached only when it and the series both belong to the chart, hence
    // addSeries and addAxis before this.
    bars->attachAxis(categories);
    auto* amounts = new QValueAxis(chart_);
    amounts->setTitleText("€");
    amounts->setLabelFormat("%.0f");
    // True only while both are still 0, with no values or nothing but zeros; the range is then 0
    // to 1.
    if (high <= low) high = low + 1; // an empty chart still has a scale
    amounts->setRange(low, high);
    amounts->applyNiceNumbers();
    chart_->addAxis(amounts, Qt::AlignLeft);
    bars->attachAxis(amounts);
    chart_->legend()->setAlignment(Qt::AlignRight);
    // Spanish figures on the axis (1.500 rather than 1500.00).
    chart_->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    // The locale affects the axis labels only with this switched on.
    chart_->setLocalizeNumbers(true);

    view_ = new QChartView(chart_, this);
    view_->setObjectName("grafico");
    view_->setRenderHint(QPainter::Antialiasing);
    // Shown, not worked on: no input reaches the chart.
    view_->setInteractive(false);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(view_, 1);

    cmdVolver = pictureButton(this, "cmdVolver", "VOLVER", "iconos/volver.png");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdVolver);
    v->addLayout(row);
    buttons::onClick(cmdVolver, this, &ChartScreen::volver);
    resize(960, 620);
}

void ChartScreen::volver() { accept(); }

} // namespace velmor
