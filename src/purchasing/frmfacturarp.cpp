/*
 * Edits, stores and prints supplier invoices as a DocumentForm with three pages: header with
 * supplier and remarks, delivery notes, and payments. The rules for refusing, saving, attaching
 * notes and taking a supplier live in SupplierInvoice; the screen passes it the document and shows
 * the result. A change in the notes leads to recalc(), and a change of supplier to
 * supplierChosen(), which refreshes the totals, payments and notes. The pages work on the one
 * document of the form, and mode_ limits what may be changed or opened.
 */
#include "purchasing/frmfacturarp.h"

#include "core/clock.h"
#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/payment.h"
#include "purchasing/purchaseorderviews.h"
#include "purchasing/supplierinvoiceprint.h"
#include "purchasing/supplierinvoiceviews.h"
#include "purchasing/supplierpayments.h"
#include "ui/boxtable.h"
#include "ui/buttonbars.h"
#include "ui/calendario.h"
#include "ui/documentprint.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/invoicenotespage.h"
#include "ui/messages.h"
#include "ui/recordlink.h"
#include "ui/totalsbox.h"
#include "ui/upperlineedit.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

using H = SupplierInvoiceCols;
using L = SupplierNoteCols;
using N = OrderCols;

// The values follow the order of the addPage() calls in the constructor, because pageShown() and
// setCurrentIndex() use them as tab indexes.
enum Page { Principal, Albaranes, Pagos };

using B = BoxTable::Box;

// The header's boxes: the supplier's invoice number, its date and way of payment.
BoxTable invoiceBoxes() {
    const B::More date{.mask = "99/99/9999"};
    // Read from the store when the boxes are built, so the choices are the ways of payment stored
    // at that moment.
    const B::More payments{.items = paymentMethods(Store::current().db())};
    BoxTable t{.framed = false};
    t.boxes = {
        {"Factura", "txtFactura", H::numfact, B::Upper, B::Typed, 17, {0, 1}},
        {"Fecha", "txtFechaF", H::fecha, B::Date, B::Typed, 10, {0, 3}, {0, 100}, date},
        {"Forma de Pago", "cboFpago", H::fpago, B::Names, B::Typed, 0, {1, 1}, {}, payments},
    };
    return t;
}

DocumentForm::Definition definition() {
    DocumentForm::Definition d;
    d.name = "frmfacturarp";
    d.heading = "RECEPCIÓN DE FACTURAS";
    d.kind = &SupplierInvoice::kind();
    // In the order of SupplierInvoiceViews::Key.
    d.keys = {{"FACTURA"}, {"FECHA", true}, {"NOMBRE"}, {"NIF"}, {"TELEFONO"}};
    d.columns = {{"Factura", "numfact", 150},
                 {"Fecha", "fecha", 95, &fmt::storedDate},
                 {"Nombre", "nombre", 330},
                 {"N.I.F", "nif", 110},
                 {"Teléfono", "telefono1", 110}};
    d.datePickerPos = 3;
    d.printable = true;
    return d;
}

} // namespace

// A code given in Normal mode is dropped and the base gets 0; the two single-invoice modes pass it
// on.
FrmFacturarp::FrmFacturarp(QWidget* parent, Mode mode, qint64 code)
    : DocumentForm(parent, definition(), {mode == Mode::Normal ? 0 : code}), mode_(mode) {
    buildPrincipal(addPage("Principal"));
    buildAlbaranes(addPage("Albaranes"));
    buildPagos(addPage("Pagos"));
    // Last, because overrides such as shown() and stateChanged() use widgets that the three build
    // methods create.
    finishSetup();
}

// A ShowOne call with an empty key becomes ShowOne, and the same call with an invoice number as
// key becomes FromOrder. Call modes other than the two tested stay Normal, for which the
// constructor ignores the code.
qint64 FrmFacturarp::open(QWidget* parent, const Screens::Call& call) {
    Mode m = Mode::Normal;
    if (call.mode == Screens::Mode::ShowOne || call.mode == Screens::Mode::ShowOneToChange)
        m = call.key.isEmpty() ? Mode::ShowOne : Mode::FromOrder;
    return runScreen<FrmFacturarp>(parent, m, call.code);
}

