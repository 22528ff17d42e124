/*
 * Edits purchase orders as a DocumentForm with pages for header, supplier and parts, and turns a
 * delivery note into a supplier invoice. PurchaseOrder holds the rules for saving, deleting and
 * invoicing and reports when stock moved, so that the screen can say so. The mode separates
 * ordinary work, looking at one order and handling one pending order. When a received order is
 * edited, noteOnly() is true and the editing methods refuse changes to its state and parts. After
 * invoicing or a visit to the invoice, the order is reloaded from the store.
 */
#include "purchasing/frmpedido.h"

#include "core/clock.h"
#include "core/document/documentcolumns.h"
#include "core/document/partline.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/payment.h"
#include "purchasing/frmpedfac.h"
#include "purchasing/purchaseorderprint.h"
#include "purchasing/purchaseorderviews.h"
#include "purchasing/supplierinvoiceviews.h"
#include "ui/authorbox.h"
#include "ui/boxtable.h"
#include "ui/buttonbars.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/printservice.h"
#include "ui/recordlink.h"
#include "ui/totalsbox.h"
#include "ui/upperlineedit.h"
#include "ui/workingyearswap.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

using H = OrderCols;
using L = OrderLineCols;
using I = SupplierInvoiceCols;

const char* const createSupplierQuestion =
    "¿Desea dar de alta el Proveedor de los Repuestos de la Orden de Compra?";

// An order without a delivery note has 0 or null here and shows as blank, while 1234 shows as
// 1234. Text that is not a whole number also converts to 0 and so shows as blank.
QString noteText(const QVariant& v) {
    return v.toLongLong() == 0 ? QString() : QString::number(v.toLongLong());
}

DocumentForm::Definition definition() {
    DocumentForm::Definition d;
    d.name = "frmpedido";
    d.heading = "ORDEN DE COMPRA";
    d.kind = &PurchaseOrder::kind();
    // The second text of each pair is what search() and one() receive as state. A and N are the
    // two values that estado() writes to llegado.
    d.states = {{"TODOS", "%%"}, {"RECIBIDO", "A"}, {"PENDIENTE", "N"}};
    // In the order of PurchaseOrderViews::Key.
    d.keys = {{"NUMERO"}, {"ALBARAN"}, {"FECHA", true}, {"NOMBRE"}, {"NIF"}, {"1ºTELEFONO"}};
    d.columns = {{"NUMERO", "cod_pedido", 80},
                 {"ALBARAN", "albaran", 90, &noteText},
                 {"FECHA", "fecha", 90, &fmt::storedDate},
                 {"PROVEEDOR", "nombre", 300},
                 {"TELEFONO", "telefono1", 110}};
    d.datePickerPos = 3;
    // Gives the form its scan box; the product codes read there arrive in scanned().
    d.scanBox = true;
    d.printable = true;
    return d;
}

using Col = LineModel::Column;
using K = LineModel::Column::Kind;
using B = BoxTable::Box;

// The header's boxes: the order's number, the supplier's delivery note, the date and the way
// of payment.
BoxTable orderBoxes() {
    const B::More payments{.items = paymentMethods(Store::current().db())};
    BoxTable t{.framed = false};
    t.boxes = {
        {"Número", "txtNumero", H::cod_pedido, B::Number, B::Shown, 10, {0, 1}, {95, 110}},
        {"Albarán", "txtAlbaran", H::albaran, B::Number, B::Typed, 9, {0, 3}, {95, 110}},
        {"Fecha", "txtFechaP", H::fecha, B::Date, B::Typed, 10, {0, 5}, {95, 110}},
        {"Forma de Pago", "cboFpago", H::fpago, B::Choice, B::Typed, 0, {1, 1, 1, 3}, {}, payments},
    };
    return t;
}

} // namespace

// A code given in Normal mode is dropped and the base gets 0. The order of the addPage() calls
// fixes the indexes 0, 1 and 2 that pageShown() switches on.
FrmPedido::FrmPedido(QWidget* parent, Mode mode, qint64 code)
    : DocumentForm(parent, definition(), {mode == Mode::Normal ? 0 : code}), mode_(mode) {
    buildGeneral(addPage("General"));
    buildProveedor(addPage("Proveedor"));
    buildRepuestos(addPage("Repuestos"));
    finishSetup();
}

// ShowOne only looks at the order, while ShowOneToChange also lets it be changed, deleted or
// invoiced. Other call modes open the ordinary screen. Unlike the invoice screen, the key plays no
// part in the choice.
qint64 FrmPedido::open(QWidget* parent, const Screens::Call& call) {
    Mode m = Mode::Normal;
    if (call.mode == Screens::Mode::ShowOne) m = Mode::OneToLook;
    if (call.mode == Screens::Mode::ShowOneToChange) m = Mode::OnePending;
    return runScreen<FrmPedido>(parent, m, call.code);
}

