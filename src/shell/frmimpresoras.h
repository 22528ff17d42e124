#pragma once

#include "core/store.h"
#include "ui/printservice.h"
#include "ui/screen.h"
#include "ui/buttonbars.h"

#include <memory>

class QLineEdit;
class QToolButton;

namespace velmor {

class SettingsLock;

// "IMPRESORAS": the names of the ticket, label and listings printers (table impresoras of the
// settings database), each chosen with the system's printer chooser. Two states: viewing and
// editing. The row is locked (a lock record, not a transaction) from the first change until
// "Guardar", "Cancelar" or the screen's close; another workstation that wants to change it
// meanwhile is told who holds it.
class FrmImpresoras : public Screen {
    Q_OBJECT
public:
    // firstRun: the first configuration of the installation: opens in editing and closes
    // after its save.
    explicit FrmImpresoras(QWidget* parent, bool firstRun = false);
    ~FrmImpresoras() override;

    // The screen as the menu opens it (first-run mode while CONFIGU is false).
    static void open(QWidget* parent);
    // The first-run configuration's step: opens in editing, closes after a successful save.
    static void runFirstRun(QWidget* parent);

    // Button actions, as the user triggers them.
    void modificar();
    void guardar();
    void cancelar();
    void volver();
    // A chooser button: the system printer chooser for that printer; a cancelled chooser
    // empties the box.
    void choose(PrintPurpose printer);

    bool editing() const { return editing_; }
    const Row& record() const { return read_; }
    // The lock of the row (held from the first change until the edit ends).
    const SettingsLock& lock() const { return *lock_; }

protected:
    void reject() override; // Escape acts as "Volver" only where "Volver" is enabled

private:
    void load();
    void setEditing(bool on);
    QLineEdit* box(PrintPurpose p) const;

    bool firstRun_;
    bool editing_ = false;
    bool changed_ = false;
    Row read_;
    std::unique_ptr<SettingsLock> lock_;
    QLineEdit *txtTickets_, *txtEtiquetas_, *txtListados_;
    QToolButton *cmdTickets_, *cmdEtiquetas_, *cmdListados_;
    QToolButton *cmdModificar_, *cmdAceptar_, *cmdCancelar_, *cmdSalir_;
    SettingsBar bar_;
};

} // namespace velmor