void FrmFacturarp::buildPrincipal(QWidget* page) {
    QVBoxLayout* v = pageWithList(page, 1);

    // The row has three columns with stretch 4, 3 and 2: boxes, author and supplier; remarks;
    // totals. The first therefore takes four ninths of the width shared out by stretch.
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    const BoxTable::Built top = invoiceBoxes().build(page, header());
    txtFactura = top.get<UpperLineEdit>("txtFactura");
    cboFpago = top.get<QComboBox>("cboFpago");
    top.addTo(left);

    left->addWidget(addAuthorBox(page, H::codusu));

    RecordLink::Definition d;
    d.objectName = "pnlProveedor";
    d.title = "Datos del Proveedor";
    d.key = {"N.I.F", "txtNif", "nif", 9};
    d.picker = {"cmdProveedores", "Asistente de Proveedores", "iconos/proveedores.png", {}};
    d.screen = "frmproveedor";
    d.pickerMode = Screens::Mode::PickerWithoutNew; // no supplier is created here
    d.previewWhileTyping = true;                    // the panel follows the typed N.I.F.
    d.find = &PurchaseOrderViews::supplierByNif;
    // The same lookup by code that supplierChosen() uses, so the panel and the invoice work from
    // the same supplier row.
    d.read = &PurchaseOrderViews::supplier;
    using F = RecordLink::Field;
    d.fields = {F{"nombre", "Nombre", "txtNombre", 1, 0, 2},
                F{"tipo", "Tipo de Proveedor", "txtTipo", 2, 0, 2},
                F{"telefono1", "Teléfono", "txtTelefono", 3, 0}, F{"fax", "Fax", "txtFax", 3, 1}};
    supplier_ = new RecordLink(page, d);
    supplier_->bindTo(header(), H::codprov);
    connect(supplier_, &RecordLink::changed, this,
            guarded(this, [this](qint64 code) { supplierChosen(code); }));
    left->addWidget(supplier_);
    row->addLayout(left, 4);

    auto* obs = new QVBoxLayout;
    txtObserv = addRemarks(page, obs, "Observaciones de la Factura", "txtObserv", H::observ).box;
    row->addLayout(obs, 3);

    totals_ = new TotalsBox(page, "Totales");
    row->addWidget(totals_, 2);
    v->addLayout(row);
}

// Sets up the shared notes page through columns and callbacks. The candidates are orders and use
// the N columns, while the attached notes are lines of the invoice and use the L columns; that is
// why DESCUENTO reads descuento in one table and des in the other.
void FrmFacturarp::buildAlbaranes(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    using C = InvoiceNotesPage::Column;
    InvoiceNotesPage::Definition d;
    d.noPartyText = SupplierInvoice::noSupplierText;
    d.searchTitle = "Albaranes del Proveedor sin facturar";
    // A supplier counts only when the N.I.F. box has text and the header has a non-zero code. A
    // typed N.I.F. that has given no code yet counts as none, and so does an emptied box while a
    // code is still in the header.
    d.hasParty = [this] {
        return !supplier_->keyBox()->text().trimmed().isEmpty() &&
               document().header.value(H::codprov).toLongLong() != 0;
    };
    // The supplier code is read at each search, not when the page is built, so a search after a
    // change of supplier uses the new one.
    d.find = [this](const InvoiceNotes::Search& s) {
        return SupplierInvoice::candidates(Store::current().db(),
                                           document().header.value(H::codprov).toLongLong(), s);
    };
    d.candidates = {C{"ALBARAN", N::albaran, 82},
                    C{"FECHA", N::fecha, 95, &fmt::storedDate},
                    C{"SUBTOTAL", N::subtotal, 85, &fmt::storedMoney},
                    C{"DESCUENTO", N::descuento, 85, &fmt::storedMoney},
                    C{"BASE", N::base, 75, &fmt::storedMoney},
                    C{"I.V.A", N::iva, 70, &fmt::storedMoney},
                    C{"TOTAL", N::total, 80, &fmt::storedMoney}};
    d.attached = {C{"ALBARAN", L::albaran, 90},
                  C{"FECHA", L::fecha, 95, &fmt::storedDate},
                  C{"SUBTOTAL", L::subtotal, 100, &fmt::storedMoney},
                  C{"DESCUENTO", L::des, 100, &fmt::storedMoney},
                  C{"BASE", L::base, 100, &fmt::storedMoney},
                  C{"IVA", L::iva, 100, &fmt::storedMoney},
                  C{"TOTAL", L::total, 100, &fmt::storedMoney}};
    d.fromPickerPos = 4;
    d.toPickerPos = 5;
    d.lineKind = SupplierInvoice::notes;
    d.noteColumn = L::codped;
    d.attach = &SupplierInvoice::attach;
    d.toggle = &SupplierInvoice::toggle;
    d.listed = &SupplierInvoice::attached;
    // The page gets the address of the form's document, not a copy, so that object must outlive
    // the page's use of it.
    notes_ = new InvoiceNotesPage(page, d, &doc());
    v->addWidget(notes_);
    // The notes make up the invoice's amounts, so a change among them has the totals worked out
    // again.
    connect(notes_, &InvoiceNotesPage::notesChanged, this, guarded(this, [this] { recalc(); }));
    connect(notes_, &InvoiceNotesPage::openRequested, this,
            guarded(this, [this](qint64 order) { openNote(order); }));
}

