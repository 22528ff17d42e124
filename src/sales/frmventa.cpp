/*
 * Runs the sales order screen, where one form handles both delivery notes and tickets.
 * SalesDocument::isTicket() tells the kind from the document header, and showKind(), showPayment()
 * and setButtons() fit the boxes, lists and commands to it. During editing the kind may change
 * with the vehicle, so plate entry and both vehicle wizards lead to choose(). Collecting,
 * invoicing and refunding work on the stored document by its code, and the screen then loads it
 * again. A few flags remember what happened on this screen; shown() clears two of them, so they
 * are raised only after a reload.
 */
#include "sales/frmventa.h"

#include "core/clock.h"
#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/payment.h"
#include "core/scratch.h"
#include "core/series.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "sales/frmcobrar.h"
#include "sales/noteinvoicing.h"
#include "sales/saleslines.h"
#include "sales/salesprint.h"
#include "sales/salesviews.h"
#include "sales/ticketcollection.h"
#include "sales/ticketrefund.h"
#include "ui/boxtable.h"
#include "ui/buttonbars.h"
#include "ui/documentprint.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/totalsbox.h"
#include "ui/upperlineedit.h"
#include "ui/workingyearswap.h"

#include <QComboBox>
#include <QDate>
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

using H = SalesCols;
using L = SalesLineCols;
using I = InvoiceCols;

// The order of these keys matters: search() casts the key number straight to SalesViews::NoteKey,
// or to TicketKey for the shorter list below.
const QStringList noteKeys = {"NºALBARAN", "FECHA",     "NOMBRE", "DNI/NIF",
                              "TELEFONO",  "MATRICULA", "MARCA",  "MODELO"};
const QStringList ticketKeys = {"NºTICKET", "FECHA"};

