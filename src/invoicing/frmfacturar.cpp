/*
 * Builds and drives the screen for one customer invoice on three pages: header with customer,
 * delivery notes, and collections. The base form keeps the document and its state and calls the
 * overrides here to create, search, load, check, save and delete it; these pass the work to
 * CustomerInvoice and InvoiceViews. A new customer or series is applied to the shared document
 * first, and the boxes are then refreshed from it. The pages are built before finishSetup, and
 * later code relies on the order in which they were added.
 */
#include "invoicing/frmfacturar.h"

#include "core/clock.h"
#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/payment.h"
#include "core/series.h"
#include "invoicing/invoicecollections.h"
#include "invoicing/invoiceprint.h"
#include "invoicing/invoiceviews.h"
#include "ui/boxtable.h"
#include "ui/buttonbars.h"
#include "ui/guard.h"
#include "ui/invoicenotespage.h"
#include "ui/messages.h"
#include "ui/recordlink.h"
#include "ui/totalsbox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

using H = InvoiceCols;
using L = InvoiceNoteCols;
using N = SalesCols;

const char* const deleteQuestion = "¿Está seguro que desea eliminar la Factura Seleccionada?";
// Start of Call::key for a call from the sales screen. It is tested with startsWith, so a colon
// and a series may follow it.
const QString fromSalesKey = QStringLiteral("VALABARAN");

DocumentForm::Definition definition() {
    DocumentForm::Definition d;
    d.name = "frmfacturar";
    d.heading = "FACTURACIÓN";
    d.kind = &CustomerInvoice::kind();
    // In the order of InvoiceViews::Key.
    d.keys = {{"FACTURA"}, {"FECHA", true}, {"NOMBRE"}, {"DNI/NIF"}, {"TELEFONO"}};
    d.columns = {{"Serie", "serie", 50},
                 {"Factura", "numfact", 80},
                 {"Fecha", "fecha", 90, &fmt::storedDate},
                 {"Nombre/Empresa", "nombre", 330},
                 {"D.N.I/N.I.F", "dni", 110},
                 {"Teléfono", "telefono", 110, {}, false}};
    d.datePickerPos = 3;
    d.scanBox = false;
    return d;
}

using B = BoxTable::Box;

// The header's boxes: the series and number of the invoice, its date and way of payment.
BoxTable invoiceBoxes() {
    const B::More letters{.items = Series::letters()};
    const B::More payments{.items = paymentMethods(Store::current().db())};
    BoxTable t;
    // The series is typed but the number only shown: the user picks a letter, and chooseSerie
    // writes the number that goes with it into this box.
    t.boxes = {
        {"Serie", "cboSerie", H::serie, B::Names, B::Typed, 0, {0, 1}, {55, 55}, letters},
        {"Factura", "txtFactura", H::numfact, B::Number, B::Shown, 10, {0, 3}, {80, 80}},
        {"Fecha", "txtFechaF", H::fecha, B::Date, B::Typed, 10, {1, 1}, {95, 95}},
        {"Forma de Pago", "cboFpago", H::fpago, B::Names, B::Typed, 0, {2, 1, 1, 3}, {}, payments},
    };
    t.stretch = {4};
    return t;
}

// Turns an Opening into the base form's options. A key is passed on as it is, but a nonzero number
// takes precedence: number 12 of series B becomes the key of that invoice in the working year.
DocumentForm::Options optionsFor(const FrmFacturar::Opening& o) {
    DocumentForm::Options opts;
    opts.showOne = o.code;
    if (o.number != 0) {
        // Found by number and series in the working year; none shows nothing.
        const qint64 code =
            InvoiceViews::byNumber(Store::current().db(), G().num("EJER"), o.serie, o.number);
        // A failed search gives -1 and not 0, because 0 stands for a plain opening. load() and
        // one() return nothing for codes of 0 or below, so the screen comes up without an invoice.
        opts.showOne = code != 0 ? code : -1;
    }
    return opts;
}

} // namespace

FrmFacturar::FrmFacturar(QWidget* parent) : FrmFacturar(parent, Opening{}) {}

// The base class is initialised before the members, so optionsFor still reads the full `opening`
// before it is moved into opening_.
FrmFacturar::FrmFacturar(QWidget* parent, Opening opening)
    : DocumentForm(parent, definition(), optionsFor(opening)), opening_(std::move(opening)) {
    // The order of these calls fixes the page indexes: 0, 1 and 2 are used as plain numbers in
    // print, stateChanged and pageShown.
    buildPrincipal(addPage("Principal"));
    buildAlbaranes(addPage("Albaranes"));
    buildPagos(addPage("Pagos"));
    // Comes last, so that shown() and stateChanged() find the widget pointers set by the three
    // build methods.
    finishSetup();
}