void FrmFacturarp::buildPagos(QWidget* page) {
    PaymentsPage::Definition d;
    d.lines = &SupplierPayments::lines();
    d.methods = paymentMethods(Store::current().db());
    d.columns = {{"Fecha", 110}, {"Forma de Pago", 260}, {"Pagado", 120}};
    // The button can be pressed at any time; resumen() itself checks that a stored invoice is
    // shown.
    d.prints = {{"cmdResumen", "Resumen", "iconos/resumen.png", "R&esumen", [this] { resumen(); }}};
    d.layout = PaymentsPage::Layout::Below;
    pagos_ = addPaymentsPage(page, d);
}

Document FrmFacturarp::fresh() {
    return SupplierInvoice::fresh(Store::current().libres(), G().num("usu"), Clock::today());
}

// The definition sets no states, so the first argument goes unused. This and one() read EJER from
// the globals at each call, so the value in force at that moment decides what is found.
Query FrmFacturarp::search(const QString&, int key, const QString& text) {
    return SupplierInvoiceViews::searchQuery(G().num("EJER"), SupplierInvoiceViews::Key(key), text);
}

Rows FrmFacturarp::one(const QString&, qint64 code) {
    return SupplierInvoiceViews::one(Store::current().db(), G().num("EJER"), code);
}

// SupplierInvoice knows no widgets: it names a focus, and this turns it into the control where the
// user can put the matter right. No refusal means that the document may be stored.
std::optional<DocumentForm::Refusal> FrmFacturarp::refusal(const Document& d) {
    const auto r = SupplierInvoice::refusal(d);
    if (!r) return std::nullopt;
    switch (r->focus) {
    case SupplierInvoice::Refusal::Focus::Supplier:
        return Refusal{r->text, supplier_->pickerButton()};
    case SupplierInvoice::Refusal::Focus::Number: return Refusal{r->text, txtFactura};
    case SupplierInvoice::Refusal::Focus::Notes: return Refusal{r->text, notes_};
    }
    // A new Focus value needs its own case above; without one its refusal would end here as
    // nothing, as if the document were acceptable.
    return std::nullopt;
}

// Each save sets arrived_ afresh, to false as well as to true. With three orders received,
// a.orders is 3 and the flag is simply true, so stateChanged() gives one notice and not three.
qint64 FrmFacturarp::store(Document& d) {
    SupplierInvoice::Arrivals a;
    const qint64 code = SupplierInvoice::save(Store::current().db(), d, &a);
    arrived_ = a.orders > 0;
    return code;
}

void FrmFacturarp::removeStored(qint64 code) {
    SupplierInvoice::remove(Store::current().db(), code);
}

bool FrmFacturarp::modifiable(const Document& d) const {
    // Alone on one invoice, only a pending one is offered for change.
    return mode_ == Mode::Normal || d.header.value(H::estado).toString() == "PENDIENTE";
}

bool FrmFacturarp::mayDelete(const Document&) {
    return Msg::askWarning(this, "¿Está seguro que desea eliminar la Factura Seleccionada?");
}

void FrmFacturarp::showTotals() { totals_->showTotals(document().header); }

void FrmFacturarp::showPaymentMethod() { nameToCombo(cboFpago, document().header.value(H::fpago)); }

