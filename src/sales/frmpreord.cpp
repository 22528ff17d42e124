/*
 * Lets the user choose between the two print layouts of an estimate and runs the print. The choice
 * goes to printLayout(), which closes the dialog, asks the caller's function for the job and keeps
 * the outcome. Closing without a choice leaves the outcome empty, which is how the caller can tell
 * the cases apart.
 */
#include "sales/frmpreord.h"

#include "core/store.h"
#include "report/reporterror.h"
#include "sales/estimateprint.h"
#include "ui/formfields.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

// The function is called only after a layout is chosen, so whatever it captures by reference must
// live until exec() has returned.
FrmPreord::FrmPreord(QWidget* parent, std::function<PrintJob(const QString&)> jobFor)
    : Screen(parent, "frmpreord", "IMPRESIÓN DEL PRESUPUESTO"), jobFor_(std::move(jobFor)) {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = screenTitle(this, "IMPRESIÓN DEL PRESUPUESTO", 13);
    auto* cerrar = pictureButton(this, "cmdCerrar", "Cerrar", "iconos/cerrar.png", 24);
    top->addWidget(title, 1);
    top->addWidget(cerrar, 0, Qt::AlignTop);
    outer->addLayout(top);

    auto* pre = pictureButton(this, "cmdPresupuesto", "Presupuesto", "iconos/presupuesto.png", 64,
                              "&Presupuesto");
    auto* ord = pictureButton(this, "cmdTrabajo", "Orden de Trabajo", "iconos/orden_trabajo.png",
                              64, "&O. Trabajo");
    outer->addLayout(centredRow({pre, ord}, 30));
    auto* salir = pictureButton(this, "cmdSalir", QString(), "iconos/volver.png", 32);
    outer->addLayout(rightRow(salir));

    connect(pre, &QToolButton::clicked, this, &FrmPreord::presupuesto);
    connect(ord, &QToolButton::clicked, this, &FrmPreord::trabajo);
    connect(cerrar, &QToolButton::clicked, this, &FrmPreord::cerrar);
    connect(salir, &QToolButton::clicked, this, &FrmPreord::cerrar);
    setMinimumSize(400, 230);
}

void FrmPreord::presupuesto() { printLayout(EstimatePrint::estimateLayout); }

void FrmPreord::trabajo() { printLayout(EstimatePrint::workOrderLayout); }

// Closing also ends with accept(), so the result of exec() does not say whether something was
// printed; outcome() does.
void FrmPreord::cerrar() { accept(); }

void FrmPreord::reject() { cerrar(); }

void FrmPreord::printLayout(const QString& layout) {
    // The chooser closes first; the print runs before control goes back to the estimate.
    accept();
    // This dialog is already hidden, so the print and its messages take the parent window as their
    // owner.
    QWidget* owner = parentWidget();
    try {
        // Building the job happens inside the try as well, so a failed database read is reported
        // like a failed print and does not escape into the event loop.
        outcome_ = PrintService::run(owner, jobFor_(layout));
    } catch (const StoreError& e) {
        outcome_ = PrintOutcome::Failed;
        Msg::info(owner, e.message());
    } catch (const ReportError& e) {
        outcome_ = PrintOutcome::Failed;
        Msg::info(owner, e.message());
    }
}

} // namespace velmor