void FrmPedido::buildGeneral(QWidget* page) {
    QVBoxLayout* v = pageWithList(page, 1);

    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    const BoxTable::Built top = orderBoxes().build(page, header());
    txtAlbaran = top.get<QLineEdit>("txtAlbaran");
    cboFpago = top.get<QComboBox>("cboFpago");
    top.addTo(left);

    // Kept in a member because stateChanged() has to disable its picker when only the note number
    // may change.
    author_ = addAuthorBox(page, H::cod_usu);
    left->addWidget(author_);

    auto* est = new QHBoxLayout;
    cmdEstado = pictureButton(page, "cmdEstado", "Estado", "iconos/no.png", 40);
    lblEstado = new QLabel("PENDIENTE", page);
    lblEstado->setObjectName("lblEstado");
    lblEstado->setStyleSheet("font-size: 13pt; font-weight: bold;");
    cmdFacturar = pictureButton(page, "cmdFacturar", "Facturar", "iconos/facturar.png", 40);
    cmdVerFactura =
        pictureButton(page, "cmdVerFactura", "Ver Factura", "iconos/facturacion.png", 40);
    est->addWidget(cmdEstado);
    est->addWidget(lblEstado);
    est->addStretch(1);
    // Both buttons are added side by side, but stateChanged() shows just one of them at a time.
    est->addWidget(cmdFacturar);
    est->addWidget(cmdVerFactura);
    left->addLayout(est);
    row->addLayout(left, 3);

    auto* obs = new QVBoxLayout;
    txtMensaje = addRemarks(page, obs, "Observaciones del Pedido", "txtMensaje", H::mensaje).box;
    row->addLayout(obs, 3);

    totals_ = new TotalsBox(page, "Totales");
    row->addWidget(totals_, 2);
    v->addLayout(row);

    buttons::onClick(cmdEstado, this, &FrmPedido::estado);
    buttons::onClick(cmdFacturar, this, &FrmPedido::facturar);
    buttons::onClick(cmdVerFactura, this, &FrmPedido::verFactura);
}

void FrmPedido::buildProveedor(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    RecordLink::Definition d;
    d.objectName = "pnlProveedor";
    d.title = "Proveedor de los Repuestos";
    d.key = {"N.I.F", "txtNif", "nif", 9};
    d.picker = {"cmdProveedores", "Asistente de Proveedores", "iconos/proveedores.png",
                "Asistente de Proveedores"};
    d.screen = "frmproveedor";
    // With this question set, the panel can offer to register a supplier, which the invoice screen
    // does not allow.
    d.createQuestion = createSupplierQuestion;
    d.find = &PurchaseOrderViews::supplierByNif;
    d.read = &PurchaseOrderViews::supplier;
    using F = RecordLink::Field;
    d.fields = {F{"nombre", "Nombre", "txtNombre", 1, 0, 2},
                F{"tipo", "Tipo Proveedor", "txtTipo", 2, 0, 2},
                F{"direccion", "Dirección", "txtDireccion", 3, 0, 2},
                F{"poblacion", "Población", "txtPoblacion", 4, 0},
                F{"c_postal", "Código Postal", "txtCpostal", 4, 1},
                F{"provincia", "Provincia", "txtProvincia", 5, 0},
                F{"telefono1", "1º Teléfono", "txtTelefono1", 6, 0},
                F{"telefono2", "2º Teléfono", "txtTelefono2", 6, 1},
                F{"fax", "Fax", "txtFax", 7, 0},
                F{"email", "Email", "txtEmail", 8, 0, 1, F::Kind::Email},
                F{"web", "Web", "txtWeb", 8, 1, 1, F::Kind::Web}};
    supplier_ = new RecordLink(page, d);
    supplier_->bindTo(header(), H::cod_pro);
    v->addWidget(supplier_);
    v->addStretch(1);
    connect(supplier_, &RecordLink::changed, this,
            guarded(this, [this](qint64 code) { supplierChosen(code); }));
}

