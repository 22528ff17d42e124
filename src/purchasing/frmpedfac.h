#pragma once

#include "ui/screen.h"

#include <optional>

class QToolButton;

namespace velmor {

class UpperLineEdit;

// The prompt for the supplier's invoice number of a delivery note invoiced alone: "Si" with
// a number gives it back; "Si" with an empty box keeps the prompt open; "No" gives nothing.
class FrmPedfac : public Screen {
    Q_OBJECT
public:
    explicit FrmPedfac(QWidget* parent);
    // Runs the prompt: the typed number, or nothing after "No".
    static std::optional<QString> ask(QWidget* parent);

    void si();
    void no();
    QString number() const { return number_; }

protected:
    void reject() override { no(); }

private:
    UpperLineEdit* txtNumero;
    QString number_;
};

} // namespace velmor