// Reads Call::code in two ways. With the key "VALABARAN:B" a code of 12 is invoice number 12 of
// series B; with "VALABARAN" alone, or another key, it is the invoice's own key. Modes other than
// ShowOne leave the Opening at its defaults, which is a plain start.
qint64 FrmFacturar::open(QWidget* parent, const Screens::Call& call) {
    Opening o;
    if (call.mode == Screens::Mode::ShowOne) {
        o.fromSales = call.key.startsWith(fromSalesKey);
        // Without a colon section() returns an empty string, which sends the call to the branch
        // that takes the code as a key.
        const QString serie = call.key.section(':', 1);
        if (o.fromSales && !serie.isEmpty()) {
            o.serie = serie;
            o.number = call.code;
        } else {
            o.code = call.code;
        }
    }
    return runScreen<FrmFacturar>(parent, o);
}

void FrmFacturar::buildPrincipal(QWidget* page) {
    QVBoxLayout* v = pageWithList(page, 1);

    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    const BoxTable::Built fac = invoiceBoxes().build(page, header());
    cboSerie = fac.get<QComboBox>("cboSerie");
    fac.addTo(left);

    left->addWidget(addAuthorBox(page, H::codusu));
    row->addLayout(left, 3);

    RecordLink::Definition d;
    d.objectName = "pnlCliente";
    d.title = "Datos del Cliente";
    d.key = {"D.N.I/N.I.F", "txtDni", "dni", 9};
    d.picker = {"cmdClientes", "Asistente de Clientes", "iconos/clientes.png", {}};
    d.screen = "frmclientes";
    d.pickerMode = Screens::Mode::PickerWithoutNew;
    d.previewWhileTyping = true; // no creation from a typed DNI
    d.find = &InvoiceViews::customerByDni;
    d.read = &InvoiceViews::customer;
    using F = RecordLink::Field;
    d.fields = {F{"nombre", "Nombre/Empresa", "txtNombre", 1, 0, 2},
                F{"apellido1", "1º Apellido", "txtApellido1", 2, 0},
                F{"apellido2", "2º Apellido", "txtApellido2", 2, 1},
                F{"telefono", "Teléfono", "txtTelefono", 3, 0}, F{"fax", "Fax", "txtFax", 3, 1}};
    customer_ = new RecordLink(page, d);
    customer_->bindTo(header(), H::codcli);
    customer_->setMinimumWidth(330);
    row->addWidget(customer_, 4);
    connect(customer_, &RecordLink::changed, this,
            guarded(this, [this](qint64 code) { customerChosen(code); }));

    totals_ = new TotalsBox(page, QString(), H::descuento_a, 100);
    auto* right = new QVBoxLayout;
    right->addWidget(totals_);
    cmdVista->setParent(page); // "Vista Preliminar" stands under the totals
    right->addWidget(cmdVista, 0, Qt::AlignRight);
    right->addStretch(1);
    row->addLayout(right, 2);
    v->addLayout(row);

    auto* obs = new QVBoxLayout;
    txtObserv = addRemarks(page, obs, "Observaciones de la Factura", "txtObserv", H::observ, 0).box;
    txtObserv->setMaximumHeight(60);
    v->addLayout(obs);

    // textActivated is emitted for a choice by the user and not when code sets the box, so writing
    // the series back in customerChosen does not run chooseSerie again.
    connect(cboSerie, &QComboBox::textActivated, this,
            guarded(this, [this](const QString& l) { chooseSerie(l); }));
}

