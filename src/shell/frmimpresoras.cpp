/*
 * Lets the user choose one printer for each of three purposes and keeps the names in the table
 * "impresoras". The general SettingsForm handles the editing state and the saving; this code gives
 * it the table, the texts, the bound boxes and the rules for required values. A chooser button
 * leads through choose() to the box of its purpose, and only that box's text is changed there.
 */
#include "shell/frmimpresoras.h"

#include "core/globals.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/platform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The texts and the lock name handed to SettingsForm. conflictText is meant for the case where
// another workstation changed the printers during the edit, and tells the user how to see the
// current ones.
SettingsForm::Definition definition() {
    return {.table = QStringLiteral("impresoras"),
            .conflictText = QStringLiteral(
                "Las impresoras se han modificado en otro puesto de trabajo mientras usted las "
                "editaba, y sus cambios no se han guardado. Pulse «Cancelar» para ver las "
                "impresoras actuales."),
            .lockResource = QStringLiteral("impresoras"),
            .lockWhat = QStringLiteral("los datos de las impresoras")};
}

} // namespace

FrmImpresoras::FrmImpresoras(QWidget* parent, bool firstRun)
    : SettingsForm(parent, "frmimpresoras", "IMPRESORAS", definition(), firstRun) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "IMPRESORAS"));

    auto* g = new QGridLayout;
    // Builds one line of the grid and binds its box to the column. It captures by reference, which
    // holds because it is called only inside this constructor; the click handler runs later and
    // therefore keeps its own copy of purpose.
    auto row = [&](int r, const QString& label, const QString& column, const QString& boxName,
                   const QString& button, const QString& tooltip, const QString& icon,
                   PrintPurpose purpose) {
        auto* l = new QLabel(label, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(boxName);
        box->setMinimumWidth(320);
        l->setBuddy(box);
        auto* chooser = pictureButton(this, button, tooltip, icon, 32);
        g->addWidget(l, r, 0, Qt::AlignRight);
        g->addWidget(box, r, 1);
        g->addWidget(chooser, r, 2);
        binder.bind(column, box, {}, Binder::Shown); // never typed: the chooser fills it
        binder.editOnly(chooser);
        connect(chooser, &QToolButton::clicked, this,
                guarded(this, [this, purpose] { choose(purpose); }));
        return box;
    };
    // The returned boxes are kept in members, because box() needs them to find the target of a
    // choice.
    txtTickets_ = row(0, "Impresora de Tickets :", "tickets", "txtTickets", "cmdTickets", "TICKETS",
                      "iconos/tickets.png", PrintPurpose::Ticket);
    txtEtiquetas_ = row(1, "Impresora de Etiquetas :", "etiquetas", "txtEtiquetas", "cmdEtiquetas",
                        "ETIQUETAS", "iconos/etiquetas.png", PrintPurpose::Label);
    txtListados_ = row(2, "Impresora de Listados", "listados", "txtListados", "cmdListados",
                       "LISTADOS / INFORMES", "iconos/listados.png", PrintPurpose::Listing);
    g->setColumnStretch(1, 1);
    outer->addLayout(g);
    outer->addStretch(1);
    // The names must be those bound in the rows above. All three printers are required, and a
    // computer without printers can still meet this through the PDF name that choose() enters.
    binder.require("tickets", "Escoga la impresora de tickets ");
    binder.require("etiquetas", "Escoga la impresora de etiquetas ");
    binder.require("listados", "Escoga la impresora de listados ");
    setMinimumWidth(620);
    // Called last, when the rows and their rules are in place, with the outer layout as its
    // argument.
    finish(outer);
}

// Maps a purpose to its box. Listing leaves the switch and shares the final return, so every path
// returns a box and never null. A new purpose would get the listings box until it has its own
// case.
QLineEdit* FrmImpresoras::box(PrintPurpose p) const {
    switch (p) {
    case PrintPurpose::Ticket: return txtTickets_;
    case PrintPurpose::Label: return txtEtiquetas_;
    case PrintPurpose::Listing: break;
    }
    return txtListados_;
}

// Fills the box for one purpose, and only while the form is in its changing state. Nothing is
// stored here; the new name is just text in a bound box.
void FrmImpresoras::choose(PrintPurpose printer) {
    if (!changing()) return; // viewing, or the row is being changed elsewhere
    QLineEdit* b = box(printer);
    // Without any installed printer the system dialog is skipped and the PDF name is entered
    // instead, so the required box does not stay empty.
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
    // The present name is handed to the dialog, and the answer is trimmed before it goes into the
    // box.
    b->setText(Platform::current().choosePrinter(this, b->text()).trimmed());
}

} // namespace velmor
