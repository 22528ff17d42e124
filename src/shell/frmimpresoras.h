#pragma once

#include "ui/printservice.h"
#include "ui/settingsform.h"

class QLineEdit;
class QToolButton;

namespace velmor {

// "IMPRESORAS": the names of the ticket, label and listings printers (table impresoras of the
// settings database), each chosen with the system's printer chooser. The row is locked (a lock
// record, not a transaction) from the first change until "Guardar", "Cancelar" or the screen's
// close; another workstation that wants to change it meanwhile is told who holds it.
class FrmImpresoras : public SettingsForm {
    Q_OBJECT
public:
    // firstRun: the first configuration of the installation: opens in editing and closes
    // after its save.
    explicit FrmImpresoras(QWidget* parent, bool firstRun = false);

    // A chooser button: the system printer chooser for that printer; a cancelled chooser
    // empties the box.
    void choose(PrintPurpose printer);

private:
    void startEditing() override {}
    QLineEdit* box(PrintPurpose p) const;

    QLineEdit *txtTickets_, *txtEtiquetas_, *txtListados_;
};

} // namespace velmor
