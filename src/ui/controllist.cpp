/*
 * Runs a list screen that is defined by data: a Definition gives the filters, columns, sums, query
 * and print layout. given() reads the filters, parameters() turns them into the number of one
 * group plus its bind values, and buscar() runs the view's query with them. group_ and searched_
 * then describe what was found: totals and printed rows come from those, so they must change
 * together with the model. A click on a row opens its document.
 */
#include "ui/controllist.h"

#include "core/format.h"
#include "core/masterviews.h"
#include "core/searchviews.h"
#include "report/reporterror.h"
#include "ui/calendario.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/recordlistmodel.h"
#include "ui/recordlistview.h"
#include "ui/workingyearswap.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The party box shows this while party_ is 0, which means no party filter.
const QString todos = QStringLiteral("TODOS");

// A date box holds a date, or part of one, once anything but its slashes and blanks is in it.
bool filled(const QString& text) {
    // The input mask leaves "//" in an empty box, which is not filled; "1//" is.
    for (const QChar c : text)
        if (c != '/' && !c.isSpace()) return true;
    return false;
}

// Amounts are stored as whole hundredths, so 12345 is 123.45; a null reads as 0.
Decimal amount(const QVariant& stored) { return Decimal::fromStored(stored.toLongLong(), 2); }

// A party chosen in its master form opened as a picker; the box shows the tax id, the column
// `taxId` of the party's row that `read` gives for its code.
ControlList::Party pickedParty(const QString& caption, const QString& tooltip, const QString& icon,
                               const QString& picker, Row (*read)(QSqlDatabase, qint64),
                               const QString& taxId) {
    return {caption,
            tooltip,
            icon,
            picker,
            Screens::Mode::Picker,
            [read, taxId](QSqlDatabase db, qint64 code) {
                return read(db, code).value(taxId).toString();
            },
            {}};
}

QString paramOf(ControlList::Filter f) {
    switch (f) {
    case ControlList::Filter::Series: return QStringLiteral("serie");
    case ControlList::Filter::State: return QStringLiteral("estado");
    case ControlList::Filter::Payment: return QStringLiteral("fpago");
    default: return {};
    }
}

} // namespace

ControlList::Party ControlList::customers() {
    return pickedParty("D.N.I/N.I.F", "Asistente de Clientes", "iconos/clientes.png", "frmclientes",
                       &MasterViews::listCustomer, "dni");
}

ControlList::Party ControlList::suppliers() {
    return pickedParty("N.I.F", "Asistente de Proveedores", "iconos/proveedores.png",
                       "frmproveedor", &MasterViews::listSupplier, "nif");
}

// Picks the first group whose conditions fit the filters given, so the order of def.groups decides
// between several that fit. With both dates and a party, a group at index 2 that asks for Dates
// and Party gives grupo 3, unless an earlier one that asks for Dates alone also fits. If none
// fits, grupo stays null and buscar runs no query.
QVariantMap ControlList::parameters(const Definition& def, const Given& given) {
    // All seven names are in the map even when their filters are off, so the query's parameters
    // are the same for every group.
    QVariantMap p{{"grupo", QVariant()}, {"desde", QVariant()}, {"hasta", QVariant()},
                  {"parte", QVariant()}, {"serie", QVariant()}, {"estado", QVariant()},
                  {"fpago", QVariant()}};
    Filters on;
    const bool from = filled(given.from), to = filled(given.to);
    if (from && to) on |= Filter::Dates;
    // One box filled without the other is a state of its own, which a group can require or
    // exclude.
    if (from != to) on |= Filter::OneDate;
    if (given.party != 0) on |= Filter::Party;
    for (auto it = given.chosen.begin(); it != given.chosen.end(); ++it)
        on |= it.key();
    for (int i = 0; i < def.groups.size(); ++i) {
        const Group& g = def.groups[i];
        // All flags of `when` must be on and none of `unless`. A group may leave out a filter that
        // is on; that filter's value then stays null.
        if ((on & g.when) != g.when || (on & g.unless)) continue;
        if (g.when & Filter::Dates) {
            bool okFrom = false, okTo = false;
            const QDate a = fmt::dateFromText(given.from, &okFrom);
            const QDate b = fmt::dateFromText(given.to, &okTo);
            // A date still being typed selects nothing.
            if (!okFrom || !okTo || !a.isValid() || !b.isValid()) return p;
            p["desde"] = fmt::isoDate(a);
            p["hasta"] = fmt::isoDate(b);
        }
        if (g.when & Filter::Party) p["parte"] = given.party;
        for (const Filter f : {Filter::Series, Filter::State, Filter::Payment})
            if (g.when & f) p[paramOf(f)] = given.chosen.value(f);
        p["grupo"] = i + 1;
        return p;
    }
    return p;
}

