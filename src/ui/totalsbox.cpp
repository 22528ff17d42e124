/*
 * Builds a read-only column of amounts and fills it from a document header. The constructor stores
 * each box in boxes_ under the header column it shows, so showTotals can walk the hash and use the
 * key to look up the amount. The options decide which rows exist, and the percentage labels are
 * kept apart because they are formatted by rate.
 */
#include "ui/totalsbox.h"

#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "ui/formfields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

namespace {

// The stored integer carries two decimals and is shown with none: 2100 is 21.00 and appears as
// "21".
QString rate(const Row& h, const QString& column) {
    return h.isEmpty() ? QStringLiteral("00")
                       : fmt::number(Decimal::fromStored(h.value(column).toLongLong(), 2), 0);
}

} // namespace

TotalsBox::Options TotalsBox::plain(const QString& discount, int boxWidth) {
    Options o;
    o.discount = discount;
    o.boxWidth = boxWidth;
    return o;
}

TotalsBox::TotalsBox(QWidget* parent, const QString& title, const QString& discount, int boxWidth)
    : TotalsBox(parent, title, plain(discount, boxWidth)) {}

TotalsBox::TotalsBox(QWidget* parent, const QString& title, const Options& o)
    : QGroupBox(title, parent) {
    auto* g = new QGridLayout(this);
    // With the signs of the sums, they stand in a column of their own before the captions.
    const int col = o.partsAndLabour ? 1 : 0;
    int r = 0;
    auto sized = [&](QLineEdit* box) {
        box->setAlignment(Qt::AlignRight);
        if (o.boxWidth > 0) box->setFixedWidth(o.boxWidth);
        if (o.maxBoxWidth > 0) box->setMaximumWidth(o.maxBoxWidth);
    };
    // Writes into row r, which total moves on, so a sign has to be added before the box of its
    // row.
    auto sign = [&](const char* s) {
        if (o.partsAndLabour) g->addWidget(new QLabel(s, this), r, 0);
    };
    auto total = [&](const QString& field, const QString& label, const QString& name) {
        QLineEdit* box = shownBox(this, g, r++, col, label, name);
        sized(box);
        boxes_[field] = box;
    };
    if (o.partsAndLabour) {
        total(EstimateCols::repuesto, "Repuestos", "txtRepuesto");
        sign("+");
        total(EstimateCols::mano, "Mano Obra", "txtManoObra");
    }
    total(HeaderCols::subtotal, "Subtotal", "txtSubtotal");
    sign("-");
    total(o.discount, "Descuento", "txtDescuento");
    total(HeaderCols::base, "Base", "txtBase");
    lblIva_ = new QLabel("00", this);
    lblIva_->setObjectName("lblIva");
    sign("+");
    auto* ivaRow = new QHBoxLayout;
    ivaRow->addWidget(lblIva_);
    ivaRow->addWidget(new QLabel("% Iva", this));
    // This row is placed by hand. Without signs col is 0, so caption and box take grid columns 0
    // and 1; with signs col is 1 and they take 2 and 3, leaving column 0 to the sign.
    g->addLayout(ivaRow, r, col * 2, Qt::AlignRight);
    auto* iva = new QLineEdit(this);
    iva->setObjectName("txtIva");
    iva->setReadOnly(true);
    iva->setFocusPolicy(Qt::NoFocus);
    sized(iva);
    g->addWidget(iva, r++, col * 2 + 1);
    boxes_[HeaderCols::iva] = iva;
    total(HeaderCols::total, "TOTAL", "txtTotal");
    if (o.discountRate) {
        lblDto_ = new QLabel("00", this);
        lblDto_->setObjectName("lblDto");
        g->addWidget(new QLabel("% Dto.", this), r, col * 2, Qt::AlignRight);
        g->addWidget(lblDto_, r, col * 2 + 1);
    }
}

void TotalsBox::showTotals(const Row& h) {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        showText(it.value(), h.isEmpty() ? QString() : fmt::storedMoney(h.value(it.key())));
    lblIva_->setText(rate(h, HeaderCols::iv));
    // The label exists just when discountRate was set.
    if (lblDto_) lblDto_->setText(rate(h, SalesCols::de));
}

} // namespace velmor
