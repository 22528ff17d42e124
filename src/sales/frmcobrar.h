#pragma once

#include "core/decimal.h"
#include "ui/screen.h"

#include <optional>

class QLineEdit;

namespace velmor {

// The counter payment dialog: the amount to collect, the amount the customer tenders and
// the change, recomputed at every keystroke. Accepted only when enough was tendered.
//
//   FrmCobrar dlg(this, total);
//   if (dlg.exec() == QDialog::Accepted) collect(dlg.tendered(), dlg.change());
class FrmCobrar : public Screen {
    Q_OBJECT
public:
    FrmCobrar(QWidget* parent, const Decimal& total);

    // The amount tendered and the change given (after "Aceptar"; 0 while open or cancelled).
    Decimal tendered() const { return tendered_; }
    Decimal change() const { return change_; }

    // The amounts the boxes hold: up to six whole digits and two decimals, the full width of
    // a document total.
    static constexpr int maxWholeDigits = 6;

    void aceptar();
    void cancelar();

protected:
    void reject() override;

private:
    std::optional<Decimal> typed() const;
    void typedChanged();

    const Decimal total_;
    Decimal tendered_, change_;
    QLineEdit *txtTotal, *txtEntregado, *txtCambio;
};

} // namespace velmor
