#include "ui/listinglauncher.h"

#include "core/globals.h"
#include "core/store.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

ListingLauncher::ListingLauncher(QWidget* parent, Definition def)
    : Screen(parent, def.name, def.heading.join(' ')), def_(std::move(def)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    auto* title = new QLabel(def_.heading.join('\n'), this);
    title->setObjectName("lblTitulo");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 15pt; font-weight: bold; color: white; background: #1f3a5f;"
                         "padding: 8px; border-radius: 4px;");
    outer->addWidget(title);
    outer->addSpacing(12);

    auto* row = new QHBoxLayout;
    auto* uno = pictureButton(this, "cmdUno", def_.oneTooltip, "paginas/listado_uno.png", 96,
                              def_.oneCaption.join('\n'));
    auto* todas = pictureButton(this, "cmdTodas", def_.allTooltip, "paginas/listado_todos.png", 96,
                                def_.allCaption.join('\n'));
    auto* volver = pictureButton(this, "cmdSalir", "Volver", "paginas/volver.png", 96, "VOLVER");
    for (QToolButton* b : {uno, todas, volver}) {
        b->setStyleSheet("QToolButton { font-weight: bold; color: #1f3a5f; }");
        b->setMinimumWidth(150);
        row->addWidget(b, 0, Qt::AlignTop);
    }
    outer->addLayout(row);
    connect(uno, &QToolButton::clicked, this, &ListingLauncher::unaFicha);
    connect(todas, &QToolButton::clicked, this, &ListingLauncher::todas);
    connect(volver, &QToolButton::clicked, this, &ListingLauncher::volver);
}

void ListingLauncher::unaFicha() {
    // The consult flag reaches only the master form opened here.
    G().setFlag("LISTADOSS", false);
    if (def_.consult)
        def_.consult(this);
    G().setFlag("LISTADOSS", true);
    accept();
}

void ListingLauncher::todas() {
    // The print service runs the page count before the printer and logo tests, so PGN is
    // set even when a test then stops the print. The rows go with the job: nothing is left
    // selected afterwards.
    outcome_ = PrintOutcome::Failed;
    try {
        if (def_.listing)
            outcome_ = PrintService::run(this, def_.listing());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    accept();
}

void ListingLauncher::volver() {
    accept();
}

void ListingLauncher::reject() {
    volver();
}

} // namespace velmor
