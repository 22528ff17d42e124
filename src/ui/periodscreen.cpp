#include "ui/periodscreen.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/payment.h"
#include "core/searchviews.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/recordlistview.h"
#include "ui/screenregistry.h"
#include "ui/workingyearswap.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr const char* every = "TODAS";

QPushButton* command(QWidget* parent, const QString& name, const QString& caption) {
    // The first letter of the caption is the access key.
    auto* b = new QPushButton("&" + caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(110);
    return b;
}

} // namespace

PeriodScreen::PeriodScreen(QWidget* parent, Definition def)
    : Screen(parent, def.name, def.heading), def_(std::move(def)) {
    auto* v = new QVBoxLayout(this);
    v->addWidget(screenTitle(this, def_.heading));

    auto* top = new QHBoxLayout;
    const std::array<std::pair<const char*, const char*>, 4> periods{
        {{"cmdDiario", "DIARIO"},
         {"cmdMensual", "MENSUAL"},
         {"cmdTrimestral", "TRIMESTRAL"},
         {"cmdAnual", "ANUAL"}}};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = command(this, periods[i].first, periods[i].second);
        const auto kind = Period::Kind(i + 1);
        connect(b, &QPushButton::clicked, this, guarded(this, [this, kind] { choose(kind); }));
        top->addWidget(b);
    }
    top->addStretch(1);
    auto* lblPago = new QLabel("Forma de Pago", this);
    cboPago = new QComboBox(this);
    cboPago->setObjectName("cboPago");
    cboPago->setMinimumWidth(200);
    lblPago->setBuddy(cboPago);
    top->addWidget(lblPago);
    top->addWidget(cboPago);
    v->addLayout(top);

    model_ = new RecordListModel(def_.columns, this);
    list1 = recordListView(this, model_, def_.widths);
    list1->verticalHeader()->setDefaultSectionSize(list1->fontMetrics().height() + 8);
    list1->setMinimumHeight(260);
    v->addWidget(list1, 1);

    auto* figures = new QGridLayout;
    figures->setColumnStretch(0, 1);
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(def_.boxes[i].caption, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(def_.boxes[i].name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        // Room for the sums of a busy year: eight integer digits, the decimals and the euro
        // sign, in the bold of the TOTAL box, so that the three boxes line up.
        QFont bold = e->font();
        bold.setBold(true);
        e->setFixedWidth(QFontMetrics(bold).horizontalAdvance("-99.999.999,99 €") + 16);
        l->setBuddy(e);
        figures->addWidget(l, i, 1, Qt::AlignRight);
        figures->addWidget(e, i, 2);
        boxes_[i] = e;
    }
    boxes_[2]->setStyleSheet("font-weight: bold;");
    v->addLayout(figures);

    auto* bottom = new QHBoxLayout;
    QPushButton* cmdGrafica = command(this, "cmdGrafica", "GRAFICA");
    QPushButton* cmdImprimir = command(this, "cmdImprimir", "IMPRIMIR");
    cmdVolver = command(this, "cmdVolver", "VOLVER");
    bottom->addWidget(cmdGrafica);
    bottom->addWidget(cmdImprimir);
    bottom->addStretch(1);
    bottom->addWidget(cmdVolver);
    v->addLayout(bottom);

    connect(cmdGrafica, &QPushButton::clicked, this, guarded(this, [this] { grafica(); }));
    connect(cmdImprimir, &QPushButton::clicked, this, guarded(this, [this] { imprimir(); }));
    connect(cmdVolver, &QPushButton::clicked, this, guarded(this, [this] { volver(); }));
    connect(list1, &QTableView::clicked, this,
            guarded(this, [this](const QModelIndex& i) { abrir(i.row()); }));

    // The box opens on "TODAS", before any period: no rows and 0 in the boxes.
    guard(this, [this] { cboPago->addItems(paymentMethodsWithAll(Store::current().db())); });
    if (cboPago->findText(every) < 0) cboPago->insertItem(0, every);
    cboPago->setCurrentIndex(cboPago->findText(every));
    connect(cboPago, qOverload<int>(&QComboBox::activated), this,
            guarded(this, [this] { requery(); }));
    clearShown();
    resize(1000, 640);
}

QString PeriodScreen::method() const {
    const QString m = cboPago->currentText().trimmed();
    return m == every ? QString() : m;
}

Rows PeriodScreen::shownRows() const { return model_->rows(); }

void PeriodScreen::choose(Period::Kind kind) {
    // Today is taken at each choice, so that a screen left open over midnight (or over New
    // Year) shows the period of the new day.
    period_ = Period(kind, Clock::today());
    clearShown();
    requery();
}

void PeriodScreen::requery() {
    clearShown();
    if (period_.isNone()) return;
    QSqlDatabase db = Store::current().db();
    params_ = PeriodView::params(period_.from(), period_.to(), method());
    // The list reads its first page, the store sums the period.
    model_->setQuery(db, def_.documents.list(), params_);
    sums_ = first(db, def_.documents.totals(), params_);
    showFigures();
}

void PeriodScreen::clearShown() {
    params_.clear();
    sums_.clear();
    model_->clear();
    showFigures();
}

void PeriodScreen::showFigures() {
    figures_ = def_.figures(sums_);
    for (int i = 0; i < 3; ++i)
        boxes_[i]->setText(fmt::money(figures_[i]));
}

void PeriodScreen::grafica() {
    if (sums_.value("registros").toInt() == 0) {
        Msg::info(this, def_.nothingToChart, noticeMs);
        return;
    }
    // A day or a month is one column; a quarter or a year one column per month, all the
    // months summed by one query (a month without documents gives 0). The list keeps the
    // whole period.
    QList<QList<Decimal>> columns;
    const QList<Period> months = period_.months();
    if (months.isEmpty()) {
        columns.append(def_.chartValues(sums_));
    } else {
        QHash<QString, Row> byMonth;
        for (const Row& r : rows(Store::current().db(), def_.documents.months(), params_))
            byMonth.insert(r.value("mes").toString(), r);
        for (const Period& month : months)
            columns.append(def_.chartValues(byMonth.value(month.from().toString("yyyy-MM"))));
    }
    sheet_ = ChartSheet::forPeriod(period_, def_.chartRows, columns);
    def_.showChart(this, sheet_);
}

void PeriodScreen::imprimir() {
    if (sums_.value("registros").toInt() == 0) {
        Msg::info(this, def_.nothingToPrint, noticeMs);
        return;
    }
    // The print lists every row of the period, not only those the list has read.
    const Rows all = rows(Store::current().db(), def_.documents.list(), params_);
    outcome_ = PrintService::run(this, def_.print(all, figures_, period_, method()));
}

void PeriodScreen::abrir(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    // The document's year is the working year while its screen shows it; the company's
    // working year comes back afterwards.
    const WorkingYearSwap year(fmt::dateFromIso(model_->value(row, "fecha").toString()).year());
    Screens::call(def_.documentScreen, this,
                  {Screens::Mode::ShowOne, def_.documentKey,
                   model_->value(row, def_.codeField).toLongLong()});
    // Back on the same figures: nothing is read again.
    list1->viewport()->update();
    cmdVolver->setFocus();
}

void PeriodScreen::volver() {
    period_ = Period();
    clearShown();
    accept();
}

void PeriodScreen::reject() { volver(); }

Decimal PeriodScreen::sum(const Row& sums, const char* name) {
    return Decimal::fromStored(sums.value(name).toLongLong(), 2);
}

} // namespace velmor
