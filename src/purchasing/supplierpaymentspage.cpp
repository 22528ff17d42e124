/*
 * Builds the payments page and keeps it in step with the document it shares with the screen. A
 * change in the grid during an edit runs resummed, which updates the sum in the document, then the
 * amount boxes, then tells the screen through paidChanged. Notes go straight into the document's
 * header as they are typed. The flag editing_ gates all these writes, and refresh goes the other
 * way, from the document to the widgets.
 */
#include "purchasing/supplierpaymentspage.h"

#include "core/clock.h"
#include "core/format.h"
#include "purchasing/supplierpayments.h"
#include "ui/guard.h"
#include "ui/linegrid.h"
#include "ui/platform.h"
#include "ui/screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

using Col = LineModel::Column;
using K = LineModel::Column::Kind;

// The box only displays: it is read-only, disabled and out of the focus chain, and updateAmounts
// is what fills it.
QLineEdit* amountBox(QWidget* parent, QGridLayout* g, int row, const QString& caption,
                     const QString& name) {
    auto* l = new QLabel(caption, parent);
    l->setStyleSheet("font-weight: bold;");
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setEnabled(false);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(150);
    l->setBuddy(e);
    g->addWidget(l, row, 0, Qt::AlignRight);
    g->addWidget(e, row, 1);
    return e;
}

} // namespace

SupplierPaymentsPage::SupplierPaymentsPage(QWidget* parent, Document* doc,
                                           const QStringList& methods)
    : QWidget(parent), doc_(doc) {
    setObjectName("paginaPagos");
    auto* v = new QVBoxLayout(this);
    auto* history = new QGroupBox("HISTORIAL DE PAGOS REALIZADOS", this);
    auto* h = new QHBoxLayout(history);
    Col method{"Forma de Pago", "nombre", K::Text, 30, true, false, false, 260};
    method.choices = methods;
    grdPagos = new LineGrid(history, "grdPagos", SupplierPayments::lineKind(),
                            {Col{"Fecha", "fecha", K::Date, 10, true, false, false, 110}, method,
                             Col{"Pagado", "precio", K::Amount, 9, true, false, true, 120}});
    // The same pointer is handed over again in refresh and nuevoPago, after the document's lines
    // have changed beneath the model.
    grdPagos->lines()->setDocument(doc_);
    h->addWidget(grdPagos, 1);
    auto* buttons = new QVBoxLayout;
    cmdNuevoPago = pictureButton(history, "cmdNuevoPago", "Nuevo Pago", "iconos/nuevo_pago.png");
    cmdCalculadora =
        pictureButton(history, "cmdCalculadora", "Calculadora", "iconos/calculadora.png");
    cmdResumen =
        pictureButton(history, "cmdResumen", "Resumen", "iconos/resumen.png", 48, "R&esumen");
    for (QToolButton* b : {cmdNuevoPago, cmdCalculadora, cmdResumen})
        buttons->addWidget(b);
    buttons->addStretch(1);
    h->addLayout(buttons);
    v->addWidget(history, 1);

    auto* low = new QHBoxLayout;
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel("Notas", this));
    txtNotas = new QPlainTextEdit(this);
    txtNotas->setObjectName("txtNotas");
    txtNotas->setMaximumHeight(110);
    notes->addWidget(txtNotas);
    low->addLayout(notes, 1);
    auto* amounts = new QGridLayout;
    txtTotalP = amountBox(this, amounts, 0, "TOTAL", "txtTotalP");
    txtPagado = amountBox(this, amounts, 1, "PAGADO", "txtPagado");
    txtPorPagar = amountBox(this, amounts, 2, "POR PAGAR", "txtPorPagar");
    low->addLayout(amounts);
    v->addLayout(low);

    connect(cmdNuevoPago, &QToolButton::clicked, this, guarded(this, [this] { nuevoPago(); }));
    connect(cmdCalculadora, &QToolButton::clicked, this,
            guarded(this, [this] { startCalculatorOrSay(window()); }));
    connect(cmdResumen, &QToolButton::clicked, this, [this] { emit summaryRequested(); });
    // Leaving a "Pagado" cell, and a strike or restore, re-sum what is paid.
    connect(grdPagos->lines(), &LineModel::linesChanged, this, guarded(this, [this] {
                // A linesChanged that arrives outside an edit must not alter the sum or announce a
                // change.
                if (editing_) resummed();
            }));
    connect(grdPagos, &LineGrid::toggled, this,
            guarded(this, [this](int) { cmdNuevoPago->setFocus(); }));
    connect(txtNotas, &QPlainTextEdit::textChanged, this, [this] {
        // Each keystroke reaches the header, so the document holds the current notes without a
        // separate gathering step.
        if (editing_) doc_->header.insert("notas", txtNotas->toPlainText());
    });
    // Both calls are needed: setEditing(false) leaves "Resumen" as it was, and offerSummary(false)
    // is what disables it.
    setEditing(false);
    offerSummary(false);
}

// Ending an edit does not bring "Resumen" back. The caller does that with offerSummary, and only
// afterwards, because offerSummary refuses while editing_ is still set.
void SupplierPaymentsPage::setEditing(bool on) {
    editing_ = on;
    grdPagos->lines()->setEditing(on);
    txtNotas->setReadOnly(!on);
    txtNotas->setEnabled(on);
    cmdNuevoPago->setEnabled(on);
    cmdCalculadora->setEnabled(on);
    if (on) cmdResumen->setEnabled(false);
}

void SupplierPaymentsPage::offerSummary(bool storedShown) {
    cmdResumen->setEnabled(storedShown && !editing_ && SupplierPayments::summarisable(*doc_));
}

void SupplierPaymentsPage::refresh() {
    grdPagos->lines()->setDocument(doc_);
    // Without the block, filling the box during an edit would run the textChanged handler and
    // write notas into the header. In an empty header that entry alone would make updateAmounts
    // show amounts.
    txtNotas->blockSignals(true);
    txtNotas->setPlainText(doc_->header.value("notas").toString());
    txtNotas->blockSignals(false);
    updateAmounts();
}

void SupplierPaymentsPage::updateAmounts() {
    // An empty header means that no invoice is shown, so the boxes stay blank rather than showing
    // zero.
    const bool any = !doc_->header.isEmpty();
    txtTotalP->setText(any ? fmt::money(SupplierPayments::total(*doc_)) : QString());
    txtPagado->setText(any ? fmt::money(SupplierPayments::paid(*doc_)) : QString());
    txtPorPagar->setText(any ? fmt::money(SupplierPayments::outstanding(*doc_)) : QString());
}

// The payment enters the document first, then the grid takes the document again to show the new
// row, and the sums come last so that they include it.
void SupplierPaymentsPage::nuevoPago() {
    if (!editing_) return;
    SupplierPayments::add(*doc_, Clock::today());
    grdPagos->lines()->setDocument(doc_);
    grdPagos->scrollToBottom();
    resummed();
}

// The order matters: updateAmounts reads the sums that resum has just written, and whoever
// receives paidChanged finds both document and boxes up to date.
void SupplierPaymentsPage::resummed() {
    SupplierPayments::resum(*doc_);
    updateAmounts();
    emit paidChanged();
}

} // namespace velmor