// The base class reads def before it is moved into def_, so the body uses def_ alone. Signals are
// connected last, after the boxes have their first contents, so building the screen starts no
// search.
ControlList::ControlList(QWidget* parent, Definition def)
    : Screen(parent, def.name, def.heading), def_(std::move(def)) {
    resize(980, 600);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 14, 14, 12);
    outer->addWidget(screenTitle(this, def_.heading));

    auto* filters = new QGridLayout;
    filters->setHorizontalSpacing(8);
    auto dateBox = [this, filters](int col, const QString& caption, const QString& name,
                                   const QString& button) {
        filters->addWidget(new QLabel(caption, this), 0, col);
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setInputMask("99/99/9999");
        box->setFixedWidth(100);
        box->installEventFilter(this);
        filters->addWidget(box, 0, col + 1);
        auto* cal = pictureButton(this, button, "CALENDARIO", "iconos/calendario.png", 24);
        filters->addWidget(cal, 0, col + 2);
        return std::pair{box, cal};
    };
    auto [desde, cal1] = dateBox(0, "Desde Fecha", "txtDesde", "cmdCalendario1");
    auto [hasta, cal2] = dateBox(3, "Hasta Fecha", "txtHasta", "cmdCalendario2");
    txtDesde_ = desde;
    txtHasta_ = hasta;
    // The two date boxes take three grid columns each, 0 to 5.
    int col = 6;
    if (def_.party) {
        filters->addWidget(new QLabel(def_.party->caption, this), 0, col++);
        txtParte_ = new QLineEdit(todos, this);
        txtParte_->setObjectName("txtParte");
        txtParte_->setReadOnly(true);
        txtParte_->setFixedWidth(110);
        filters->addWidget(txtParte_, 0, col++);
        cmdParte_ = pictureButton(this, "cmdParte", def_.party->tooltip, def_.party->icon, 24);
        filters->addWidget(cmdParte_, 0, col++);
    }
    // A hidden choice still gets its box, unplaced, so that choices_ and def_.choices share their
    // indexes.
    for (const Choice& c : def_.choices) {
        auto* label = new QLabel(c.caption, this);
        auto* box = new QComboBox(this);
        box->setObjectName(c.objectName);
        box->addItems(c.items);
        box->setCurrentIndex(0);
        label->setVisible(c.shown);
        box->setVisible(c.shown);
        if (c.shown) {
            filters->addWidget(label, 0, col++);
            filters->addWidget(box, 0, col++);
        }
        choices_ << box;
    }
    filters->setColumnStretch(col, 1);
    outer->addLayout(filters);

    QList<RecordListModel::Column> columns;
    QList<int> widths;
    for (const Column& c : def_.columns) {
        columns << RecordListModel::Column{
            c.caption, c.field, [this, c](const QVariant& v) { return shown(c, v); },
            c.kind == Column::Kind::Amount || c.kind == Column::Kind::Number
                ? Qt::AlignRight | Qt::AlignVCenter
                : Qt::Alignment()};
        widths << c.width;
    }
    model_ = new RecordListModel(columns, this);
    list_ = recordListView(this, model_, widths);
    outer->addWidget(list_, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    cmdImprimir_ = pictureButton(this, "cmdImprimir", "Imprimir", "iconos/imprimir.png", 40);
    cmdVolver_ = pictureButton(this, "cmdVolver", "Volver", "iconos/volver.png", 40);
    bar->addWidget(cmdImprimir_);
    bar->addWidget(cmdVolver_);
    outer->addLayout(bar);
    cmdImprimir_->setEnabled(false);

    // Opening: no filter given, the list empty.
    for (QLineEdit* box : {txtDesde_, txtHasta_})
        connect(box, &QLineEdit::textChanged, this, guarded(this, [this] { buscar(); }));
    connect(cal1, &QToolButton::clicked, this, guarded(this, [this] { calendario(1); }));
    connect(cal2, &QToolButton::clicked, this, guarded(this, [this] { calendario(2); }));
    if (cmdParte_)
        connect(cmdParte_, &QToolButton::clicked, this, guarded(this, [this] { pickParty(); }));
    for (QComboBox* box : choices_)
        connect(box, &QComboBox::activated, this, guarded(this, [this] { buscar(); }));
    connect(list_, &QTableView::clicked, this,
            guarded(this, [this](const QModelIndex& i) { openRow(i.row()); }));
    connect(cmdImprimir_, &QToolButton::clicked, this, guarded(this, [this] { imprimir(); }));
    connect(cmdVolver_, &QToolButton::clicked, this, guarded(this, [this] { volver(); }));
}

