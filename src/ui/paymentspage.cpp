/*
 * Builds the payments page in one of two layouts and keeps its grid, amounts and prints in step
 * with a Document that belongs to the screen. The widgets are only a view: payments are added and
 * summed in that document through def_.lines, then the grid is filled from it and the amounts are
 * read back. Editing has to be switched before the prints are offered, because offerPrints() looks
 * at the editing state. The chosen payment is kept as a row number, so it is checked against the
 * payment count before use.
 */
#include "ui/paymentspage.h"

#include "core/clock.h"
#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "ui/binder.h"
#include "ui/buttonbars.h"
#include "ui/guard.h"
#include "ui/linegrid.h"
#include "ui/platform.h"
#include "ui/screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace velmor {

namespace {

using Col = LineModel::Column;
using K = LineModel::Column::Kind;

// What comes with each layout besides where its parts stand: its sizes and the habits of its
// grid, kept as each invoice screen has always shown them.
struct Look {
    int rowHeight;
    int buttonSize; // "Nuevo Pago", "Calculadora"
    int printSize;
    int amountWidth;
    bool declaredWidths; // the grid's columns as declared, not fitted to their texts
    bool boldFigures;    // the captions of the amounts bold, their boxes greyed
    bool wholeRows;      // a click selects the whole row, and a click on it opens the cell
    bool standing;       // the method's drop-down stands in every row while editing
    bool euros;          // the amounts with " €"
    bool redrawn;        // shown again, the grid is filled again (and loses its selection)
    bool newCurrent;     // a new payment becomes the current row
};

// The sizes and habits are matched to Look by position, so a field added or moved there must be
// added or moved in both tables too. In the second table, for example, the fourth value, 150, is
// the width of the amount boxes.
const Look& lookOf(PaymentsPage::Layout l) {
    // In the order of Look's fields.
    static const Look beside{24, 40, 32, 130, true, false, true, true, true, true, true};
    static const Look below{22, 48, 48, 150, false, true, false, false, false, false, false};
    return l == PaymentsPage::Layout::Beside ? beside : below;
}

} // namespace

// Both def_.lines and doc must be valid already: build() reads the kind of the lines, and
// setEditing() ends in refresh(), which counts the payments of the document. build() goes first
// because the two calls after it work on the widgets it makes.
PaymentsPage::PaymentsPage(QWidget* parent, Definition def, Document* doc)
    : QWidget(parent), def_(std::move(def)), doc_(doc) {
    setObjectName("pnlPagos");
    build();
    setEditing(false);
    offerPrints(false);
}