void FrmPedido::buildRepuestos(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    Col dto{"% DTO.", L::descuento, K::Amount, 5, true, false, true, 55};
    // The discount is held in hundredths of a percent: 9999 is 99,99 %, the highest value taken,
    // while 10000, which would be 100 %, is refused with the text below. Negative values are
    // refused too.
    dto.allowed = [](const QVariant& t) { return t.toLongLong() >= 0 && t.toLongLong() <= 9999; };
    dto.refusedText = "El Descuento no puede ser superior a 99,99%";
    const PartsBox parts =
        addPartsBox(page, PurchaseOrder::parts,
                    {Col{"", L::cod_con, K::Whole, 9, false, true},
                     Col{"Código Físico", L::fisico, K::Text, 15, true, false, false, 95},
                     Col{"Tipo", L::tipo, K::Text, 30, true, false, false, 70},
                     Col{"Descripción Corta", L::corta, K::Text, 30, true, false, false, 110},
                     Col{"Descripción Venta", L::venta, K::Text, 240, true, false, false, 125},
                     Col{"Marca", L::marca, K::Text, 20, true, false, false, 60},
                     Col{"Modelo", L::modelo, K::Text, 20, true, false, false, 60},
                     Col{"Motor", L::motor, K::Text, 20, true, false, false, 55},
                     Col{"Año", L::anio, K::Text, 4, true, false, false, 40},
                     Col{"Coste", L::precio, K::Amount, 8, true, false, true, 65},
                     Col{"Cantidad", L::cantidad, K::Whole, 3, true, false, true, 60}, dto,
                     Col{"Importe", L::pretotal, K::Amount, 9, false, false, false, 75}},
                    "Asistente de Repuestos/Productos");
    grdRepuestos = parts.grid;
    cmdRepuestos = parts.wizard;
    cmdNuevoRepuesto = parts.freshPart;
    v->addWidget(parts.box);
    // Hands the two part buttons to the form as edit buttons. In a note-only edit stateChanged()
    // disables them again.
    addEditButton(cmdRepuestos);
    addEditButton(cmdNuevoRepuesto);
    buttons::onClick(cmdRepuestos, this, &FrmPedido::pickPart);
    buttons::onClick(cmdNuevoRepuesto, this, &FrmPedido::genericPart);
}

Document FrmPedido::fresh() {
    return PurchaseOrder::fresh(Store::current().libres(), G().num("usu"), Clock::today());
}

// The key is cast straight to PurchaseOrderViews::Key, so a change in the order of the
// definition's keys needs the same change in the enum. The working year EJER is read at each call.
Query FrmPedido::search(const QString& state, int key, const QString& text) {
    return PurchaseOrderViews::searchQuery(G().num("EJER"), state, PurchaseOrderViews::Key(key),
                                           text);
}

Rows FrmPedido::one(const QString& state, qint64 code) {
    return PurchaseOrderViews::one(Store::current().db(), G().num("EJER"), state, code);
}

// A refusal about the supplier page leads to its picker button; one about any other page leads to
// the parts grid.
std::optional<DocumentForm::Refusal> FrmPedido::refusal(const Document& d) {
    const auto r = PurchaseOrder::refusal(d);
    if (!r) return std::nullopt;
    if (r->page == PurchaseOrder::Refusal::Page::Proveedor)
        return Refusal{r->text, supplier_->pickerButton()};
    return Refusal{r->text, grdRepuestos};
}

// The stock message follows the return of save(), so a save that throws announces nothing.
qint64 FrmPedido::store(Document& d) {
    const PurchaseOrder::Saved s = PurchaseOrder::save(Store::current().db(), d);
    if (s.stockMoved) Msg::info(this, PurchaseOrder::stockAddedText, 3000);
    return s.code;
}

// remove() answers whether stock was taken back, and only then is the user told. In OnePending
// mode no order is left to show, but the screen is not closed here: the flag makes stateChanged()
// close it once the form reaches Idle, after the deletion has run its course.
void FrmPedido::removeStored(qint64 code) {
    if (PurchaseOrder::remove(Store::current().db(), code))
        Msg::info(this, PurchaseOrder::stockTakenText, 3000);
    if (mode_ == Mode::OnePending) closeAfterDelete_ = true;
}

// A screen opened only to look refuses every change before the order's own rule is asked.
bool FrmPedido::modifiable(const Document& d) const {
    return mode_ != Mode::OneToLook && PurchaseOrder::modifiable(d);
}

// A received order needs two confirmations. In OnePending mode a no to the second also closes the
// screen, while a no to the first leaves it open.
bool FrmPedido::mayDelete(const Document& d) {
    if (!Msg::ask(this, "¿Está seguro que desea eliminar el Pedido seleccionado?")) return false;
    if (PurchaseOrder::received(d) &&
        !Msg::askWarning(this, "El Pedido Seleccionado ha sido Recibido ¿Está seguro que desea "
                               "eliminarlo?")) {
        if (mode_ == Mode::OnePending) closeLater();
        return false;
    }
    return true;
}

