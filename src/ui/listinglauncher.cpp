/*
 * Builds a dialog of three buttons from a Definition and carries out the one pressed. The buttons
 * and Escape all lead to accept(), so the dialog's result does not tell which was chosen; outcome_
 * holds how the last listing went.
 */
#include "ui/listinglauncher.h"

#include "core/globals.h"
#include "core/store.h"
#include "report/reporterror.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/screenregistry.h"

#include <QToolButton>

namespace velmor {

// The base class is initialised before def_, so it reads the name and heading before `def` is
// moved from. The body must use def_.
ListingLauncher::ListingLauncher(QWidget* parent, Definition def)
    : SmallDialog(parent, def.name, def.heading), def_(std::move(def)) {
    auto* uno =
        addChoice("cmdUno", def_.oneTooltip, "paginas/listado_uno.png", def_.oneCaption.join('\n'));
    auto* todas = addChoice("cmdTodas", def_.allTooltip, "paginas/listado_todos.png",
                            def_.allCaption.join('\n'));
    auto* volver = addChoice("cmdSalir", "Volver", "paginas/volver.png", "VOLVER");
    connect(uno, &QToolButton::clicked, this, guarded(this, [this] { unaFicha(); }));
    connect(todas, &QToolButton::clicked, this, guarded(this, [this] { this->todas(); }));
    connect(volver, &QToolButton::clicked, this, guarded(this, [this] { this->volver(); }));
}

void ListingLauncher::unaFicha() {
    // The consult flag reaches only the master form opened here.
    G().setFlag("LISTADOSS", false);
    Screens::call(def_.consultScreen, this, {Screens::Mode::Consult});
    G().setFlag("LISTADOSS", true);
    accept();
}

// Starting from Failed means that an absent listing, or an error caught below, leaves that
// outcome. The dialog closes after the message too.
void ListingLauncher::todas() {
    // The rows go with the job: nothing is left selected afterwards, whatever the outcome.
    outcome_ = PrintOutcome::Failed;
    try {
        if (def_.listing) {
            const PrintJob job = def_.listing();
            outcome_ = PrintService::run(this, job);
        }
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    } catch (const ReportError& e) {
        Msg::info(this, e.message());
    }
    accept();
}

void ListingLauncher::volver() { accept(); }

// Replaces the usual rejection, so Escape also ends with the accepted result.
void ListingLauncher::reject() { volver(); }

PrintJob ListingLauncher::listOf(const QString& layout, const QString& title, const Rows& rows) {
    PrintJob job{layout};
    job.values["titulo"] = title;
    job.values["registros"] = int(rows.size());
    job.rows["filas"] = rows;
    return job;
}

} // namespace velmor
