/*
 * Runs the counter payment dialog around one parsing step, typed(), and one calculation,
 * TicketCollection::change(). Each edit of the tendered amount refreshes the change box, and
 * accepting repeats the same calculation before the results are stored. The results are written
 * only when the dialog closes, so the caller reads them after exec().
 */
#include "sales/frmcobrar.h"

#include "sales/ticketcollection.h"
#include "ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

QLineEdit* amountBox(QWidget* parent, QGridLayout* g, int row, const QString& caption,
                     const QString& name) {
    auto* label = new QLabel(caption, parent);
    label->setStyleSheet("font-size: 13pt; font-weight: bold;");
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(150);
    box->setStyleSheet("font-size: 15pt; font-weight: bold;");
    auto* euro = new QLabel("€", parent);
    euro->setStyleSheet("font-size: 15pt; font-weight: bold;");
    g->addWidget(label, row, 0, Qt::AlignRight);
    g->addWidget(box, row, 1);
    g->addWidget(euro, row, 2);
    return box;
}

// The tendered box is filled with this text and later read by typed(), so the format must stay one
// that typed() can parse.
QString shown(const Decimal& d) { return d.toString(2, false); }

} // namespace

FrmCobrar::FrmCobrar(QWidget* parent, const Decimal& total)
    : Screen(parent, "frmcobrar", "COBRAR"), total_(total) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "COBRAR", 13));
    auto* g = new QGridLayout;
    txtTotal = amountBox(this, g, 0, "TOTAL", "txtTotal");
    txtEntregado = amountBox(this, g, 1, "ENTREGADO", "txtEntregado");
    txtCambio = amountBox(this, g, 2, "CAMBIO", "txtCambio");
    outer->addLayout(g);
    // Total and change are display only; without focus, the Tab key passes over them too.
    for (QLineEdit* e : {txtTotal, txtCambio}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // Digits, then a comma (a point is taken as the comma) and two decimals.
    txtEntregado->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}([,.][0-9]{0,2})?").arg(maxWholeDigits)),
        this));

    auto* buttons = new QHBoxLayout;
    auto* ok = pictureButton(this, "cmdAceptar", "Aceptar", "iconos/aceptar.png", 40);
    auto* cancel = pictureButton(this, "cmdCancelar", "Cancelar", "iconos/cancelar.png", 40);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QToolButton::clicked, this, &FrmCobrar::aceptar);
    connect(cancel, &QToolButton::clicked, this, &FrmCobrar::cancelar);
    connect(txtEntregado, &QLineEdit::textEdited, this, &FrmCobrar::typedChanged);
    connect(txtEntregado, &QLineEdit::returnPressed, this, &FrmCobrar::aceptar);

    // The full total is proposed as tendered and selected: Enter collects the exact amount, and
    // typing replaces it. setText() does not emit textEdited, so the change of 0 is set by hand.
    txtTotal->setText(shown(total_));
    txtEntregado->setText(shown(total_));
    txtCambio->setText(shown(Decimal::fromStored(0, 2)));
    txtEntregado->selectAll();
    txtEntregado->setFocus();
}

// Copes with the unfinished texts the validator lets through: empty or a lone comma counts as 0,
// "12," is read as 12, and "12.5" becomes "12,5" before parsing. The result is empty when the
// parser refuses the text.
std::optional<Decimal> FrmCobrar::typed() const {
    QString t = txtEntregado->text().trimmed();
    t.replace(u'.', u',');
    if (t.isEmpty() || t == QLatin1String(",")) return Decimal::fromStored(0, 2);
    if (t.endsWith(u',')) t.chop(1);
    return Decimal::parse(t);
}

void FrmCobrar::typedChanged() {
    // While too little is tendered no change is shown.
    const auto tendered = typed();
    const auto back = tendered ? TicketCollection::change(total_, *tendered) : std::nullopt;
    txtCambio->setText(shown(back ? *back : Decimal::fromStored(0, 2)));
}

// An unreadable amount and one that is too small are treated alike: the message is shown, the
// focus returns to the box and the dialog stays open. Both results are set before accept(),
// because the caller reads them once exec() returns.
void FrmCobrar::aceptar() {
    const auto tendered = typed();
    const auto back = tendered ? TicketCollection::change(total_, *tendered) : std::nullopt;
    if (!back) {
        Msg::info(this, QString::fromUtf8(TicketCollection::tooLittleText), 3000);
        txtEntregado->setFocus();
        return;
    }
    tendered_ = *tendered;
    change_ = *back;
    accept();
}

void FrmCobrar::cancelar() {
    tendered_ = change_ = Decimal();
    // The base version is called by name; a plain reject() would reach the override below and come
    // back here without end.
    QDialog::reject();
}

// Escape does not go through the cancel button, so this override makes it clear the amounts in the
// same way.
void FrmCobrar::reject() { cancelar(); }

} // namespace velmor