// The zero timer closes the screen once control is back in the event loop, so the form is not
// ended in the middle of its own delete or state handling. With this as its context, the call is
// dropped if the screen is destroyed first.
void FrmPedido::closeLater() {
    QTimer::singleShot(0, this, [this] { done(0); });
}

// True while an order that was already stored as received is being edited. A pending order
// switched to received within the same edit still gives false, so its parts stay editable and
// "Estado" can be pressed back.
bool FrmPedido::noteOnly() const {
    // The arrival as stored when the edit began ("Estado" changes the copy's).
    return state() == State::Changing && PurchaseOrder::received(changedFrom());
}

// Reads the document in hand, not the stored one, so estado() can call it right after changing the
// value.
void FrmPedido::showState() {
    const bool a = PurchaseOrder::received(document());
    cmdEstado->setIcon(pictureIcon(a ? "iconos/si.png" : "iconos/no.png"));
    lblEstado->setText(a ? "RECIBIDO" : "PENDIENTE");
}

void FrmPedido::shown() {
    showState();
    totals_->showTotals(document().header);
}

void FrmPedido::totalsChanged() { totals_->showTotals(document().header); }

// Derives the buttons from the state, the order and the mode together, then narrows the controls
// for a note-only edit. The focus goes to the note number at the start of an edit because that box
// is open in both kinds of edit.
void FrmPedido::stateChanged(State s) {
    const bool edit = editing();
    // A current code of 0 means that no stored order is on the form.
    const bool shownDoc = s == State::Shown && currentCode() != 0;
    const bool invoiced = PurchaseOrder::invoiced(document());
    const bool mayAct = mode_ != Mode::OneToLook;
    cmdModificar->setEnabled(shownDoc && mayAct && PurchaseOrder::modifiable(document()));
    cmdBorrar->setEnabled(shownDoc && mayAct && PurchaseOrder::deletable(document()));
    // The two visibilities are exact opposites: "Ver Factura" appears for a shown, invoiced order
    // outside OneToLook, and "Facturar" in all other cases. "Facturar" can be pressed only for a
    // shown order without an invoice, so a new order shows it greyed.
    cmdFacturar->setVisible(!(shownDoc && invoiced && mayAct));
    cmdFacturar->setEnabled(shownDoc && !invoiced && mayAct);
    cmdVerFactura->setVisible(shownDoc && invoiced && mayAct);
    cmdVerFactura->setEnabled(shownDoc && invoiced && mayAct);
    // "Estado" acts while a pending order is edited; a received one changes only its
    // delivery-note number.
    cmdEstado->setEnabled(true); // clickable in every state; it acts only while editing
    if (noteOnly()) {
        // The whole header is locked first and the note box opened afterwards. In the reverse
        // order this call would lock the note box again, since it is one of the header's boxes.
        header().setEditing(false);
        txtAlbaran->setReadOnly(false);
        txtAlbaran->setEnabled(true);
        supplier_->setEditing(false);
        grdRepuestos->lines()->setEditing(false);
        for (QToolButton* b : {cmdRepuestos, cmdNuevoRepuesto, author_->pickerButton()})
            b->setEnabled(false);
        scanBox()->setEnabled(false);
    } else {
        supplier_->setEditing(edit);
    }
    if (edit) {
        pages()->setCurrentIndex(0);
        txtAlbaran->setFocus();
    }
    // Finishes what removeStored() began: the order opened alone is gone, so the screen closes
    // too.
    if (s == State::Idle && closeAfterDelete_) closeLater();
}

// Builds the job from the document on the form, unlike the invoice screen, which prints by code.
void FrmPedido::print() {
    PrintService::run(this, PurchaseOrderPrint::job(Store::current().db(),
                                                    Store::current().libres(), document()));
}

// Switches llegado between N and A in the edited document only. Nothing reaches the store, and no
// stock moves, until the order is saved through store().
void FrmPedido::estado() {
    if (!editing() || noteOnly()) return;
    doc().header[H::llegado] = PurchaseOrder::received(document()) ? "N" : "A";
    showState();
}

// Puts the supplier's code in the header and takes over the supplier's usual way of payment. A
// cleared panel, code 0, still reaches the header but leaves the way of payment as it was; so does
// a supplier without one.
void FrmPedido::supplierChosen(qint64 code) {
    if (!editing()) return;
    doc().header[H::cod_pro] = code;
    if (code == 0) return;
    const Row s = PurchaseOrderViews::supplier(Store::current().db(), code);
    const QString fpago = s.value("fpago").toString();
    if (!fpago.isEmpty()) {
        // A way of payment that the list lacks is added first, because setCurrentText() on a combo
        // box that is not editable ignores a text it cannot find.
        if (cboFpago->findText(fpago) < 0) cboFpago->addItem(fpago);
        cboFpago->setCurrentText(fpago);
        // Set directly as well, so the stored value does not depend on what the combo box signals.
        doc().header[H::fpago] = fpago;
    }
}

