#pragma once

#include "core/document/documentcolumns.h"
#include "core/store.h"

#include <QGroupBox>
#include <QHash>

class QLabel;
class QLineEdit;

namespace velmor {

// The totals of a document screen: subtotal, discount, base, the VAT line with the
// document's percentage before it, and the total; every box shown, never typed
// (txtSubtotal, txtDescuento, txtBase, lblIva, txtIva, txtTotal). A sales document may add the
// parts and labour sums before the subtotal (txtRepuesto, txtManoObra) and its discount rate
// after the total (lblDto).
class TotalsBox : public QGroupBox {
public:
    struct Options {
        QString discount = OrderCols::descuento; // the header column of the discount
        int boxWidth = 0;            // a fixed width of the boxes (0: as the layout gives)
        int maxBoxWidth = 0;         // a largest width of the boxes (0: none)
        bool partsAndLabour = false; // "Repuestos" (repuesto) and "+ Mano Obra" (mano) first,
                                     // the discount signed "-" and the VAT "+"
        bool discountRate = false;   // a last row "% Dto." with the rate of column de
    };
    // `discount`: the header column of the discount amount; `boxWidth`: a fixed width of the
    // boxes (0: as the layout gives).
    TotalsBox(QWidget* parent, const QString& title, const QString& discount = OrderCols::descuento,
              int boxWidth = 0);
    TotalsBox(QWidget* parent, const QString& title, const Options& options);
    // The header's amounts, and its VAT percentage (column iv); an empty header shows blank
    // boxes and "00".
    void showTotals(const Row& header);

private:
    static Options plain(const QString& discount, int boxWidth);

    QHash<QString, QLineEdit*> boxes_;
    QLabel* lblIva_;
    QLabel* lblDto_ = nullptr;
};

} // namespace velmor
