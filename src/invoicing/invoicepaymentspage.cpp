/*
 * Shows the collections of an invoice Document in a grid and writes the user's edits back to it
 * through InvoiceCollections. setDocument() only stores the pointer; refresh() or setEditing()
 * then rebuilds the rows with fillRow() and the totals with showAmounts(). Edits arrive through
 * the signals connected in the constructor: each handler changes the document first and redraws
 * from it afterwards, so the document stays the source of what is shown. The filling_ flag tells
 * the page's own cell writes from the user's, and editing_ gates every handler that changes the
 * document.
 */
#include "invoicing/invoicepaymentspage.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/payment.h"
#include "invoicing/invoicecollections.h"
#include "ui/guard.h"
#include "ui/linemodel.h"
#include "ui/platform.h"
#include "ui/screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Used directly as table column indexes, so the order must match the header labels set in the
// constructor.
enum Column { Fecha, Metodo, Pagado };

QLineEdit* amountBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(130);
    return e;
}

} // namespace

InvoicePaymentsPage::InvoicePaymentsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("pnlPagos");
    // Read once here, so the method lists offered in the rows do not follow later changes to the
    // payment methods.
    methods_ = paymentMethods(Store::current().db());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel("HISTORIAL DE PAGOS REALIZADOS", this);
    title->setStyleSheet("font-weight: bold;");
    v->addWidget(title);

    auto* row = new QHBoxLayout;
    tblPagos = new QTableWidget(0, 3, this);
    tblPagos->setObjectName("tblPagos");
    tblPagos->setHorizontalHeaderLabels({"Fecha", "Forma de Pago", "Pagado"});
    tblPagos->verticalHeader()->hide();
    tblPagos->verticalHeader()->setDefaultSectionSize(24);
    tblPagos->setSelectionMode(QAbstractItemView::SingleSelection);
    tblPagos->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPagos->setColumnWidth(Fecha, 110);
    tblPagos->setColumnWidth(Metodo, 240);
    tblPagos->horizontalHeader()->setStretchLastSection(true);
    tblPagos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    row->addWidget(tblPagos, 3);

    auto* side = new QVBoxLayout;
    auto* g = new QGridLayout;
    txtTotal = amountBox(this, "txtTotalPagos");
    txtPagado = amountBox(this, "txtPagado");
    txtPorPagar = amountBox(this, "txtPorPagar");
    int r = 0;
    // The row number advances only when the box is added, so a label and its box share it: TOTAL
    // lands on row 0, PAGADO on 1, POR PAGAR on 2.
    for (auto [label, box] : {std::pair{"TOTAL", txtTotal}, std::pair{"PAGADO", txtPagado},
                              std::pair{"POR PAGAR", txtPorPagar}}) {
        g->addWidget(new QLabel(label, this), r, 0, Qt::AlignRight);
        g->addWidget(box, r++, 1);
    }
    side->addLayout(g);
    auto* buttons = new QHBoxLayout;
    cmdNuevoPago = pictureButton(this, "cmdNuevoPago", "Nuevo Pago", "iconos/nuevo_pago.png", 40);
    cmdCalculadora =
        pictureButton(this, "cmdCalculadora", "Calculadora", "iconos/calculadora.png", 40);
    buttons->addWidget(cmdNuevoPago);
    buttons->addWidget(cmdCalculadora);
    buttons->addStretch(1);
    side->addLayout(buttons);
    side->addWidget(new QLabel("Notas", this));
    txtNotas = new QPlainTextEdit(this);
    txtNotas->setObjectName("txtNotas");
    side->addWidget(txtNotas, 1);
    row->addLayout(side, 2);
    v->addLayout(row, 1);

    connect(cmdNuevoPago, &QToolButton::clicked, this, guarded(this, [this] { addPayment(); }));
    connect(cmdCalculadora, &QToolButton::clicked, this,
            guarded(this, [this] { startCalculatorOrSay(this); }));
    connect(tblPagos, &QTableWidget::cellDoubleClicked, this,
            guarded(this, [this](int row, int) { toggle(row); }));
    // While editing, a click belongs to the cell editors, so it neither moves the chosen
    // collection nor sends paymentChosen().
    connect(tblPagos, &QTableWidget::cellClicked, this, guarded(this, [this](int row, int) {
                if (editing_) return;
                current_ = row;
                emit paymentChosen();
            }));
    connect(tblPagos, &QTableWidget::cellChanged, this,
            guarded(this, [this](int row, int column) { cellEdited(row, column); }));
    // Must come last: it touches the buttons, notes and grid created above and calls refresh(),
    // which with no document yet leaves zero rows and blank amounts.
    setEditing(false);
}

// The page keeps the bare pointer, so the document must outlive its use here. The grid still shows
// the previous rows until refresh() or setEditing() runs.
void InvoicePaymentsPage::setDocument(Document* d) {
    doc_ = d;
    current_ = 0;
}

void InvoicePaymentsPage::setEditing(bool on) {
    editing_ = on;
    cmdNuevoPago->setEnabled(on);
    cmdCalculadora->setEnabled(on);
    txtNotas->setEnabled(on);
    // Double click is left out of the edit triggers because it strikes or restores the row through
    // toggle().
    tblPagos->setEditTriggers(on ? QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed |
                                       QAbstractItemView::SelectedClicked
                                 : QAbstractItemView::NoEditTriggers);
    // The rows have to be rebuilt because the item flags and the method boxes depend on editing_.
    refresh();
}