// Hands the notes page its rules as callbacks together with the address of the form's document, so
// attaching or striking a note edits the same invoice that the header and totals show.
void FrmFacturar::buildAlbaranes(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    using C = InvoiceNotesPage::Column;
    InvoiceNotesPage::Definition d;
    d.noPartyText = CustomerInvoice::noCustomerText;
    d.searchTitle = "Albaranes pendientes del Cliente";
    // The customer is read from the document at each call, here and in the search below, so a
    // customer chosen after the page was built is the one that counts. A codcli of 0 means none is
    // chosen.
    d.hasParty = [this] { return document().header.value(H::codcli).toLongLong() != 0; };
    d.find = [this](const InvoiceNotes::Search& s) {
        return CustomerInvoice::candidates(Store::current().db(),
                                           document().header.value(H::codcli).toLongLong(), s);
    };
    d.candidates = {C{"ALBARAN", N::albaran, 100},
                    C{"S.", N::serie, 25},
                    C{"FECHA", N::fecha, 95, &fmt::storedDate},
                    C{"SUBTOTAL", N::subtotal, 90, &fmt::storedMoney},
                    C{"DESCUENTO", N::descn, 70, &fmt::storedMoney},
                    C{"I.V.A", N::iva, 70, &fmt::storedMoney},
                    C{"TOTAL", N::total, 95, &fmt::storedMoney}};
    d.attached = {C{"ALBARAN", L::albaran, 90},
                  C{"FECHA", L::fecha, 95, &fmt::storedDate},
                  C{"SUBTOTAL", L::subtotal, 95, &fmt::storedMoney},
                  C{"DESCUENTO", L::des, 95, &fmt::storedMoney},
                  C{"BASE", L::base, 95, &fmt::storedMoney},
                  C{"IVA", L::iva, 95, &fmt::storedMoney},
                  C{"TOTAL", L::total, 95, &fmt::storedMoney}};
    d.fromPickerPos = 4;
    d.toPickerPos = 5;
    d.lineKind = CustomerInvoice::notes;
    d.noteColumn = L::codalb;
    d.attach = &CustomerInvoice::attach;
    d.toggle = &CustomerInvoice::toggle;
    d.listed = &CustomerInvoice::attached;
    notes_ = new InvoiceNotesPage(page, d, &doc());
    v->addWidget(notes_);
    // The invoice's amounts depend on its notes, so they are recalculated at each change of the
    // list.
    connect(notes_, &InvoiceNotesPage::notesChanged, this, guarded(this, [this] { recalc(); }));
    connect(notes_, &InvoiceNotesPage::openRequested, this,
            guarded(this, [this](qint64 note) { openNote(note); }));
}

void FrmFacturar::buildPagos(QWidget* page) {
    PaymentsPage::Definition d;
    d.lines = &InvoiceCollections::lines();
    d.methods = paymentMethods(Store::current().db());
    d.columns = {{"Fecha", 110}, {"Forma de Pago", 240}, {"Pagado", 0}};
    d.prints = {
        {"cmdRecibo", "Recibo", "iconos/imprimir.png", "&Recibo", [this] { printReceipt(); }},
        {"cmdResumen", "Resumen", "iconos/resumen.png", "R&esumen", [this] { printSummary(); }}};
    // A click on a collection while browsing: the receipt prints that one.
    d.choosing = true;
    d.layout = PaymentsPage::Layout::Beside;
    payments_ = addPaymentsPage(page, d);
}

// Only the key goes to the preview, which therefore works from the stored invoice; the receipt and
// the summary are given the document on the screen instead.
void FrmFacturar::print() {
    const qint64 code = currentCode();
    if (!InvoicePrint::previewInvoice(this, code)) {
        // The print rows could not be written or deleted: the screen is cleared, as by
        // "Cancelar" (shown alone, it closes).
        limpiar();
        setState(State::Idle);
        pages()->setCurrentIndex(0);
        if (opts_.showOne != 0) done(0);
        return;
    }
    // The invoice as stored now.
    reloadShown();
}

// Prints nothing unless the invoice is in State::Shown, so an invoice still being edited gives no
// receipt. The chosen collection is asked for at this moment, not remembered from an earlier
// click.
void FrmFacturar::printReceipt() {
    if (state() != State::Shown) return;
    InvoicePrint::previewReceipt(this, document(), payments_->currentPayment());
}

void FrmFacturar::printSummary() {
    if (state() != State::Shown) return;
    InvoicePrint::previewSummary(this, document());
}

Document FrmFacturar::fresh() {
    return CustomerInvoice::fresh(Store::current().db(), Store::current().libres(), G().num("usu"),
                                  Clock::today());
}

// Codes of 0 or below, among them the -1 of optionsFor, give an empty document without a query.
Document FrmFacturar::load(qint64 code) {
    if (code <= 0) return {};
    return CustomerInvoice::load(Store::current().db(), code);
}

// `key` is the position of the chosen entry in the definition's keys and is cast directly to
// InvoiceViews::Key, so both must keep the same order: 2 is "NOMBRE" in the list and has to mean
// the name there too. The search is given the working year.
Query FrmFacturar::search(const QString&, int key, const QString& text) {
    return InvoiceViews::searchQuery(G().num("EJER"), InvoiceViews::Key(key), text);
}

Rows FrmFacturar::one(const QString&, qint64 code) {
    if (code <= 0) return {};
    return InvoiceViews::one(Store::current().db(), G().num("EJER"), code);
}

// The customer is the one thing checked here: nullopt lets the save go on, while a codcli of 0
// returns the message together with the DNI box it concerns.
std::optional<DocumentForm::Refusal> FrmFacturar::refusal(const Document& d) {
    if (d.header.value(H::codcli).toLongLong() != 0) return std::nullopt;
    return Refusal{CustomerInvoice::noCustomerSaveText, customer_->keyBox()};
}