// Lets the user choose a product in frmrepuestos and adds it as a line. A return of 0 means that
// nothing was chosen; the recalculation and the return to scanning follow in either case.
void FrmPedido::pickPart() {
    if (!editing() || noteOnly()) return;
    const qint64 code = Screens::call("frmrepuestos", this, {Screens::Mode::Picker});
    if (code != 0) {
        // A part at or above its maximum stock is not added, silently (the picker warned).
        if (auto l =
                PurchaseOrder::pickedPart(PurchaseOrderViews::product(Store::current().db(), code)))
            addLine(PurchaseOrder::parts, *l);
    }
    recalc();
    scanNext();
}

// Reads the same product row as pickPart(), but makes the line with scannedPart(). Here an empty
// answer is reported to the user, whereas after a pick it passes in silence.
void FrmPedido::scanned(qint64 productCode) {
    if (noteOnly()) return;
    const auto l =
        PurchaseOrder::scannedPart(PurchaseOrderViews::product(Store::current().db(), productCode));
    if (l)
        addLine(PurchaseOrder::parts, *l);
    else
        Msg::info(this, PurchaseOrder::unknownPartText, 3000);
    recalc();
}

// Adds the line given by PurchaseOrder::generic(), with no product read from the store. A received
// order takes no new lines, so it is turned away first.
void FrmPedido::genericPart() {
    if (!editing() || noteOnly()) return;
    addLine(PurchaseOrder::parts, PurchaseOrder::generic());
    scanNext();
}

// Invoices the shown order by itself. The state, the mode, an existing invoice and the note number
// are checked before the user is asked for anything; an order whose albaran is 0 ends with a
// message, and "No" in the prompt ends without a change.
void FrmPedido::facturar() {
    if (state() != State::Shown || currentCode() == 0 || mode_ == Mode::OneToLook) return;
    if (PurchaseOrder::invoiced(document())) return;
    if (document().header.value(H::albaran).toLongLong() == 0) {
        Msg::info(this, PurchaseOrder::noNoteText, 4000);
        return;
    }
    const auto number = FrmPedfac::ask(this);
    if (!number) return;
    const qint64 code = currentCode();
    try {
        const auto inv =
            PurchaseOrder::invoice(Store::current().db(), code, *number, Clock::today());
        if (inv.stockMoved) Msg::info(this, PurchaseOrder::stockAddedText, 3000);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    reloadShown();
    cmdNuevo->setFocus();
}

// Opens the invoice that holds this order. The button is hidden when there is none, but the method
// checks again and also stops quietly if the lookup gives no row.
void FrmPedido::verFactura() {
    if (state() != State::Shown || !PurchaseOrder::invoiced(document())) return;
    const Row inv = SupplierInvoiceViews::ofOrder(Store::current().db(), currentCode());
    if (inv.isEmpty()) return;
    // The invoice's year is the working year while its screen shows it; the key tells the
    // invoice screen it was opened from an order.
    const int year = fmt::dateFromIso(document().header.value(H::fechfact).toString()).year();
    // For a fechfact of 2021-03-05 the swap gets 2021. It has to be a named object: a temporary
    // would be destroyed at the end of this statement, before the invoice screen opens.
    WorkingYearSwap swap(year);
    Screens::call("frmfacturarp", this,
                  {Screens::Mode::ShowOne, inv.value(I::numfact).toString(),
                   inv.value(I::cod_fac).toLongLong()});
    reloadShown();
}

// Puts the focus where work on the page starts, provided that the control is enabled. In a
// note-only edit, for example, the scan box is disabled, so going to the parts page does not move
// the focus to it.
void FrmPedido::pageShown(int index) {
    switch (index) {
    case 0:
        if (editing() && txtAlbaran->isEnabled()) txtAlbaran->setFocus();
        break;
    case 1:
        if (supplier_->pickerButton()->isEnabled()) supplier_->pickerButton()->setFocus();
        break;
    case 2:
        // Emptied even when disabled, so that a code left from an earlier visit does not stay in
        // the box.
        scanBox()->clear();
        if (scanBox()->isEnabled()) scanBox()->setFocus();
        break;
    default: break;
    }
}

} // namespace velmor
