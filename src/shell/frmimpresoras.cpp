#include "shell/frmimpresoras.h"

#include "ui/buttonbars.h"

#include "core/globals.h"
#include "core/settingslock.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString conflictText = QStringLiteral(
    "Las impresoras se han modificado en otro puesto de trabajo mientras usted las editaba, y "
    "sus cambios no se han guardado. Pulse «Cancelar» para ver las impresoras actuales.");

} // namespace

FrmImpresoras::FrmImpresoras(QWidget* parent, bool firstRun)
    : Screen(parent, "frmimpresoras", "IMPRESORAS"), firstRun_(firstRun),
      lock_(std::make_unique<SettingsLock>(Store::current().libres(), "impresoras",
                                           "los datos de las impresoras")) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "IMPRESORAS"));

    auto* g = new QGridLayout;
    auto row = [&](int r, const QString& label, const QString& boxName, const QString& button,
                   const QString& tooltip, const QString& icon, QLineEdit*& box,
                   QToolButton*& chooser) {
        auto* l = new QLabel(label, this);
        box = new QLineEdit(this);
        box->setObjectName(boxName);
        box->setReadOnly(true); // never typed: the chooser fills it
        box->setFocusPolicy(Qt::NoFocus);
        box->setMinimumWidth(320);
        l->setBuddy(box);
        chooser = pictureButton(this, button, tooltip, icon, 32);
        g->addWidget(l, r, 0, Qt::AlignRight);
        g->addWidget(box, r, 1);
        g->addWidget(chooser, r, 2);
    };
    row(0, "Impresora de Tickets :", "txtTickets", "cmdTickets", "TICKETS", "iconos/tickets.png",
        txtTickets_, cmdTickets_);
    row(1, "Impresora de Etiquetas :", "txtEtiquetas", "cmdEtiquetas", "ETIQUETAS",
        "iconos/etiquetas.png", txtEtiquetas_, cmdEtiquetas_);
    row(2, "Impresora de Listados", "txtListados", "cmdListados", "LISTADOS / INFORMES",
        "iconos/listados.png", txtListados_, cmdListados_);
    g->setColumnStretch(1, 1);
    outer->addLayout(g);
    outer->addStretch(1);

    bar_ = SettingsBar::add(this, outer);
    cmdModificar_ = bar_.modificar;
    cmdAceptar_ = bar_.guardar;
    cmdCancelar_ = bar_.cancelar;
    cmdSalir_ = bar_.volver;
    connect(cmdTickets_, &QToolButton::clicked, this,
            guarded(this, [this] { choose(PrintPurpose::Ticket); }));
    connect(cmdEtiquetas_, &QToolButton::clicked, this,
            guarded(this, [this] { choose(PrintPurpose::Label); }));
    connect(cmdListados_, &QToolButton::clicked, this,
            guarded(this, [this] { choose(PrintPurpose::Listing); }));
    setMinimumWidth(620);

    load();
    setEditing(false);
    if (firstRun_) modificar();
}

FrmImpresoras::~FrmImpresoras() = default; // the lock is released with it

void FrmImpresoras::open(QWidget* parent) {
    FrmImpresoras f(parent, !G().flag("CONFIGU"));
    f.exec();
}

void FrmImpresoras::runFirstRun(QWidget* parent) {
    FrmImpresoras f(parent, true);
    f.exec();
}

QLineEdit* FrmImpresoras::box(PrintPurpose p) const {
    switch (p) {
    case PrintPurpose::Ticket: return txtTickets_;
    case PrintPurpose::Label: return txtEtiquetas_;
    case PrintPurpose::Listing: break;
    }
    return txtListados_;
}

void FrmImpresoras::load() {
    try {
        read_ = first(Store::current().libres(), "SELECT * FROM impresoras WHERE id = 1");
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        read_.clear();
    }
    txtTickets_->setText(read_.value("tickets").toString());
    txtEtiquetas_->setText(read_.value("etiquetas").toString());
    txtListados_->setText(read_.value("listados").toString());
    changed_ = false;
}

void FrmImpresoras::setEditing(bool on) {
    editing_ = on;
    for (QToolButton* b : {cmdTickets_, cmdEtiquetas_, cmdListados_})
        b->setEnabled(on);
    bar_.setEditing(on);
}

void FrmImpresoras::modificar() {
    if (editing_) return;
    setEditing(true);
}

void FrmImpresoras::choose(PrintPurpose printer) {
    if (!editing_) return;
    // The first change takes the lock (later ones renew it).
    try {
        if (!lock_->acquire()) {
            Msg::info(this, lock_->busyText());
            cancelar();
            return;
        }
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    QLineEdit* b = box(printer);
    changed_ = true;
    if (Platform::current().printerNames().isEmpty()) {
        // Nothing to choose from: the reports of this purpose go to PDF files.
        Msg::info(this,
                  QStringLiteral("No hay ninguna impresora instalada en este equipo: se usará "
                                 "la salida a PDF («%1»).")
                      .arg(PrintService::pdfPrinter),
                  4000);
        b->setText(PrintService::pdfPrinter);
        return;
    }
    b->setText(Platform::current().choosePrinter(this, b->text()).trimmed());
}

void FrmImpresoras::guardar() {
    if (!editing_) return;
    const QList<QPair<QLineEdit*, QString>> required = {
        {txtTickets_, "Escoga la impresora de tickets "},
        {txtEtiquetas_, "Escoga la impresora de etiquetas "},
        {txtListados_, "Escoga la impresora de listados "}};
    for (const auto& [b, message] : required) {
        if (b->text().trimmed().isEmpty()) {
            Msg::info(this, message, 3000);
            return;
        }
    }
    if (changed_) {
        QSqlDatabase libres = Store::current().libres();
        QString refused;
        try {
            WriteTxn txn(libres);
            if (!lock_->confirm()) {
                refused = lock_->busyText();
            } else if (!sameRow(first(libres, "SELECT * FROM impresoras WHERE id = 1"), read_)) {
                refused = conflictText;
            } else {
                updateRow(libres, "impresoras", "id", 1,
                          {{"tickets", txtTickets_->text()},
                           {"etiquetas", txtEtiquetas_->text()},
                           {"listados", txtListados_->text()}});
                txn.commit();
            }
        } catch (const StoreError& e) {
            refused = e.message();
        }
        if (!refused.isEmpty()) {
            // Nothing was saved: the chosen names stay on screen, still in editing.
            Msg::info(this, refused);
            return;
        }
    }
    lock_->release();
    load();
    setEditing(false);
    if (firstRun_) accept();
}

void FrmImpresoras::cancelar() {
    if (!editing_) return;
    lock_->release();
    load();
    setEditing(false);
}

void FrmImpresoras::volver() {
    if (editing_) return;
    lock_->release();
    accept();
}

void FrmImpresoras::reject() {
    if (cmdSalir_->isEnabled()) volver();
}

} // namespace velmor
