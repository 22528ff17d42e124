#pragma once

#include "core/store.h"

#include <QGroupBox>
#include <QHash>

class QLabel;
class QLineEdit;

namespace velmor {

// The totals of a document screen: subtotal, discount, base, the VAT line with the
// document's percentage before it, and the total; every box shown, never typed
// (txtSubtotal, txtDescuento, txtBase, lblIva, txtIva, txtTotal).
class TotalsBox : public QGroupBox {
public:
    // `discount`: the header column of the discount amount; `boxWidth`: a fixed width of the
    // boxes (0: as the layout gives).
    TotalsBox(QWidget* parent, const QString& title, const QString& discount = "descuento",
              int boxWidth = 0);
    // The header's amounts, and its VAT percentage (column iv); an empty header shows blank
    // boxes and "00".
    void showTotals(const Row& header);

private:
    QHash<QString, QLineEdit*> boxes_;
    QLabel* lblIva_;
};

} // namespace velmor