// The lambdas make one part each and the layout branch at the end decides when they run, so a part
// shared by both layouts is written once.
void PaymentsPage::build() {
    const Look& look = lookOf(def_.layout);
    // value() answers a missing column with an empty caption and width 0, so a definition with
    // fewer than three columns does not read past the list.
    const auto column = [&](int i) { return def_.columns.value(i); };
    Col method{column(1).caption, PaymentLineCols::nombre, K::Text, 30, true, false, false,
               column(1).width};
    method.choices = def_.methods;
    method.standing = look.standing;
    Col paid{column(2).caption, PaymentLineCols::precio, K::Amount, 9, true, false, true,
             column(2).width};
    paid.euros = look.euros;
    const auto grid = [&](QWidget* parent) {
        grdPagos = new LineGrid(parent, "grdPagos", def_.lines->kind,
                                {Col{column(0).caption, PaymentLineCols::fecha, K::Date, 10, true,
                                     false, false, column(0).width},
                                 method, paid});
        grdPagos->verticalHeader()->setDefaultSectionSize(look.rowHeight);
        if (look.declaredWidths) grdPagos->keepDeclaredWidths();
        if (look.wholeRows) {
            grdPagos->setSelectionBehavior(QAbstractItemView::SelectRows);
            // Added to the triggers the grid already has, so its other ways of opening a cell keep
            // working.
            grdPagos->setEditTriggers(grdPagos->editTriggers() |
                                      QAbstractItemView::SelectedClicked);
        }
        const PaymentLines* lines = def_.lines;
        // The pointer is copied into the lambda because the model keeps the function after build()
        // has returned.
        grdPagos->lines()->setListed([lines](const Document& d) { return lines->listed(d); });
        grdPagos->lines()->setDocument(doc_);
        return grdPagos;
    };
    const auto buttons = [&](QBoxLayout* into) {
        cmdNuevoPago = pictureButton(this, "cmdNuevoPago", "Nuevo Pago", "iconos/nuevo_pago.png",
                                     look.buttonSize);
        cmdCalculadora = pictureButton(this, "cmdCalculadora", "Calculadora",
                                       "iconos/calculadora.png", look.buttonSize);
        into->addWidget(cmdNuevoPago);
        into->addWidget(cmdCalculadora);
    };
    const auto prints = [&](QBoxLayout* into) {
        for (const Print& p : def_.prints) {
            QToolButton* b =
                pictureButton(this, p.name, p.tooltip, p.icon, look.printSize, p.caption);
            // The button is tested again when the command arrives, so a print withdrawn in the
            // meantime does not run. `run` is copied, so the lambda does not hold a reference to
            // the loop's variable.
            buttons::onCommand(b, this, [b, run = p.run] {
                if (b->isEnabled()) run();
            });
            prints_ << b;
            into->addWidget(b);
        }
    };
    const auto notes = [&](QBoxLayout* into, int stretch) {
        into->addWidget(new QLabel("Notas", this));
        txtNotas = new QPlainTextEdit(this);
        txtNotas->setObjectName("txtNotas");
        into->addWidget(txtNotas, stretch);
    };
    const auto figures = [&] {
        auto* g = new QGridLayout;
        int row = 0;
        // `box` is the address of the member, so the assignment at the end of the loop fills
        // txtTotalPagos, txtPagado and txtPorPagar in turn.
        for (auto [text, name, box] : {std::tuple{"TOTAL", "txtTotalPagos", &txtTotalPagos},
                                       std::tuple{"PAGADO", "txtPagado", &txtPagado},
                                       std::tuple{"POR PAGAR", "txtPorPagar", &txtPorPagar}}) {
            auto* label = new QLabel(text, this);
            auto* e = new QLineEdit(this);
            e->setObjectName(name);
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(look.amountWidth);
            if (look.boldFigures) {
                label->setStyleSheet("font-weight: bold;");
                e->setEnabled(false);
                label->setBuddy(e);
            }
            g->addWidget(label, row, 0, Qt::AlignRight);
            g->addWidget(e, row++, 1);
            *box = e;
        }
        return g;
    };

    // Each part made where it stands, so that the cursor goes through the page in that order.
    auto* v = new QVBoxLayout(this);
    const QString title = QStringLiteral("HISTORIAL DE PAGOS REALIZADOS");
    if (def_.layout == Layout::Beside) {
        auto* heading = new QLabel(title, this);
        heading->setStyleSheet("font-weight: bold;");
        v->addWidget(heading);
        auto* h = new QHBoxLayout;
        h->addWidget(grid(this), 3);
        auto* side = new QVBoxLayout;
        side->addLayout(figures());
        auto* row = new QHBoxLayout;
        buttons(row);
        row->addStretch(1);
        side->addLayout(row);
        notes(side, 1);
        h->addLayout(side, 2);
        v->addLayout(h, 1);
        auto* printRow = new QHBoxLayout;
        printRow->addStretch(1);
        prints(printRow);
        v->addLayout(printRow);
    } else {
        auto* history = new QGroupBox(title, this);
        auto* h = new QHBoxLayout(history);
        h->addWidget(grid(history), 1);
        auto* column = new QVBoxLayout;
        buttons(column);
        prints(column);
        column->addStretch(1);
        h->addLayout(column);
        v->addWidget(history, 1);
        auto* low = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        notes(left, 0);
        txtNotas->setMaximumHeight(110);
        low->addLayout(left, 1);
        low->addLayout(figures());
        v->addLayout(low);
    }

    connect(cmdNuevoPago, &QToolButton::clicked, this, guarded(this, [this] { addPayment(); }));
    connect(cmdCalculadora, &QToolButton::clicked, this,
            guarded(this, [this] { startCalculatorOrSay(window()); }));
    // Leaving an amount, a strike or a restore sum what is paid again.
    connect(grdPagos->lines(), &LineModel::linesChanged, this, guarded(this, [this] {
                // Summing works on the document, so a signal that comes while the invoice is
                // merely shown is ignored.
                if (editing_) resummed();
            }));
    connect(grdPagos, &LineGrid::toggled, this, guarded(this, [this](int) {
                if (lookOf(def_.layout).redrawn) grdPagos->lines()->setDocument(doc_);
                cmdNuevoPago->setFocus();
            }));
    connect(grdPagos, &QAbstractItemView::clicked, this,
            guarded(this, [this](const QModelIndex& i) { choose(i.row()); }));
}