// Turns a stored ISO date into the form shown in the list: "2024-03-05" becomes "05/03/2024".
// Empty or unreadable text gives an empty cell.
QString dateText(const QVariant& v) {
    const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

DocumentForm::Definition definition() {
    DocumentForm::Definition d;
    d.name = "frmventa";
    d.heading = "ORDEN DE VENTA";
    d.kind = &SalesDocument::kind();
    // The kind chooser, then the keys of that kind (the ticket keys are the first two).
    d.states = {{"ALBARAN", "A"}, {"TICKET", "T"}};
    for (const QString& k : noteKeys)
        d.keys << DocumentForm::SearchKey{k, k == "FECHA"};
    // showKind() addresses these columns by position: it renames column 0 and hides column 2, the
    // plate. Inserting or moving a column means changing those numbers too.
    d.columns = {{"Albaran", "numero", 80},      {"Fecha", "fecha", 90, &dateText},
                 {"Matrícula", "matricula", 90}, {"Nombre/Empresa", "nombre", 220},
                 {"D.N.I/N.I.F", "dni", 100},    {"Teléfono", "telefono", 100}};
    d.datePickerPos = 3;
    d.scanBox = true;
    d.printable = true; // "Vista Preliminar" of a delivery note; tickets print with "Imprimir"
    return d;
}

using B = BoxTable::Box;

// The header's boxes: the vehicle and its owner, then the document's numbers, date, series
// and way of payment (a ticket's own list of two beneath the delivery note's).
BoxTable vehicleBoxes() {
    BoxTable t{.title = "Datos del Vehículo / Cliente"};
    t.boxes = {
        {"Matrícula", "txtMatricula", {}, B::Upper, B::Input, 8, {0, 1}},
        {"Marca", "txtMarca", "marca", B::Upper, B::Linked, 0, {1, 1}},
        {"Modelo", "txtModelo", "modelo", B::Upper, B::Linked, 0, {1, 3}},
        {"Nombre/Empresa", "txtNombre", "nombre", B::Upper, B::Linked, 0, {0, 3}},
        {"D.N.I/N.I.F", "txtDni", "dni", B::Upper, B::Linked, 0, {2, 1}},
        {"Teléfono", "txtTelefono", "telefono", B::Upper, B::Linked, 0, {2, 3}},
    };
    t.buttons = {
        {"cmdVehiculos", "Asistente de Vehículos", "iconos/vehiculos.png", {0, 4, 3, 1}},
        {"cmdClientes", "Asistente de Clientes", "iconos/clientes.png", {0, 5, 3, 1}},
    };
    return t;
}

// The series and both payment lists name no header field here, so showPayment() fills them and
// gatherHeader() reads them back. The two payment lists share one grid cell, which works because
// showKind() leaves just one of them visible.
BoxTable documentBoxes() {
    const B::More plain{.plain = true};
    // Read from the store when the boxes are built, so a payment method added later appears the
    // next time the screen is opened.
    const B::More notePayments{.items = paymentMethods(Store::current().db())};
    const B::More ticketPayments{.items = {"CONTADO", "TARJETA"}};
    BoxTable t;
    t.boxes = {
        {"Ticket", "lblNumero", {}, B::Caption, B::Free, 0, {0, 0}},
        {{}, "txtTiket", H::tiket, B::Number, B::Shown, 0, {0, 1}, {0, 110}, plain},
        {{}, "txtAlbaran", H::albaran, B::Number, B::Shown, 0, {0, 2}, {0, 110}, plain},
        {"Fecha", "txtFechaV", H::fecha, B::Date, B::Typed, 10, {1, 1}, {0, 110}},
        {"Serie", "cboSerie", {}, B::Choice, B::Free, 0, {2, 1}},
        {"Forma de Pago", "cboPago", {}, B::Choice, B::Free, 0, {3, 1, 1, 2}, {}, notePayments},
        {{}, "cboPagoT", {}, B::Choice, B::Free, 0, {3, 1, 1, 2}, {}, ticketPayments},
    };
    return t;
}

// Selects the entry equal to the trimmed text. Empty text that matches no entry gives index -1,
// which leaves the box without a selection. With CONTADO and TARJETA offered, a stored "CHEQUE" is
// appended and selected as index 2, so saving the document again does not change its payment
// method.
void select(QComboBox* c, const QString& text) {
    int i = c->findText(text.trimmed());
    if (i < 0 && !text.trimmed().isEmpty()) {
        c->addItem(text.trimmed()); // a name no longer offered is kept
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

} // namespace

// finishSetup() comes last, once the pages, boxes and commands that the state handlers touch have
// been created.
FrmVenta::FrmVenta(QWidget* parent, Options opts, Caller caller)
    : DocumentForm(parent, definition(), opts), caller_(caller) {
    buildPrincipal(addPage("Principal"));
    auto* conceptos = addPage("Conceptos");
    // pageShown() recognises the page by this object name, not by its position.
    conceptos->setObjectName("pagConceptos");
    // buildConceptos() fetches this layout back from the page, so it must be installed before that
    // call; otherwise the cast there yields null.
    new QVBoxLayout(conceptos); // the line grids and their buttons stand here
    buildConceptos(conceptos);
    cmdDevolver = pictureButton(this, "cmdDevolver", "Devolver", "iconos/flecha_izquierda.png", 48);
    addCommand(cmdDevolver, [](State) { return false; }); // offered by setButtons
    connect(cmdDevolver, &QToolButton::clicked, this, guarded(this, [this] { devolver(); }));
    // activated() fires only when the user picks an entry, so setting the chooser from code does
    // not rebuild the search keys.
    connect(cboEstado, qOverload<int>(&QComboBox::activated), this,
            guarded(this, [this](int i) { kindChosen(i); }));
    finishSetup();
}

// Only a ShowOne call restricts the screen to one document. Its key then tells who is calling,
// which modifiable() and setButtons() use to decide what may be done. Any other key leaves
// Caller::None, with which a delivery note can only be viewed. In other modes the code and key are
// ignored.
qint64 FrmVenta::open(QWidget* parent, const Screens::Call& call) {
    Options o;
    Caller c = Caller::None;
    if (call.mode == Screens::Mode::ShowOne) {
        o.showOne = call.code;
        if (call.key == "CALBA") c = Caller::PendingNotes;
        if (call.key == "CONTG") c = Caller::Profit;
    }
    return runScreen<FrmVenta>(parent, o, c);
}

void FrmVenta::buildPrincipal(QWidget* page) {
    QVBoxLayout* v = pageWithList(page, 2);

    const BoxTable::Built veh = vehicleBoxes().build(page, header());
    txtMatricula = veh.get<UpperLineEdit>("txtMatricula");
    // The plate box is the one the user types in; the linked boxes are filled from the vehicle row
    // it leads to.
    vehicleBoxes_ = VehicleBoxes(txtMatricula);
    vehicleBoxes_.add(veh.linked());
    cmdVehiculos = veh.get<QToolButton>("cmdVehiculos");
    cmdClientes = veh.get<QToolButton>("cmdClientes");

    const BoxTable::Built doc = documentBoxes().build(page, header());
    lblNumero = doc.get<QLabel>("lblNumero");
    txtTiket = doc.get<QLineEdit>("txtTiket");
    txtAlbaran = doc.get<QLineEdit>("txtAlbaran");
    cboSerie = doc.get<QComboBox>("cboSerie");
    cboPago = doc.get<QComboBox>("cboPago");
    cboPagoT = doc.get<QComboBox>("cboPagoT");
    lblTicket = new QLabel("TICKET", doc.frame());
    lblTicket->setObjectName("lblTicket");
    lblTicket->setAlignment(Qt::AlignCenter);
    lblTicket->setStyleSheet("font-size: 14pt; font-weight: bold; color: #b00000; "
                             "border: 2px solid #b00000; padding: 2px 10px;");
    doc.grid()->addWidget(lblTicket, 0, 3, 2, 1);
    // Shown on a ticket only: its room stays, so that the ticket's boxes do not move.
    keepRoomWhenHidden(lblTicket);

    auto* row1 = new QHBoxLayout;
    veh.addTo(row1, 3);
    doc.addTo(row1, 2);
    v->addLayout(row1);

    auto* obs = new QVBoxLayout;
    const Remarks remarks =
        addRemarks(page, obs, "Observaciones del Ticket", "txtObserv", H::observ, 0);
    // The caption is kept because showKind() rewords it for each kind.
    lblObserv = remarks.caption;
    lblObserv->setObjectName("lblObserv");
    txtObserv = remarks.box;
    txtObserv->setMaximumHeight(70);
    obs->addWidget(addAuthorBox(page, H::codusu));

    TotalsBox::Options o;
    o.discount = H::descn;
    o.maxBoxWidth = 120;
    o.discountRate = true;
    totals_ = new TotalsBox(page, QString(), o);

    auto* docButtons = new QVBoxLayout;
    cmdVista->setParent(page); // "Vista Preliminar" is one of the document's buttons
    cmdImprimir = pictureButton(page, "cmdImprimir", "Imprimir", "iconos/imprimir.png", 40);
    cmdCobrar = pictureButton(page, "cmdCobrar", "Cobrar", "iconos/cobrar.png", 40);
    cmdFacturar = pictureButton(page, "cmdFacturar", "Facturar", "iconos/facturar.png", 40);
    cmdVerFactura =
        pictureButton(page, "cmdVerFactura", "Ver Factura", "iconos/facturacion.png", 40);
    for (QToolButton* b : {cmdVista, cmdImprimir, cmdCobrar, cmdFacturar, cmdVerFactura})
        docButtons->addWidget(b);
    connect(cmdFacturar, &QToolButton::clicked, this, guarded(this, [this] { facturar(); }));
    connect(cmdCobrar, &QToolButton::clicked, this, guarded(this, [this] { cobrar(); }));
    connect(cmdImprimir, &QToolButton::clicked, this, guarded(this, [this] { imprimir(); }));
    connect(cmdVerFactura, &QToolButton::clicked, this, guarded(this, [this] { verFactura(); }));
    docButtons->addStretch(1);

    auto* row2 = new QHBoxLayout;
    row2->addLayout(obs, 3);
    row2->addWidget(totals_, 1);
    row2->addLayout(docButtons);
    v->addLayout(row2);

    buttons::onClick(cmdVehiculos, this, &FrmVenta::pickVehicle);
    buttons::onClick(cmdClientes, this, &FrmVenta::pickByCustomer);
    // The panel follows the typing; the document's vehicle changes when the box is left.
    connect(txtMatricula, &QLineEdit::textChanged, this, guarded(this, [this](const QString& t) {
                // textChanged() also fires when code sets the text, so this test prevents a
                // vehicle lookup while a document is merely being displayed. Only the panel is
                // refreshed here; vehicle_ keeps the document's vehicle, which lets plateLeft()
                // tell whether the plate really changed.
                if (!editing()) return;
                vehicleBoxes_.showFields(SalesViews::vehicleByPlate(Store::current().db(), t));
            }));
    connect(txtMatricula, &UpperLineEdit::focusOut, this, guarded(this, [this] { plateLeft(); }));
}

Document FrmVenta::fresh() {
    // Lets the new document take one preview number if it becomes a delivery note in choose().
    notePreviewed_ = false;
    return SalesDocument::fresh(Store::current().db(), Store::current().libres(), G().num("usu"),
                                QDate::currentDate());
}

// Swaps the search keys and the look of the screen when the user picks the other kind. It acts
// only while searching, since at other times the document decides the kind. Index 1 is TICKET, by
// the order of d.states in definition().
void FrmVenta::kindChosen(int index) {
    if (state() != State::Searching) return;
    const bool ticket = index == 1;
    if (ticket) {
        // The ticket keys are the first two of the delivery-note keys' places.
        cboBuscar->clear();
        cboBuscar->addItems(ticketKeys);
    } else if (cboBuscar->count() != noteKeys.size()) {
        // The note list has eight keys and the ticket list two, so a differing count means the
        // ticket keys are still in the box. Picking ALBARAN twice therefore leaves the list as it
        // is.
        cboBuscar->clear();
        cboBuscar->addItems(noteKeys);
    }
    // The previous key may not exist for the new kind, so the user has to choose one again.
    cboBuscar->setCurrentIndex(-1);
    showKind(ticket);
}

// Both searches are confined to the working year held in EJER. Any state other than "T" searches
// delivery notes.
Query FrmVenta::search(const QString& state, int key, const QString& text) {
    const qint64 year = G().num("EJER");
    if (state == "T") return SalesViews::ticketSearch(year, SalesViews::TicketKey(key), text);
    return SalesViews::noteSearch(year, SalesViews::NoteKey(key), text);
}

Rows FrmVenta::one(const QString& state, qint64 code) {
    bool ticket = state == "T";
    // The state may be neither kind, when the document was not found through a search; the kind is
    // then taken from the document on the screen.
    if (state != "T" && state != "A") ticket = SalesDocument::isTicket(document());
    return SalesViews::one(Store::current().db(), G().num("EJER"),
                           ticket ? SalesViews::List::Tickets : SalesViews::List::Notes, code);
}

qint64 FrmVenta::store(Document& d) {
    const qint64 code = SalesDocument::save(Store::current().db(), d);
    // Set only after the save has succeeded, since an exception leaves before this line.
    // setButtons() then withdraws deletion from a note opened from the pending list.
    if (opts_.showOne != 0) savedHere_ = true;
    return code;
}

// Deletes the stored document and reports when stock was moved by it; a count of zero stays
// silent. If the deletion fails while the screen is due to close, it closes here and the error
// still goes on to the caller. After a success, stateChanged() does the closing once the form is
// idle.
void FrmVenta::removeStored(qint64 code) {
    int moved = 0;
    try {
        moved = SalesDocument::remove(Store::current().db(), code);
    } catch (const StoreError&) {
        if (closeAfterDelete_) done(0);
        throw;
    }
    if (moved > 0) Msg::info(this, SalesDocument::stockBackText, 3000);
}

// The tests run from the strictest down. A document that is no longer pending is never modifiable,
// and a pending one is free in the ordinary screen. When opened alone from the profit list nothing
// may change; with Caller::None a pending ticket may be changed but a pending note may not.
bool FrmVenta::modifiable(const Document& d) const {
    if (!SalesDocument::pending(d)) return false;
    if (opts_.showOne == 0) return true;
    if (caller_ == Caller::Profit) return false;
    // Opened by a list that sets no flag, a delivery note is only viewed.
    return SalesDocument::isTicket(d) || caller_ == Caller::PendingNotes;
}

// An invoiced document is refused outright, any other needs one confirmation, and a collected one
// needs a second.
bool FrmVenta::mayDelete(const Document& d) {
    if (SalesDocument::invoiced(d)) {
        Msg::info(this, SalesDocument::invoicedText);
        return false;
    }
    const bool ticket = SalesDocument::isTicket(d);
    if (!Msg::ask(this, ticket ? "¿Está seguro que desea eliminar el Ticket Seleccionado?"
                               : "¿Está seguro que desea eliminar el Albarán Seleccionado?"))
        return false;
    // Opened from the pending delivery notes, the screen closes once the first question
    // has been answered yes, whatever follows.
    closeAfterDelete_ = opts_.showOne != 0 && caller_ == Caller::PendingNotes;
    if (SalesDocument::collected(d) &&
        !Msg::askWarning(this,
                         d.header.value(H::codcli).toLongLong() == SalesDocument::counterCustomer
                             ? "El Ticket Seleccionado esta Cobrado ¿Está seguro que desea "
                               "eliminarlo?"
                             : "El Albarán Seleccionado esta Cobrado ¿Está seguro que desea "
                               "eliminarlo?")) {
        // A no to this question gives the deletion up, so neither removeStored() nor the idle
        // state can be relied on to close the screen.
        if (closeAfterDelete_) done(0);
        return false;
    }
    return true;
}

// The captions, number box, payment list and list of the kind.
void FrmVenta::showKind(bool ticket) {
    lblNumero->setText(ticket ? "Ticket" : "Albaran");
    txtTiket->setVisible(ticket);
    txtAlbaran->setVisible(!ticket);
    lblObserv->setText(ticket ? "Observaciones del Ticket" : "Observaciones del Albaran");
    cboPagoT->setVisible(ticket);
    cboPago->setVisible(!ticket);
    setListCaption(0, ticket ? "Ticket" : "Albaran");
    // Column 2 is the plate, which tells nothing among tickets because they are kept on the
    // counter vehicle.
    list()->setColumnHidden(2, ticket);
}

// Fills the series and payment boxes from a header. An empty header counts as a ticket and starts
// with CONTADO. A ticket has the single series T, while a note gets the letters read afresh from
// the store, plus its own letter if that is no longer among them.
void FrmVenta::showPayment(const Row& h) {
    const bool ticket = SalesDocument::isTicket(h) || h.isEmpty();
    cboSerie->clear();
    if (ticket) {
        cboSerie->addItem("T");
    } else {
        cboSerie->addItems(Series::letters(Store::current().db()));
        select(cboSerie, h.value(H::serie).toString());
    }
    select(ticket ? cboPagoT : cboPago,
           h.isEmpty() ? QStringLiteral("CONTADO") : h.value(H::fpago).toString());
}

void FrmVenta::shown() {
    // These two flags describe actions on the document that was on the screen, so displaying
    // another one drops them. cobrar() and devolver() therefore set theirs after showStored().
    collectedHere_ = false;
    refundMade_ = false;
    const Row& h = document().header;
    vehicle_ = SalesViews::vehicle(Store::current().db(), h.value(H::codveh).toLongLong());
    vehicleBoxes_.show(vehicle_);
    totals_->showTotals(h);
    showPayment(h);
    // With nothing displayed during a search, the kind the user picked in the chooser has to
    // stand. Without this test an empty header would turn a search for notes back to the ticket
    // captions.
    if (!h.isEmpty() || state() != State::Searching)
        showKind(h.isEmpty() || SalesDocument::isTicket(h));
    lblTicket->setVisible(!h.isEmpty() && SalesDocument::isTicket(h));
}

void FrmVenta::totalsChanged() { totals_->showTotals(document().header); }

// Adds the values of the boxes that are bound to no field. The kind comes from the header itself,
// so the payment is read from the list that belongs to it and the hidden list is ignored.
void FrmVenta::gatherHeader(Row& h) {
    const bool ticket = SalesDocument::isTicket(h);
    h[H::serie] = ticket ? QStringLiteral("T") : cboSerie->currentText();
    h[H::fpago] = (ticket ? cboPagoT : cboPago)->currentText();
}

// Gives the document being edited another vehicle, which can also turn it from a ticket into a
// delivery note or back. takeVehicle() decides; everything below then redraws the screen from the
// header it leaves, not from the vehicle passed in.
void FrmVenta::choose(const Row& vehicle) {
    Row& h = doc().header;
    // What was typed so far stays as typed.
    const Row typed = header().gather();
    // header().show() below rewrites the boxes from the header, so an unsaved date or remark would
    // be lost if it were not copied in first.
    for (const QString& f : {H::fecha, H::observ})
        h.insert(f, typed.value(f));
    const SalesDocument::Choice c = SalesDocument::takeVehicle(doc(), vehicle);
    // Only a new document needs a number, and only the first time it becomes a note. Replacing one
    // customer vehicle with another afterwards keeps the number already displayed.
    if (c == SalesDocument::Choice::DeliveryNote && SalesDocument::isNew(document()) &&
        !notePreviewed_) {
        // A preview: the number is taken again at the save.
        h[H::albaran] = Series::peek(Store::current().db(), Series::Kind::DeliveryNote);
        notePreviewed_ = true;
    }
    // The panel, the plate and the kind's set of the document as it now is (a refused
    // choice puts back its vehicle).
    header().show(h);
    vehicle_ = SalesViews::vehicle(Store::current().db(), h.value(H::codveh).toLongLong());
    vehicleBoxes_.show(vehicle_);
    const bool ticket = SalesDocument::isTicket(h);
    showPayment(h);
    showKind(ticket);
    lblTicket->setVisible(ticket);
    // The form stays in the same editing state when the kind changes, so the lock that
    // stateChanged() puts on the series is repeated here.
    cboSerie->setEnabled(!ticket);
    recalc();
}

// Leaving the box is enough to get here, so an unchanged plate returns early; otherwise merely
// tabbing through would choose the vehicle again and redraw the header. The box is disabled while
// a saved ticket is being changed, which stops this path as well.
void FrmVenta::plateLeft() {
    if (!editing() || !txtMatricula->isEnabled()) return;
    if (txtMatricula->text().trimmed() == vehicle_.value("matricula").toString()) return;
    choose(SalesViews::vehicleByPlate(Store::current().db(), txtMatricula->text()));
}

// The wizard's code is turned into a vehicle row and handed to choose(), so a picked vehicle
// follows the same rules as a typed plate.
void FrmVenta::pickVehicle() {
    if (!editing()) return;
    const qint64 code = vehicleBoxes_.pickVehicle(this);
    choose(SalesViews::vehicle(Store::current().db(), code));
}

void FrmVenta::pickByCustomer() {
    if (!editing()) return;
    const qint64 code = VehicleBoxes::pickByCustomer(this);
    choose(SalesViews::vehicle(Store::current().db(), code));
}

// Works out the visible and enabled commands from the document, the state, the caller and the
// flags. cobrar() and devolver() call it again after raising a flag, so it must give the right
// result when run repeatedly in the same state.
void FrmVenta::setButtons(State s) {
    const Document& d = document();
    const bool loaded = !d.header.isEmpty() && !SalesDocument::isNew(d);
    const bool shownDoc = s == State::Shown && loaded;
    const bool ticket = SalesDocument::isTicket(d);
    const bool pend = SalesDocument::pending(d);
    const bool one = opts_.showOne != 0;
    const bool edit = editing();
    // An empty screen presents the ticket commands, in line with shown() and showPayment().
    const bool kindTicket = d.header.isEmpty() || ticket;
    // Invoicing commands belong to the ordinary screen and to the pending notes list; a note
    // opened alone by another caller does not get them.
    const bool noteActions = !one || caller_ == Caller::PendingNotes;

    cmdCobrar->setVisible(kindTicket);
    cmdCobrar->setEnabled(shownDoc && ticket && pend && caller_ != Caller::Profit);
    cmdImprimir->setVisible(kindTicket);
    // The refund just written prints once it has been chosen again from the list.
    cmdImprimir->setEnabled(shownDoc && ticket && !refundMade_);
    cmdVista->setVisible(!kindTicket);
    cmdVista->setEnabled(shownDoc && !ticket);
    // In the ordinary screen an invoiced note still shows this button, but disabled, next to "Ver
    // Factura". In show-one mode the button disappears once the note is no longer pending.
    cmdFacturar->setVisible(!edit && shownDoc && !ticket && noteActions && (!one || pend));
    cmdFacturar->setEnabled(shownDoc && !ticket && pend);
    cmdVerFactura->setVisible(shownDoc && !ticket && !pend && noteActions);
    cmdVerFactura->setEnabled(shownDoc && !ticket && !pend);
    // Offered for a collected ticket of a positive total, and for any ticket just collected
    // here; never in show-one-document mode, so never for a refund (negative total).
    cmdDevolver->setVisible(shownDoc && !one && ticket && SalesDocument::collected(d) &&
                            !refundMade_ &&
                            (d.header.value(H::total).toLongLong() > 0 || collectedHere_));
    cmdDevolver->setEnabled(cmdDevolver->isVisible());
    // When one document is shown alone, deletion is limited to a note from the pending list that
    // has not been saved here, or a ticket collected here. In the ordinary screen this method
    // leaves the button as it is.
    if (one)
        cmdBorrar->setEnabled(shownDoc &&
                              ((!ticket && caller_ == Caller::PendingNotes && !savedHere_) ||
                               (ticket && collectedHere_)));
    lblTicket->setVisible(!d.header.isEmpty() && ticket);
}

// Invoices the stored note by its code, so it does nothing while unsaved changes may be on the
// screen. An error is only reported; the reload below runs in either case.
void FrmVenta::facturar() {
    const qint64 code = currentCode();
    if (editing() || code == 0) return;
    try {
        NoteInvoicing::invoice(Store::current().db(), code, Clock::today());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    // The note as stored now (invoiced, or as another workstation left it): the buttons follow
    // it, and an invoiced note is neither changed nor deleted from here any more.
    reloadShown();
    if (!SalesDocument::pending(document())) cmdBorrar->setEnabled(false);
    cmdNuevo->setFocus();
}

void FrmVenta::cobrar() {
    const qint64 code = currentCode();
    const Document& d = document();
    if (editing() || code == 0 || !SalesDocument::isTicket(d) || !SalesDocument::pending(d) ||
        caller_ == Caller::Profit)
        return;
    // The header holds the total as a whole number with two implied decimals, so 1250 is 12.50.
    const Decimal total = Decimal::fromStored(d.header.value(H::total).toLongLong(), 2);
    Decimal tendered;
    // A total of zero or less needs no money from the customer: the dialog is skipped and the
    // ticket is collected with nothing tendered.
    if (total > Decimal()) {
        FrmCobrar dialog(this, total);
        if (dialog.exec() != QDialog::Accepted) return; // the ticket stays pending
        tendered = dialog.tendered();
    }
    try {
        TicketCollection::collect(Store::current().db(), code, total, tendered, Clock::today());
    } catch (const StoreError& e) {
        // Collected, changed or deleted on another workstation meanwhile: shown as it is now.
        Msg::info(this, e.message());
        showStored(code);
        return;
    }
    showStored(code);
    // showStored() displays the ticket again and shown() clears this flag, so it is raised only
    // now. setButtons() has to run once more to offer the commands that depend on it.
    collectedHere_ = true;
    setButtons(state());
}

void FrmVenta::devolver() {
    const qint64 code = currentCode();
    // The visibility of the button stands for all the conditions worked out in setButtons(), so
    // they are not repeated here.
    if (editing() || code == 0 || !cmdDevolver->isVisible()) return;
    QSqlDatabase db = Store::current().db();
    // Answers the common case before anything is attempted. Another workstation may still refund
    // the ticket between this check and the call below, which is why the same text is also handled
    // in the catch.
    if (TicketRefund::refundOf(db, code) != 0) {
        Msg::info(this, TicketRefund::alreadyRefundedText, 3000);
        return;
    }
    TicketRefund::Refunded r;
    try {
        r = TicketRefund::refund(db, code, Clock::today());
    } catch (const StoreError& e) {
        // Nothing was written; a refund made meanwhile elsewhere is said as above.
        if (e.message() == QString::fromUtf8(TicketRefund::alreadyRefundedText))
            Msg::info(this, e.message(), 3000);
        else
            Msg::info(this, e.message());
        showStored(code);
        return;
    }
    if (r.moved > 0) Msg::info(this, SalesDocument::stockBackText, 3000);
    // The screen moves on to the refund document, not back to the original ticket. The flag
    // follows the reload because shown() clears it; it then blocks both printing and a second
    // refund.
    showStored(r.code);
    refundMade_ = true;
    setButtons(state());
    cmdNuevo->setFocus();
}

// Shared path of both printouts; jobFor builds the one wanted from the stored document and its
// scratch rows. The lambdas below refer to local variables, so they are valid only while this
// method runs.
void FrmVenta::printShown(const std::function<PrintJob(const Document&, const Rows&)>& jobFor) {
    QSqlDatabase db = Store::current().db();
    const qint64 code = currentCode();
    // Loaded again from the store so that the paper matches what is saved. If the document has
    // been deleted meanwhile the header is empty and nothing is printed.
    const Document stored = load(code);
    if (stored.header.isEmpty()) return;
    // This print's own scratch rows: the document's parts, then its labour.
    DocumentPrint::runWithScratch(
        this, db, [&stored] { return SalesPrint::scratchRows(stored); },
        [&](const Scratch& scratch) { return jobFor(stored, scratch.document(code)); });
}

// Handles delivery notes only; imprimir() is its counterpart for tickets.
void FrmVenta::print() {
    if (editing() || SalesDocument::isTicket(document())) return;
    printShown([](const Document& d, const Rows& printRows) {
        return SalesPrint::noteJob(Store::current().db(), Store::current().libres(), d, printRows);
    });
}

// Testing the button as well keeps a refund just written from being printed, whichever way this
// method is reached.
void FrmVenta::imprimir() {
    if (editing() || currentCode() == 0 || !SalesDocument::isTicket(document()) ||
        !cmdImprimir->isEnabled())
        return;
    printShown([](const Document& d, const Rows& printRows) {
        return SalesPrint::ticketJob(Store::current().db(), d, printRows, Clock::today());
    });
}

void FrmVenta::verFactura() {
    const qint64 code = currentCode();
    if (editing() || code == 0) return;
    const Row f = NoteInvoicing::invoiceOf(Store::current().db(), code);
    if (f.isEmpty()) return;
    // The invoice screen lists only invoices of the working year: the invoice's year for this
    // call, the company's working year again afterwards, whatever happens in between.
    WorkingYearSwap year(fmt::dateFromIso(f.value(I::fecha).toString()).year());
    Screens::call(
        "frmfacturar", this,
        Screens::Call(Screens::Mode::ShowOne, "VALABARAN", f.value(I::cod_fac).toLongLong()));
}

// Follows each change of state with the commands first, then the locks on the header boxes, and
// finally the closing after a deletion.
void FrmVenta::stateChanged(State s) {
    setButtons(s);
    const bool edit = s == State::New || s == State::Changing;
    const bool ticket = SalesDocument::isTicket(document());
    // A saved ticket keeps the counter vehicle: its vehicle controls stay locked.
    const bool vehicleOpen = edit && !(s == State::Changing && ticket);
    // Three cases result. A new document or a changing note has the box open, a saved ticket being
    // changed has it disabled, and outside editing it is enabled but read-only.
    txtMatricula->setEnabled(vehicleOpen || !edit);
    txtMatricula->setReadOnly(!vehicleOpen);
    cmdVehiculos->setEnabled(vehicleOpen);
    cmdClientes->setEnabled(vehicleOpen);
    cboSerie->setEnabled(edit && !ticket);
    // Both payment lists are opened because the kind may change during the edit; showKind() leaves
    // only the fitting one visible.
    cboPago->setEnabled(edit);
    cboPagoT->setEnabled(edit);
    if (edit) {
        pages()->setCurrentIndex(0);
        txtMatricula->setFocus();
    }
    // mayDelete() raised this flag. Closing waits for the idle state, so the deletion has run its
    // course by then.
    if (s == State::Idle && closeAfterDelete_) done(0);
}

void FrmVenta::buildConceptos(QWidget* page) {
    auto* v = qobject_cast<QVBoxLayout*>(page->layout());
    const PartsBox parts = addPartsBox(page, SalesDocument::parts, SalesLines::partColumns(190),
                                       "Asistente de Repuestos de Inventario");
    grdRepuestos = parts.grid;
    cmdRepuestos = parts.wizard;
    cmdNuevoRepuesto = parts.freshPart;
    v->addWidget(parts.box, 1);

    const LabourBox labour = addLabourBox(page, SalesDocument::labour, 360);
    grdMano = labour.grid;
    cmdManoObra = labour.job;
    cmdPintura = labour.paint;
    cmdNuevaMano = labour.freshLabour;
    v->addWidget(labour.box, 1);

    for (QToolButton* b : {cmdRepuestos, cmdNuevoRepuesto, cmdManoObra, cmdPintura, cmdNuevaMano})
        addEditButton(b);
    buttons::onClick(cmdRepuestos, this, &FrmVenta::pickPart);
    buttons::onClick(cmdNuevoRepuesto, this, &FrmVenta::freePart);
    buttons::onClick(cmdManoObra, this, &FrmVenta::pickJob);
    buttons::onClick(cmdPintura, this, &FrmVenta::pickPaint);
    buttons::onClick(cmdNuevaMano, this, &FrmVenta::freeLabour);
    // A toggle in the labour grid takes the same steps as a new line, so the totals follow it.
    connect(grdMano, &LineGrid::toggled, this, [this] { lineAdded(); });
}

// Stamps a new line with the document's date and vehicle and with the mileage that vehicle has in
// the store at this moment, then adds it under the given kind. Lines made by the wizards, by a
// scan or by hand pass through here, so none lacks these fields.
void FrmVenta::addNew(const QString& lineKind, Line line) {
    const Row& h = document().header;
    const qint64 codveh = h.value(H::codveh).toLongLong();
    line.fields[L::fecha] = h.value(H::fecha);
    line.fields[L::codveh] = codveh;
    line.fields[L::km] =
        SalesViews::vehicle(Store::current().db(), codveh).value("kilometraje").toLongLong();
    addLine(lineKind, line);
}

// Ends each kind of line entry. The callers run it even when a wizard returned no line, so the
// screen gets ready for the next scan after a cancelled pick too.
void FrmVenta::lineAdded() {
    recalc();
    scanNext();
}

// The parts and labour lines follow the estimate's rules of entry.
void FrmVenta::pickPart() {
    if (!editing()) return;
    if (auto l = SalesLines::pickPart(this)) addNew(SalesDocument::parts, *l);
    lineAdded();
}

// Entry of a part by scanning, with the same path as pickPart(). Outside editing the code is
// ignored, and a scan that gives no line adds nothing.
void FrmVenta::scanned(qint64 productCode) {
    if (!editing()) return;
    if (auto l = SalesLines::scanned(this, productCode)) addNew(SalesDocument::parts, *l);
    lineAdded();
}

// No wizard is involved: the line starts from the template shared with estimates and is added at
// once.
void FrmVenta::freePart() {
    if (!editing()) return;
    addNew(SalesDocument::parts, Estimate::freePart());
    lineAdded();
}

void FrmVenta::pickJob() {
    if (!editing()) return;
    if (auto l = SalesLines::pickJob(this)) addNew(SalesDocument::labour, *l);
    lineAdded();
}

// Paint work is stored among the labour lines, so it appears in the same grid as the jobs from
// pickJob().
void FrmVenta::pickPaint() {
    if (!editing()) return;
    if (auto l = SalesLines::pickPaint(this)) addNew(SalesDocument::labour, *l);
    lineAdded();
}

void FrmVenta::freeLabour() {
    if (!editing()) return;
    addNew(SalesDocument::labour, Estimate::freeLabour());
    lineAdded();
}

void FrmVenta::pageShown(int index) {
    if (pages()->widget(index)->objectName() != QLatin1String("pagConceptos")) return;
    // Leftover text is dropped on each arrival at the page, in any state. Recalculation and focus
    // follow only while editing, so that a scan then lands in the box without a click.
    scanBox()->clear();
    if (!editing()) return;
    recalc();
    scanBox()->setFocus();
}

} // namespace velmor