qint64 FrmFacturar::store(Document& d) { return CustomerInvoice::save(Store::current().db(), d); }

void FrmFacturar::removeStored(qint64 code) {
    CustomerInvoice::remove(Store::current().db(), code);
}

// A plain opening has showOne 0 and passes at once. Otherwise the state decides: "PENDIENTE" may
// be changed, "COBRADO" may not.
bool FrmFacturar::modifiable(const Document& d) const {
    // Shown alone, only an invoice still to be collected.
    return opts_.showOne == 0 || d.header.value(H::estado).toString() == "PENDIENTE";
}

bool FrmFacturar::mayDelete(const Document&) { return Msg::askWarning(this, deleteQuestion); }

// Brings the parts outside the header boxes up to the document. The search result is cleared
// because its candidates may belong to the customer of the invoice shown before.
void FrmFacturar::shown() {
    totals_->showTotals(document().header);
    notes_->showAttached();
    notes_->clearSearch();
}

void FrmFacturar::totalsChanged() { totals_->showTotals(document().header); }

void FrmFacturar::stateChanged(State s) {
    const bool edit = editing();
    customer_->setEditing(edit);
    cboSerie->setEnabled(s == State::New); // a saved invoice keeps its series and number
    notes_->setEditing(edit);
    if (s == State::New) {
        // The page is changed before the focus is set: pageShown(0) moves the focus to the remarks
        // while editing, and the DNI box has to take it after that.
        pages()->setCurrentIndex(0);
        customer_->keyBox()->setFocus(); // the picture buttons take no focus
    } else if (s == State::Shown) {
        cmdNuevo->setFocus();
    }
}

// Applies a newly chosen customer to the document and then copies the outcome back to the screen.
// Changes reported while no invoice is being edited are ignored.
void FrmFacturar::customerChosen(qint64 code) {
    if (!editing()) return;
    QSqlDatabase db = Store::current().db();
    const Row c = InvoiceViews::customer(db, code);
    if (c.isEmpty()) {
        // No such customer was found, so the box returns to the one the document still holds and
        // the two stay in step.
        customer_->setCode(document().header.value(H::codcli).toLongLong());
        return;
    }
    // What was typed so far stays as typed.
    const Row typed = header().gather();
    // Only the date and the remarks are carried from the boxes into the document. Way of payment,
    // series and number go the other way further down, from the document to the boxes.
    for (const QString& f : {H::fecha, H::observ})
        doc().header.insert(f, typed.value(f));
    // The customer of the saved invoice when "Modificar" began.
    const qint64 former = changedFrom().header.value(H::codcli).toLongLong();
    // takeCustomer works on the document itself, and its answer tells how far the screen must
    // follow: Unchanged needs no refresh, SameAsFormer adds a warning and empties the customer
    // box, and both that and a normal change go on to the full refresh.
    const auto choice = CustomerInvoice::takeCustomer(doc(), db, c, former);
    if (choice == CustomerInvoice::CustomerChoice::Unchanged) return;
    if (choice == CustomerInvoice::CustomerChoice::SameAsFormer) {
        Msg::warn(this, CustomerInvoice::formerText, 4000);
        customer_->setCode(0);
    }
    const Row& h = document().header;
    header().setValue(H::fpago, h.value(H::fpago));
    header().setValue(H::serie, h.value(H::serie));
    header().setValue(H::numfact, h.value(H::numfact));
    totals_->showTotals(h);
    payments_->reload(); // its collections dropped
    notes_->showAttached();
    notes_->clearSearch();
}

// Does nothing for a saved invoice, which keeps its series and number. For a new one takeSeries
// settles the number in the document, and only the number box is rewritten, since the series box
// already shows the letter picked.
void FrmFacturar::chooseSerie(const QString& letter) {
    if (state() != State::New) return;
    CustomerInvoice::takeSeries(doc(), Store::current().db(), letter);
    header().setValue(H::numfact, document().header.value(H::numfact));
}

// The fromSales test also keeps the sales and invoice screens from opening each other in an
// endless chain.
void FrmFacturar::openNote(qint64 note) {
    // From a delivery note's "Ver Factura" the notes are not opened again.
    if (state() != State::Shown || opening_.fromSales) return;
    Screens::call("frmventa", this, {Screens::Mode::ShowOne, {}, note});
    // The invoice as stored now, with its notes and collections.
    reloadShown();
    cmdNuevo->setFocus();
}

// Going to the first or last page drops the search for pending notes. Index 1, the notes page
// itself, is left out, so arriving there clears nothing.
void FrmFacturar::pageShown(int index) {
    if (index == 0) {
        notes_->clearSearch();
        if (editing()) txtObserv->setFocus();
    } else if (index == 2) {
        notes_->clearSearch();
    }
}

} // namespace velmor