bool ControlList::eventFilter(QObject* watched, QEvent* e) {
    // Entering a date box runs the search, as each change of its text does, unless the rows
    // shown are those of the filters shown.
    if (e->type() == QEvent::FocusIn && (watched == txtDesde_ || watched == txtHasta_))
        guard(this, [this] {
            // searched_ is empty before the first search and after one that failed; a finished
            // search fills it even when no group fitted. With equal parameters the rows stay, and
            // with them the pages read so far.
            if (searched_.isEmpty() || parameters(def_, given()) != searched_) buscar();
        });
    return Screen::eventFilter(watched, e);
}

ControlList::Given ControlList::given() const {
    Given g;
    g.from = txtDesde_->text();
    g.to = txtHasta_->text();
    g.party = party_;
    // Index 0 is the entry for no filter, and hidden choices do not filter.
    for (int i = 0; i < def_.choices.size(); ++i)
        if (def_.choices[i].shown && choices_[i]->currentIndex() > 0)
            g.chosen.insert(def_.choices[i].filter, choices_[i]->currentText());
    return g;
}

void ControlList::buscar() {
    // Every search starts from cleared groups: the list of the filters shown, nothing more.
    group_ = 0;
    // Cleared before the query can fail: if it throws, the list is empty, printing is off and the
    // next focus on a date box searches again.
    searched_.clear();
    model_->clear();
    cmdImprimir_->setEnabled(false);
    const QVariantMap p = parameters(def_, given());
    group_ = p.value("grupo").isNull() ? 0 : p.value("grupo").toInt();
    // The list reads its first page; the rest as it is scrolled.
    if (group_ != 0) model_->setQuery(Store::current().db(), def_.view.sql, p);
    // Set only once the query has run, since totals() and job() reuse it for the rows found.
    searched_ = p;
    cmdImprimir_->setEnabled(model_->rowCount() > 0);
}

void ControlList::calendario(int box) {
    QLineEdit* target = box == 1 ? txtDesde_ : txtHasta_;
    // Writing a different day into the box already searches through textChanged; the call at the
    // end covers a day equal to the one shown.
    Calendario::pickInto(this, box == 1 ? def_.fromPosition : def_.toPosition, target);
    target->setFocus();
    buscar();
}

void ControlList::pickParty() {
    const qint64 code = Screens::call(def_.party->picker, this, {def_.party->mode});
    // A code of 0 takes the party filter off, even when one was set before.
    party_ = 0;
    txtParte_->setText(todos);
    if (code != 0) {
        party_ = code;
        txtParte_->setText(def_.party->taxId(Store::current().db(), code));
    }
    // No signal of txtParte_ is connected, so the search has to be started here.
    buscar();
    if (!def_.party->focusAfter.isEmpty())
        if (auto* w = findChild<QWidget*>(def_.party->focusAfter)) w->setFocus();
}

void ControlList::openRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const qint64 code = model_->value(row, def_.opening.codeField).toLongLong();
    const QDate date = fmt::dateFromIso(model_->value(row, def_.dateField).toString());
    {
        // The swap object, made with the year of the row's date, lives as long as the document is
        // open and is destroyed before buscar queries again.
        WorkingYearSwap year(date.year());
        Screens::call(def_.opening.screen, this,
                      Screens::Call(def_.opening.mode, def_.opening.key, code));
    }
    // Back from the document: the list with the filters still shown, or as it was.
    if (def_.opening.reselect) buscar();
    cmdVolver_->setFocus();
}