// Entering editing withdraws the prints, but leaving it does not bring them back: offerPrints()
// must be called afterwards.
void PaymentsPage::setEditing(bool on) {
    editing_ = on;
    if (on)
        for (QToolButton* b : prints_)
            b->setEnabled(false);
    grdPagos->lines()->setEditing(on);
    // Read-only first: a box that takes typing keeps the cursor (Tab types into it), and the
    // cursor goes on from it once it is disabled.
    txtNotas->setReadOnly(!on);
    txtNotas->setEnabled(on);
    cmdNuevoPago->setEnabled(on);
    cmdCalculadora->setEnabled(on);
    refresh();
}

void PaymentsPage::offerPrints(bool storedShown) {
    // Any sum other than zero counts as paid: 0,00 offers nothing, while 50,00 or a negative sum
    // does.
    const bool paid = storedShown && !editing_ && !PaymentLines::paid(*doc_).isZero();
    for (QToolButton* b : prints_)
        b->setEnabled(paid);
}

void PaymentsPage::showDocument() {
    // The row chosen in the former document means nothing in this one.
    current_ = 0;
    reload();
}

// Fills the grid in either layout, unlike refresh(), and leaves current_ alone; currentPayment()
// copes with a row that is gone.
void PaymentsPage::reload() {
    grdPagos->lines()->setDocument(doc_);
    showAmounts();
}

void PaymentsPage::refresh() {
    if (lookOf(def_.layout).redrawn) grdPagos->lines()->setDocument(doc_);
    // With two payments left, a current_ of 2 is past the end and falls back to 0. With none it is
    // 0 as well, and currentPayment() then answers 0.
    if (current_ >= def_.lines->count(*doc_)) current_ = 0;
    showAmounts();
}

qint64 PaymentsPage::currentPayment() const {
    if (current_ >= def_.lines->count(*doc_)) return 0;
    return def_.lines->at(*doc_, current_).id;
}

// The grid's row serves directly as the index into def_.lines, so both must list the payments in
// the same order. An invalid index has row -1 and is dropped.
void PaymentsPage::choose(int row) {
    if (!def_.choosing || editing_ || row < 0) return;
    current_ = row;
    if (!prints_.isEmpty() && prints_.first()->isEnabled()) prints_.first()->setFocus();
}

void PaymentsPage::addPayment() {
    if (!editing_) return;
    const int row = def_.lines->add(*doc_, Clock::today());
    // The payment went straight into the document, so the model is filled again before its new row
    // is addressed. Column 2 below is the amount.
    grdPagos->lines()->setDocument(doc_);
    if (lookOf(def_.layout).newCurrent)
        grdPagos->setCurrentIndex(grdPagos->lines()->index(row, 2));
    else
        grdPagos->scrollToBottom();
    resummed();
}

// Sums first, since showAmounts() reads its figures from the document.
void PaymentsPage::resummed() {
    def_.lines->resum(*doc_);
    showAmounts();
}

void PaymentsPage::showAmounts() {
    // An empty header means no invoice is shown: the boxes are left blank instead of showing
    // zeros.
    const bool any = !doc_->header.isEmpty();
    showText(txtTotalPagos, any ? fmt::money(PaymentLines::total(*doc_)) : QString());
    showText(txtPagado, any ? fmt::money(PaymentLines::paid(*doc_)) : QString());
    showText(txtPorPagar, any ? fmt::money(PaymentLines::outstanding(*doc_)) : QString());
}

} // namespace velmor
