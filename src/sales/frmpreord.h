#pragma once

#include "ui/printservice.h"
#include "ui/screen.h"

#include <functional>
#include <optional>

namespace velmor {

// The chooser of an estimate's print: the estimate for the customer ("Presupuesto") or the
// work order for the workshop ("O. Trabajo"). Each button closes the chooser and then prints
// its layout through the print sequence; the close areas print nothing.
class FrmPreord : public Screen {
    Q_OBJECT
public:
    // jobFor gives the print job of a layout (lpresupuesto or ltrabajo).
    FrmPreord(QWidget* parent, std::function<PrintJob(const QString& layout)> jobFor);

    // The buttons, as the user triggers them.
    void presupuesto();
    void trabajo();
    void cerrar();

    // What the print came to; nothing when the chooser was closed without printing.
    std::optional<PrintOutcome> outcome() const { return outcome_; }

protected:
    void reject() override; // Escape: a close area

private:
    void printLayout(const QString& layout);
    std::function<PrintJob(const QString&)> jobFor_;
    std::optional<PrintOutcome> outcome_;
};

} // namespace velmor
