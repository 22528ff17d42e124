#include "ui/totalsbox.h"

#include "core/format.h"
#include "ui/formfields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

TotalsBox::TotalsBox(QWidget* parent, const QString& title, const QString& discount, int boxWidth)
    : QGroupBox(title, parent) {
    auto* g = new QGridLayout(this);
    int r = 0;
    auto total = [&](const QString& field, const QString& label, const QString& name) {
        QLineEdit* box = shownBox(this, g, r++, 0, label, name);
        box->setAlignment(Qt::AlignRight);
        if (boxWidth > 0) box->setFixedWidth(boxWidth);
        boxes_[field] = box;
    };
    total("subtotal", "Subtotal", "txtSubtotal");
    total(discount, "Descuento", "txtDescuento");
    total("base", "Base", "txtBase");
    lblIva_ = new QLabel("00", this);
    lblIva_->setObjectName("lblIva");
    auto* ivaRow = new QHBoxLayout;
    ivaRow->addWidget(lblIva_);
    ivaRow->addWidget(new QLabel("% Iva", this));
    g->addLayout(ivaRow, r, 0, Qt::AlignRight);
    auto* iva = new QLineEdit(this);
    iva->setObjectName("txtIva");
    iva->setReadOnly(true);
    iva->setFocusPolicy(Qt::NoFocus);
    iva->setAlignment(Qt::AlignRight);
    if (boxWidth > 0) iva->setFixedWidth(boxWidth);
    g->addWidget(iva, r++, 1);
    boxes_["iva"] = iva;
    total("total", "TOTAL", "txtTotal");
}

void TotalsBox::showTotals(const Row& h) {
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it)
        it.value()->setText(h.isEmpty() ? QString() : fmt::storedMoney(h.value(it.key())));
    lblIva_->setText(h.isEmpty()
                         ? QStringLiteral("00")
                         : fmt::number(Decimal::fromStored(h.value("iv").toLongLong(), 2), 0));
}

} // namespace velmor