// Needs a document and a row below its count. Callers set filling_ around it, since putting items
// in the table emits cellChanged, which would otherwise come back into cellEdited() as if the user
// had typed.
void InvoicePaymentsPage::fillRow(int row) {
    const Line& l = InvoiceCollections::at(*doc_, row);
    const QColor back = l.active ? LineModel::activeColor : LineModel::struckColor;
    auto item = [&](int column, const QString& text, Qt::Alignment align) {
        auto* it = new QTableWidgetItem(text);
        it->setBackground(back);
        it->setTextAlignment(align | Qt::AlignVCenter);
        if (!editing_ || column == Metodo) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        tblPagos->setItem(row, column, it);
    };
    item(Fecha, fmt::date(fmt::dateFromIso(l.value("fecha").toString())), Qt::AlignLeft);
    item(Metodo, l.value("nombre").toString(), Qt::AlignLeft);
    // The amount is stored as a whole number with two implied decimals, so 12550 stands for
    // 125.50.
    item(Pagado, fmt::money(Decimal::fromStored(l.value("precio").toLongLong(), 2)),
         Qt::AlignRight);
    if (editing_) {
        // The method is chosen from the list, never typed.
        auto* box = new QComboBox(tblPagos);
        box->setObjectName(QStringLiteral("cboPago%1").arg(row));
        QStringList names = methods_;
        const QString now = l.value("nombre").toString();
        // A method that is no longer in the list is put in front of it. Without this,
        // setCurrentText() would find no match and the box would show another method than the one
        // stored.
        if (!names.contains(now)) names.prepend(now);
        box->addItems(names);
        box->setCurrentText(now);
        box->setStyleSheet(l.active ? QString() : QStringLiteral("background-color: red;"));
        // activated fires only on a choice by the user, so the setCurrentText() above does not
        // write to the document.
        connect(box, &QComboBox::activated, this, guarded(this, [this, row, box](int) {
                    if (!editing_ || !doc_) return;
                    const QString name = box->currentText();
                    InvoiceCollections::setMethod(*doc_, row, name);
                    // Without the flag, setText() would reach cellEdited(), whose fillRow()
                    // replaces this very box while its signal is still being handled.
                    filling_ = true;
                    tblPagos->item(row, Metodo)->setText(name.trimmed());
                    filling_ = false;
                }));
        tblPagos->setCellWidget(row, Metodo, box);
    } else {
        tblPagos->removeCellWidget(row, Metodo);
    }
}

void InvoicePaymentsPage::refresh() {
    filling_ = true;
    const int rows = doc_ ? InvoiceCollections::count(*doc_) : 0;
    tblPagos->clearContents();
    tblPagos->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        fillRow(r);
    filling_ = false;
    // If the list shrinks below the chosen row, the choice returns to the first: with row 4 chosen
    // and 3 rows left, current_ becomes 0.
    if (current_ >= rows) current_ = 0;
    showAmounts();
}

void InvoicePaymentsPage::showAmounts() {
    // Without a document, or with an empty header, the three boxes are blanked instead of showing
    // zeros. PAGADO is taken from the header's pagado, not summed from the rows here.
    const bool any = doc_ && !doc_->header.isEmpty();
    txtTotal->setText(any ? fmt::money(InvoiceCollections::total(*doc_)) : QString());
    txtPagado->setText(
        any ? fmt::money(Decimal::fromStored(doc_->header.value("pagado").toLongLong(), 2))
            : QString());
    txtPorPagar->setText(any ? fmt::money(InvoiceCollections::outstanding(*doc_)) : QString());
}

qint64 InvoicePaymentsPage::currentPayment() const {
    // With no collections, current_ is 0 and so is the count, so the empty list also ends here.
    if (!doc_ || current_ >= InvoiceCollections::count(*doc_)) return 0;
    return InvoiceCollections::at(*doc_, current_).id;
}

void InvoicePaymentsPage::addPayment() {
    if (!editing_ || !doc_) return;
    const int row = InvoiceCollections::add(*doc_, Clock::today());
    // The new line needs its table row before the cursor can be placed on its amount. The signal
    // goes out last, so listeners find the document and the grid already updated.
    refresh();
    tblPagos->setCurrentCell(row, Pagado);
    emit paidChanged();
}

void InvoicePaymentsPage::toggle(int row) {
    // The row is checked because this method is public and can be called with one that is not in
    // the document.
    if (!editing_ || !doc_ || row < 0 || row >= InvoiceCollections::count(*doc_)) return;
    InvoiceCollections::toggle(*doc_, row);
    refresh();
    cmdNuevoPago->setFocus();
    emit paidChanged();
}

void InvoicePaymentsPage::cellEdited(int row, int column) {
    // Drops the changes made by fillRow() and by the method box, leaving only what the user typed
    // in the date and amount cells.
    if (filling_ || !editing_ || !doc_) return;
    const QString typed = tblPagos->item(row, column)->text();
    if (column == Fecha) {
        bool ok = false;
        const QDate d = fmt::dateFromText(typed, &ok);
        if (ok && d.isValid()) InvoiceCollections::setDate(*doc_, row, d);
    } else if (column == Pagado) {
        // The euro sign and the outer spaces are removed before parsing, so "12,50 €" reaches
        // Decimal::parse() as "12,50".
        QString t = typed;
        t.remove(QStringLiteral("€"));
        if (const auto amount = Decimal::parse(t.trimmed()))
            InvoiceCollections::setAmount(*doc_, row, *amount);
    }
    // What was typed shows as kept (an amount or a date that does not read stays as it was).
    filling_ = true;
    fillRow(row);
    filling_ = false;
    showAmounts();
    // Sent after any edit of the amount cell, even when the text did not parse and the amount
    // stayed the same. A new date does not affect the sums, so it sends nothing.
    if (column == Pagado) emit paidChanged();
}

} // namespace velmor
