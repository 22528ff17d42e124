#include "ui/periodscreen.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/payment.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/recordlistview.h"
#include "ui/screenregistry.h"
#include "ui/workingyearswap.h"

#include <QComboBox>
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
        // Room for six integer digits, the decimals and the euro sign.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance("-999.999,99 €") + 16);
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
    display(Rows());
    resize(1000, 640);
}

QString PeriodScreen::method() const {
    const QString m = cboPago->currentText().trimmed();
    return m == every ? QString() : m;
}

void PeriodScreen::choose(Period::Kind kind) {
    // Today is taken at each choice, so that a screen left open over midnight (or over New
    // Year) shows the period of the new day.
    period_ = Period(kind, Clock::today());
    display(Rows());
    requery();
}

void PeriodScreen::requery() {
    if (period_.isNone()) {
        display(Rows());
        return;
    }
    display(def_.rows(Store::current().db(), period_.from(), period_.to(), method()));
}

void PeriodScreen::display(const Rows& rows) {
    rows_ = rows;
    figures_ = def_.figures(rows_);
    for (int i = 0; i < 3; ++i)
        boxes_[i]->setText(fmt::money(figures_[i]));
    model_->setRows(rows_);
}

void PeriodScreen::grafica() {
    if (rows_.isEmpty()) {
        Msg::info(this, def_.nothingToChart, noticeMs);
        return;
    }
    // A day or a month is one column; a quarter or a year one column per month, each month
    // read on its own (a month without documents gives 0). The list keeps the whole period.
    QList<QList<Decimal>> columns;
    const QList<Period> months = period_.months();
    if (months.isEmpty()) {
        columns.append(def_.chartValues(rows_));
    } else {
        QSqlDatabase db = Store::current().db();
        const QString m = method();
        for (const Period& month : months)
            columns.append(def_.chartValues(def_.rows(db, month.from(), month.to(), m)));
    }
    sheet_ = ChartSheet::forPeriod(period_, def_.chartRows, columns);
    def_.showChart(this, sheet_);
}

void PeriodScreen::imprimir() {
    if (rows_.isEmpty()) {
        Msg::info(this, def_.nothingToPrint, noticeMs);
        return;
    }
    outcome_ = PrintService::run(this, def_.print(rows_, figures_, period_, method()));
}

void PeriodScreen::abrir(int row) {
    if (row < 0 || row >= rows_.size()) return;
    const Row& r = rows_[row];
    // The document's year is the working year while its screen shows it; the company's
    // working year comes back afterwards.
    const WorkingYearSwap year(fmt::dateFromIso(r.value("fecha").toString()).year());
    Screens::call(def_.documentScreen, this,
                  {Screens::Mode::ShowOne, def_.documentKey, r.value(def_.codeField).toLongLong()});
    // Back on the same figures: nothing is read again.
    list1->viewport()->update();
    cmdVolver->setFocus();
}

void PeriodScreen::volver() {
    period_ = Period();
    display(Rows());
    accept();
}

void PeriodScreen::reject() { volver(); }

Decimal PeriodScreen::sum(const Rows& rows, const char* field) {
    Decimal s = Decimal::fromStored(0, 2);
    for (const Row& r : rows)
        s += Decimal::fromStored(r.value(field).toLongLong(), 2);
    return s;
}

} // namespace velmor