Rows ControlList::listed() const { return model_->rows(); }

// Totals the whole search through a query of its own, not the rows the list has read. The row
// holds suma0, suma1 and so on in the order of def_.sums, plus the registros that job() prints;
// without a group it is empty and the sums come out as 0.
Row ControlList::totals() const {
    if (group_ == 0) return {};
    QStringList fields;
    for (const auto& sum : def_.sums)
        fields << sum.field;
    return first(Store::current().db(), totalsOver(def_.view.sql, fields), searched_);
}

QList<QPair<QString, Decimal>> ControlList::sums() const { return sumsOf(totals()); }

// Takes the row as an argument so that job() gets the sums and registros from one query.
QList<QPair<QString, Decimal>> ControlList::sumsOf(const Row& totals) const {
    QList<QPair<QString, Decimal>> out;
    for (int i = 0; i < def_.sums.size(); ++i)
        out.append({def_.sums[i].name, amount(totals.value(QStringLiteral("suma%1").arg(i)))});
    return out;
}

// Builds what the report prints. Sums and rows come from searched_, the line describing the
// filters from the boxes as they stand.
PrintJob ControlList::job() const {
    PrintJob job{def_.layout};
    job.values["titulo"] = def_.title;
    const Row t = totals();
    for (const auto& [name, value] : sumsOf(t))
        job.values[name] = QVariant::fromValue(value);
    job.values["registros"] = t.value("registros").toInt();
    const Given g = given();
    // The parts read like "N.I.F X · Estado Y", without the colon of a choice's caption; dates are
    // named only when both boxes are filled.
    QStringList filtros;
    if (filled(g.from) && filled(g.to))
        filtros << QStringLiteral("Desde %1 hasta %2").arg(g.from, g.to);
    if (party_ != 0 && def_.party)
        filtros << QStringLiteral("%1 %2").arg(def_.party->caption, txtParte_->text());
    for (int i = 0; i < def_.choices.size(); ++i)
        if (def_.choices[i].shown && choices_[i]->currentIndex() > 0)
            filtros << QStringLiteral("%1 %2").arg(
                QString(def_.choices[i].caption).remove(':').trimmed(), choices_[i]->currentText());
    job.values["filtros"] = filtros.join(QStringLiteral(" · "));
    // Every row found, not only those the list has read.
    Rows rows;
    for (const Row& r : group_ == 0 ? Rows() : def_.view.rows(Store::current().db(), searched_)) {
        Row out = r;
        for (const Column& c : def_.columns) {
            const QVariant v = r.value(c.field);
            // Amounts go out as Decimals, dates as the text the list shows and other fields as
            // stored.
            if (c.kind == Column::Kind::Amount) out[c.field] = QVariant::fromValue(amount(v));
            if (c.kind == Column::Kind::Date) out[c.field] = shown(c, v);
        }
        rows.append(out);
    }
    job.rows["filas"] = rows;
    return job;
}

void ControlList::imprimir() {
    if (model_->rowCount() == 0) return;
    // This value stands if job() or the run throws. A ReportError is shown here; other exceptions
    // pass on to the guarded click.
    outcome_ = PrintOutcome::Failed;
    try {
        outcome_ = PrintService::run(this, job());
    } catch (const ReportError& e) {
        Msg::info(this, e.message());
    }
}

void ControlList::volver() {
    group_ = 0;
    searched_.clear();
    model_->clear();
    accept();
}

// QDialog calls this on Escape, which therefore clears the list and closes with an accepted
// result, as "Volver" does.
void ControlList::reject() { volver(); }

// Gives the text of a cell in the list, and of dates in the print job. Number falls to the
// default: it is aligned right but not formatted.
QString ControlList::shown(const Column& c, const QVariant& v) const {
    switch (c.kind) {
    case Column::Kind::Date: return fmt::date(fmt::dateFromIso(v.toString()));
    case Column::Kind::Amount: return fmt::money(amount(v));
    default: return v.toString();
    }
}

} // namespace velmor
