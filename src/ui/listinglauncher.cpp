#include "ui/listinglauncher.h"

#include "core/globals.h"
#include "core/store.h"
#include "report/reporterror.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/screenregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

ListingLauncher::ListingLauncher(QWidget* parent, Definition def)
    : Screen(parent, def.name, def.heading.join(' ')), def_(std::move(def)) {
    // The small-dialog background: a band with the program's name, then the heading.
    setFixedSize(480, 320);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 56, 20, 16);
    outer->addWidget(screenTitle(this, def_.heading.join('\n'), 13));
    outer->addStretch(1);

    auto* row = new QHBoxLayout;
    auto* uno = pictureButton(this, "cmdUno", def_.oneTooltip, "paginas/listado_uno.png", 80,
                              def_.oneCaption.join('\n'));
    auto* todas = pictureButton(this, "cmdTodas", def_.allTooltip, "paginas/listado_todos.png", 80,
                                def_.allCaption.join('\n'));
    auto* volver = pictureButton(this, "cmdSalir", "Volver", "paginas/volver.png", 80, "VOLVER");
    for (QToolButton* b : {uno, todas, volver}) {
        b->setStyleSheet("QToolButton { font-weight: bold; color: #1f3a5f; }");
        b->setMinimumWidth(140);
        row->addWidget(b, 0, Qt::AlignTop);
    }
    outer->addLayout(row);
    outer->addStretch(1);
    connect(uno, &QToolButton::clicked, this, guarded(this, [this] { unaFicha(); }));
    connect(todas, &QToolButton::clicked, this, guarded(this, [this] { this->todas(); }));
    connect(volver, &QToolButton::clicked, this, guarded(this, [this] { this->volver(); }));
}

void ListingLauncher::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawPixmap(rect(), QPixmap(picturePath("fondos/dialogo.png")));
    p.end();
    Screen::paintEvent(e);
}

void ListingLauncher::unaFicha() {
    // The consult flag reaches only the master form opened here.
    G().setFlag("LISTADOSS", false);
    Screens::call(def_.consultScreen, this, {Screens::Mode::Consult});
    G().setFlag("LISTADOSS", true);
    accept();
}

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

void ListingLauncher::reject() { volver(); }

} // namespace velmor