// Brings the totals and the notes page in line with the document now on the form. The search is
// emptied so that candidates found for the previous document do not stay on view.
void FrmFacturarp::shown() {
    showTotals();
    notes_->showAttached();
    notes_->clearSearch();
}

void FrmFacturarp::totalsChanged() { showTotals(); }

// Sets what may be typed in each state, then places the focus, then gives the notice of received
// orders that store() left pending.
void FrmFacturarp::stateChanged(State s) {
    const bool edit = editing();
    supplier_->setEditing(edit);
    // The supplier's number is typed once, on a new invoice.
    txtFactura->setReadOnly(s != State::New);
    // ClickFocus takes the locked box out of the Tab order while a click can still enter it.
    txtFactura->setFocusPolicy(s == State::New ? Qt::StrongFocus : Qt::ClickFocus);
    notes_->setEditing(edit);
    if (edit) {
        // The page is chosen before the focus is set. pageShown() puts the focus in the remarks
        // when Principal appears during an edit, so on a new invoice the number box has to claim
        // it afterwards.
        pages()->setCurrentIndex(Principal);
        (s == State::New ? static_cast<QWidget*>(txtFactura) : txtObserv)->setFocus();
    }
    // After a save that received orders: once, however many arrived.
    if (s == State::Shown && arrived_) {
        // Cleared before the message, so a further state change while the message is up does not
        // repeat it.
        arrived_ = false;
        Msg::info(this, SupplierInvoice::arrivalText, 7000);
    }
}

// Prints by code from the store, not from the document held by the form. The job is built inside
// the lambda, when DocumentPrint::run() calls for it.
void FrmFacturarp::print() {
    DocumentPrint::run(this, [this] {
        return SupplierInvoicePrint::invoice(Store::current().db(), Store::current().libres(),
                                             currentCode());
    });
}

// Does nothing during an edit or when no stored invoice is on the form, which a current code of 0
// signals.
void FrmFacturarp::resumen() {
    if (state() != State::Shown || currentCode() == 0) return;
    DocumentPrint::run(this, [this] {
        return SupplierInvoicePrint::summary(Store::current().db(), Store::current().libres(),
                                             currentCode());
    });
}

// Takes the chosen supplier into the edited invoice through takeSupplier(), which receives the
// document, the supplier's row, the former supplier's code and whether the choice came from the
// picker. Changes reported outside an edit are ignored, and so is a code for which no row is read.
void FrmFacturarp::supplierChosen(qint64 code) {
    if (!editing()) return;
    const Row s = PurchaseOrderViews::supplier(Store::current().db(), code);
    if (s.isEmpty()) return;
    using C = SupplierInvoice::SupplierChoice;
    // The supplier the invoice had when the edit began.
    const qint64 former = changedFrom().header.value(H::codprov).toLongLong();
    const C choice = SupplierInvoice::takeSupplier(doc(), s, former, supplier_->picked());
    // With this answer the panel is emptied and the user told why. The refreshes below run for
    // every answer, since the call was given the document itself and may have altered it.
    if (choice == C::SameAsFormer) {
        supplier_->setCode(0);
        Msg::warn(this, SupplierInvoice::formerText, 4000);
    }
    showPaymentMethod();
    showTotals();
    pagos_->reload(); // its payments dropped
    notes_->showAttached();
    notes_->clearSearch();
}

void FrmFacturarp::openNote(qint64 order) {
    // While editing a click does nothing, and the invoice opened from an order opens no
    // order again.
    if (editing() || mode_ == Mode::FromOrder || currentCode() == 0) return;
    // The order screen turns ShowOne into its OneToLook mode, in which the order cannot be edited,
    // deleted or invoiced.
    Screens::call("frmpedido", this, {Screens::Mode::ShowOne, {}, order});
    // The invoice as stored now, on every page.
    reloadShown();
    cmdNuevo->setFocus();
}

// Going to Principal or Pagos empties the note search, so a return to Albaranes does not start
// from old results. Albaranes itself needs no action and falls to the default.
void FrmFacturarp::pageShown(int index) {
    switch (index) {
    case Principal:
        notes_->clearSearch();
        if (editing()) txtObserv->setFocus();
        break;
    case Pagos: notes_->clearSearch(); break;
    default: break;
    }
}

} // namespace velmor
