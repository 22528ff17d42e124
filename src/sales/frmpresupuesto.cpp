/*
 * Supplies the estimate's side of DocumentForm: it builds five pages and answers the base's
 * requests to search, store, show, print and delete. The current vehicle is kept in vehicle_; it
 * comes from a typed plate, a picker or the estimate shown, and supplies the linked boxes, the
 * photos and the header's vehicle and customer codes. Picked or scanned lines enter the document
 * through addLine(). A save hands the document to Estimate::save together with the writer of the
 * delivery note, while printing reads the stored estimate again and works from that copy.
 */
#include "sales/frmpresupuesto.h"

#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/scratch.h"
#include "sales/estimateacceptance.h"
#include "sales/estimateprint.h"
#include "sales/estimateviews.h"
#include "sales/frmpreord.h"
#include "sales/saleslines.h"
#include "sales/vehicleboxes.h"
#include "ui/authorbox.h"
#include "ui/boxtable.h"
#include "ui/buttonbars.h"
#include "ui/documentprint.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/photoframe.h"
#include "ui/totalsbox.h"
#include "ui/upperlineedit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

using H = EstimateCols;
using S = EstimateStaffCols;

// The delivery note an accepted estimate becomes, written by the estimate's own save.
void writeAcceptance(WriteTxn& txn, const Document& saved) {
    EstimateAcceptance::write(txn, saved);
}

const char* const acceptedText = "El Presupuesto / Orden de Trabajo Seleccionada esta Aceptado";

// Turns a stored ISO date into the form shown in the list: 2024-03-05 becomes 05/03/2024. An empty
// or unreadable date gives a blank cell.
QString dateText(const QVariant& v) {
    const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

DocumentForm::Definition definition() {
    DocumentForm::Definition d;
    d.name = "frmpresupuesto";
    d.heading = "PRESUPUESTO / ORDEN DE TRABAJO";
    d.kind = &Estimate::kind();
    // The second value of each pair is what the search receives as its state, so it must match the
    // codes stored in the estimate; "%%" lets every state through.
    d.states = {{"TODOS", "%%"}, {"ACEPTADO", "A"}, {"NO ACEPTADO", "N"}};
    // In the order of EstimateViews::Key.
    d.keys = {{"NUMERO"},    {"FECHA", true}, {"NOMBRE"}, {"DNI/NIF"},
              {"MATRICULA"}, {"MARCA"},       {"MODELO"}};
    // The field names are columns of the vpresupuesto search, which joins customer, vehicle and
    // model to the estimate.
    d.columns = {{"Número", "cod_presu", 70},
                 {"Fecha", "fecha", 90, &dateText},
                 {"Nombre/Empresa", "nombre", 180},
                 {"D.N.I/N.I.F", "dni", 100},
                 {"Matrícula", "matricula", 90},
                 {"Marca", "marca", 110},
                 {"Modelo", "modelo", 110},
                 {"Motor", "motor", 110},
                 {"Año", "año", 50}};
    d.datePickerPos = 3;
    d.scanBox = true;
    return d;
}

using Col = LineModel::Column;
using K = LineModel::Column::Kind;
using B = BoxTable::Box;

// The header's boxes: the estimate's numbers, its vehicle and the vehicle's owner.
BoxTable numberBoxes() {
    BoxTable t{.framed = false};
    t.boxes = {
        {"Número", "txtNumero", H::cod_presu, B::Number, B::Shown, 10, {0, 1}, {0, 110}},
        {"Fecha", "txtFechaP", H::fecha, B::Date, B::Typed, 10, {0, 3}, {0, 110}},
        {"Hora", "txtHora", H::hora, B::Upper, B::Shown, 6, {0, 5}, {0, 110}},
    };
    t.stretch = {6};
    return t;
}

// Only the plate takes input, and it is bound to no header column: the estimate stores the
// vehicle's code, not its plate. The linked boxes name fields of the vehicle row and are filled
// from it.
BoxTable vehicleBoxes() {
    BoxTable t{.title = "Datos del Vehículo"};
    t.boxes = {
        {"Matrícula", "txtMatricula", {}, B::Upper, B::Input, 8, {0, 1}},
        {"Serial", "txtSerial", "serial", B::Upper, B::Linked, 0, {0, 3}},
        {"Marca", "txtMarca", "marca", B::Upper, B::Linked, 0, {1, 1}},
        {"Modelo", "txtModelo", "modelo", B::Upper, B::Linked, 0, {1, 3}},
        {"Motor", "txtMotor", "motor", B::Upper, B::Linked, 0, {2, 1}},
        {"Año", "txtAno", "año", B::Upper, B::Linked, 0, {2, 3}},
    };
    t.buttons = {{"cmdVehiculos", "Asistente de Vehículos", "iconos/vehiculos.png", {0, 4, 3, 1}}};
    return t;
}

// These boxes also read the vehicle row, because that query brings the owner's data with it. No
// separate customer read is needed.
BoxTable customerBoxes() {
    BoxTable t{.title = "Datos del Cliente"};
    t.boxes = {
        {"Nombre/\nEmpresa", "txtNombre", "nombre", B::Upper, B::Linked, 0, {0, 1}},
        {"1º Apellido", "txtApellido1", "apellido1", B::Upper, B::Linked, 0, {0, 3}},
        {"2º Apellido", "txtApellido2", "apellido2", B::Upper, B::Linked, 0, {0, 5}},
        {"D.N.I/N.I.F", "txtDni", "dni", B::Upper, B::Linked, 0, {1, 1}},
        {"Teléfono", "txtTelefono", "telefono", B::Upper, B::Linked, 0, {1, 3}},
        {"Movil", "txtMovil", "movil", B::Upper, B::Linked, 0, {1, 5}},
        {"Email", "txtEmail", "email", B::Upper, B::Linked, 0, {2, 1}},
        {"Web", "txtWeb", "web", B::Upper, B::Linked, 0, {2, 3, 1, 3}},
    };
    t.buttons = {{"cmdClientes", "Asistente de Clientes", "iconos/clientes.png", {0, 6, 3, 1}}};
    return t;
}

} // namespace

FrmPresupuesto::FrmPresupuesto(QWidget* parent, Options opts)
    : DocumentForm(parent, definition(), opts) {
    // The order of the pages is fixed by their use elsewhere: pageShown() switches on these
    // positions, 0 to 4, and stateChanged() returns to page 0.
    buildPrincipal(addPage("Principal"));
    buildDetalles(addPage("Detalles"));
    buildManoObra(addPage("Mano de Obra"));
    buildRepuestos(addPage("Repuestos"));
    buildFotos(addPage("Fotos"));
    finishSetup();
}

// Only the ShowOne mode uses the call's code; with other modes the screen opens with its default
// options.
qint64 FrmPresupuesto::open(QWidget* parent, const Screens::Call& call) {
    Options o;
    if (call.mode == Screens::Mode::ShowOne) o.showOne = call.code;
    return runScreen<FrmPresupuesto>(parent, o);
}

void FrmPresupuesto::buildPrincipal(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    numberBoxes().build(page, header()).addTo(v);
    const BoxTable::Built veh = vehicleBoxes().build(page, header());
    const BoxTable::Built cli = customerBoxes().build(page, header());
    txtMatricula = veh.get<UpperLineEdit>("txtMatricula");
    cmdVehiculos = veh.get<QToolButton>("cmdVehiculos");
    cmdClientes = cli.get<QToolButton>("cmdClientes");
    // The linked boxes of both tables are gathered in one object, so a single vehicle row fills
    // the vehicle and its owner together.
    vehicleBoxes_ = VehicleBoxes(txtMatricula);
    vehicleBoxes_.add(veh.linked());
    vehicleBoxes_.add(cli.linked());

    auto* row = new QHBoxLayout;
    veh.addTo(row, 2);
    cli.addTo(row, 3);
    v->addLayout(row);
    // The base's result list is moved onto this page, below the boxes.
    list()->setParent(page);
    v->addWidget(list(), 1);

    buttons::onClick(cmdVehiculos, this, &FrmPresupuesto::pickVehicle);
    buttons::onClick(cmdClientes, this, &FrmPresupuesto::pickByCustomer);
    // The signal also fires when the program sets the plate, hence the editing test. The plate is
    // looked up at every change and must match exactly: for a vehicle 1234BCD, the text 1234BC
    // finds nothing, so the linked fields are emptied and the header codes become 0; the last
    // letter brings them back.
    connect(txtMatricula, &QLineEdit::textChanged, this, guarded(this, [this](const QString& t) {
                if (!editing()) return;
                vehicle_ = EstimateViews::vehicleByPlate(Store::current().db(), t);
                showVehicle(vehicle_);
                plateLeft();
            }));
    // No new lookup is made on leaving the box; the codes are written again from the vehicle
    // already held.
    connect(txtMatricula, &UpperLineEdit::focusOut, this, guarded(this, [this] { plateLeft(); }));
}

void FrmPresupuesto::buildDetalles(QWidget* page) {
    auto* v = new QHBoxLayout(page);
    TotalsBox::Options o;
    o.discount = H::descclie;
    o.partsAndLabour = true;
    totals_ = new TotalsBox(page, "Totales", o);
    v->addWidget(totals_);

    auto* right = new QVBoxLayout;
    right->addWidget(addAuthorBox(page, H::codusu));

    auto* est = new QHBoxLayout;
    // The picture and text start as not accepted; showState() replaces both once an estimate is
    // shown or its state changes.
    cmdEstado = pictureButton(page, "cmdEstado", "Estado", "iconos/no.png", 48);
    lblEstado = new QLabel("NO ACEPTADO", page);
    lblEstado->setObjectName("lblEstado");
    lblEstado->setStyleSheet("font-size: 13pt; font-weight: bold;");
    est->addWidget(cmdEstado);
    est->addWidget(lblEstado);
    est->addStretch(1);
    right->addLayout(est);

    txtObservacion =
        addRemarks(page, right, "Observaciones del Presupuesto", "txtObservacion", H::observacion)
            .box;
    v->addLayout(right, 1);

    buttons::onClick(cmdEstado, this, &FrmPresupuesto::estado);
}

void FrmPresupuesto::buildManoObra(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    const LabourBox labour = addLabourBox(page, Estimate::labour, 330);
    grdMano = labour.grid;
    cmdManoObra = labour.job;
    cmdPintura = labour.paint;
    cmdNuevaMano = labour.freshLabour;
    v->addWidget(labour.box, 3);

    auto* gp = new QGroupBox("Personal (Mano de Obra)", page);
    auto* lp = new QHBoxLayout(gp);
    grdPersonal = addGrid(gp, "grdPersonal", Estimate::staff,
                          {Col{"", S::cod_personal, K::Whole, 9, false, true},
                           Col{"", S::id_num_ord, K::Whole, 9, false, true},
                           Col{"Nombre", S::nombre, K::Text, 20, true, false, false, 160},
                           Col{"1º Apellido", S::apellido1, K::Text, 15, true, false, false, 140},
                           Col{"2º Apellido", S::apellido2, K::Text, 15, true, false, false, 140},
                           Col{"DNI", S::dni, K::Text, 9, true, false, false, 100},
                           Col{"Movil", S::movil, K::Text, 9, true, false, false, 100}});
    lp->addWidget(grdPersonal, 1);
    cmdPersonal = pictureButton(gp, "cmdPersonal", "Asistente de Personal de Mano de Obra",
                                "iconos/personal.png", 40);
    lp->addWidget(cmdPersonal, 0, Qt::AlignTop);
    v->addWidget(gp, 2);

    for (QToolButton* b : {cmdManoObra, cmdPintura, cmdNuevaMano, cmdPersonal})
        addEditButton(b);
    buttons::onClick(cmdManoObra, this, &FrmPresupuesto::pickJob);
    buttons::onClick(cmdPintura, this, &FrmPresupuesto::pickPaint);
    buttons::onClick(cmdNuevaMano, this, &FrmPresupuesto::freeLabour);
    buttons::onClick(cmdPersonal, this, &FrmPresupuesto::pickStaff);
    // After a line is toggled the focus goes to the button that adds the next one, so work can go
    // on from the keyboard.
    connect(grdMano, &LineGrid::toggled, this, [this] { cmdManoObra->setFocus(); });
    // Toggling a staff line recalculates the document before the focus moves.
    connect(grdPersonal, &LineGrid::toggled, this, [this] {
        recalc();
        cmdPersonal->setFocus();
    });
}

void FrmPresupuesto::buildRepuestos(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    const PartsBox parts = addPartsBox(page, Estimate::parts, SalesLines::partColumns(170),
                                       "Asistente de Repuestos de Inventario");
    grdRepuestos = parts.grid;
    cmdRepuestos = parts.wizard;
    cmdNuevoRepuesto = parts.freshPart;
    v->addWidget(parts.box);
    addEditButton(cmdRepuestos);
    addEditButton(cmdNuevoRepuesto);
    buttons::onClick(cmdRepuestos, this, &FrmPresupuesto::pickPart);
    buttons::onClick(cmdNuevoRepuesto, this, &FrmPresupuesto::freePart);
}

void FrmPresupuesto::buildFotos(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Fotos"));
    auto* g = new QGridLayout;
    // Fills a grid of two by two, row by row: the third photo (i = 2) lands in row 1, column 0.
    // The order of fotos_ must match the list of photo fields in showVehicle().
    for (int i = 0; i < 4; ++i) {
        auto* f = new PhotoFrame(page, QSize(300, 200));
        f->setObjectName(QStringLiteral("imgFoto%1").arg(i + 1));
        g->addWidget(f, i / 2, i % 2);
        fotos_ << f;
    }
    v->addLayout(g, 1);
}

Document FrmPresupuesto::fresh() {
    Document d =
        Estimate::fresh(Store::current().libres(), G().num("usu"), QDateTime::currentDateTime());
    return d;
}

// The position chosen in the key list is cast to the enum, so both must keep the same order. The
// search covers only the working year held in the global EJER.
Query FrmPresupuesto::search(const QString& state, int key, const QString& text) {
    return EstimateViews::searchQuery(G().num("EJER"), state, EstimateViews::Key(key), text);
}

Rows FrmPresupuesto::one(const QString& state, qint64 code) {
    return EstimateViews::one(Store::current().db(), G().num("EJER"), state, code);
}

// Adds to the refusal's text the control that the user needs next: the customer picker for a fault
// on the main page, the remarks box for any other.
std::optional<DocumentForm::Refusal> FrmPresupuesto::refusal(const Document& d) {
    const auto r = Estimate::refusal(d);
    if (!r) return std::nullopt;
    if (r->page == Estimate::Refusal::Page::Principal) return Refusal{r->text, cmdClientes};
    return Refusal{r->text, txtObservacion};
}

// The acceptance writer goes along with every save, so that a delivery note is written in the same
// transaction as the estimate it comes from.
qint64 FrmPresupuesto::store(Document& d) {
    return Estimate::save(Store::current().db(), d, writeAcceptance);
}

void FrmPresupuesto::removeStored(qint64 code) { Estimate::remove(Store::current().db(), code); }

// The delivery note of an accepted estimate copies its amounts and lines, so a later change here
// would make the two disagree.
bool FrmPresupuesto::modifiable(const Document& d) const { return !Estimate::accepted(d); }

// Applies the same rule as modifiable(), but tells the user why the change is refused.
bool FrmPresupuesto::mayModify(const Document& d) {
    if (!Estimate::accepted(d)) return true;
    Msg::info(this, acceptedText);
    return false;
}

// An accepted estimate needs two confirmations, the second with a warning; a no to either keeps
// it.
bool FrmPresupuesto::mayDelete(const Document& d) {
    if (!Msg::ask(this, "¿Está seguro que desea eliminar el Presupuesto / Orden de Trabajo "
                        "Seleccionada?"))
        return false;
    if (Estimate::accepted(d) &&
        !Msg::askWarning(this, QString(acceptedText) + " ¿Está seguro que desea eliminarlo?"))
        return false;
    return true;
}

// Works from whatever row it gets: an empty one gives every photo frame an empty path. The plate
// is handled apart with showPlate(), since during typing the box already holds the user's text.
void FrmPresupuesto::showVehicle(const Row& v) {
    vehicleBoxes_.showFields(v);
    const QStringList photos = {"imagen_a", "imagen2", "imagen3", "imagen4"};
    for (int i = 0; i < fotos_.size(); ++i)
        fotos_[i]->setPath(v.value(photos[i]).toString());
}

// Common end of both pickers. The customer code is taken from the vehicle row, never chosen on its
// own, so the estimate's customer is the vehicle's owner even when the search began with a
// customer.
void FrmPresupuesto::takeVehicle(qint64 code) {
    vehicle_ = EstimateViews::vehicle(Store::current().db(), code);
    doc().header[H::codveh] = code;
    doc().header[H::cod_cliente] = vehicle_.value("cod_cliente_a").toLongLong();
    vehicleBoxes_.showPlate(vehicle_);
    showVehicle(vehicle_);
    recalc();
}

// Copies the codes of the held vehicle into the header. If the plate matched nothing, vehicle_ is
// empty and both codes become 0, so the estimate does not keep the vehicle it had before.
void FrmPresupuesto::plateLeft() {
    if (!editing()) return;
    doc().header[H::codveh] = vehicle_.value("cod_vehiculo").toLongLong();
    doc().header[H::cod_cliente] = vehicle_.value("cod_cliente_a").toLongLong();
}

void FrmPresupuesto::showState() {
    const bool a = Estimate::accepted(document());
    cmdEstado->setIcon(pictureIcon(a ? "iconos/si.png" : "iconos/no.png"));
    lblEstado->setText(a ? "ACEPTADO" : "NO ACEPTADO");
}

void FrmPresupuesto::shown() {
    const Document& d = document();
    // vehicle_ must follow each estimate shown. If the previous one stayed here, leaving the plate
    // box while editing would write another vehicle's codes into this header.
    vehicle_ =
        EstimateViews::vehicle(Store::current().db(), d.header.value(H::codveh).toLongLong());
    vehicleBoxes_.showPlate(vehicle_);
    showVehicle(vehicle_);
    showState();
    totals_->showTotals(d.header);
}

void FrmPresupuesto::totalsChanged() { totals_->showTotals(document().header); }

void FrmPresupuesto::stateChanged(State s) {
    // "Estado" acts only on a modified estimate; a new one is always saved not accepted.
    cmdEstado->setEnabled(s != State::New);
    // Both kinds of editing start on the first page, at the plate.
    if (s == State::New || s == State::Changing) {
        pages()->setCurrentIndex(0);
        txtMatricula->setFocus();
    }
}

// Nothing is left to collect: the boxes are tied to the header when they are built, and the
// vehicle codes and the state are written to it directly.
void FrmPresupuesto::gatherHeader(Row& h) { Q_UNUSED(h); }

void FrmPresupuesto::print() {
    QSqlDatabase db = Store::current().db();
    const qint64 code = currentCode();
    // The print uses what the database holds under this code, not the document in memory. A failed
    // read shows its message and stops; an empty header ends the print without one.
    Document stored;
    try {
        stored = Estimate::load(db, code);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    if (stored.header.isEmpty()) return;

    // This print's own scratch rows: the estimate's parts, then its labour; they go whichever
    // way the chooser was left.
    const bool done = DocumentPrint::withScratch(
        this, db, [&stored] { return EstimatePrint::scratchRows(stored); },
        [&](const Scratch& scratch) {
            // The lambda captures the stored estimate and the scratch table by reference. That
            // holds because exec() returns only after the chosen print has run, while both are
            // still alive.
            FrmPreord chooser(this, [&](const QString& layout) {
                return EstimatePrint::job(db, layout, stored, scratch.document(code));
            });
            chooser.exec();
        });
    // If the print step did not complete, the screen is cleared and goes idle; otherwise the
    // current estimate is shown again.
    if (!done) {
        limpiar();
        setState(State::Idle);
        return;
    }
    showDocument();
}

// Switches between "A" and "N" in the document being edited only, so a second press undoes the
// first and nothing is written before the save. The button is also enabled when nothing is being
// modified, so this state test is what stops a press there.
void FrmPresupuesto::estado() {
    if (state() != State::Changing) return;
    doc().header[H::estado] = Estimate::accepted(document()) ? "N" : "A";
    showState();
}

void FrmPresupuesto::pickVehicle() {
    if (!editing()) return;
    const qint64 code = vehicleBoxes_.pickVehicle(this);
    // Code 0 means that nothing was picked, and the present vehicle stays.
    if (code != 0) takeVehicle(code);
}

void FrmPresupuesto::pickByCustomer() {
    if (!editing()) return;
    const qint64 code = VehicleBoxes::pickByCustomer(this);
    if (code != 0) takeVehicle(code);
}

void FrmPresupuesto::pickPart() {
    if (!editing()) return;
    // Leaving the wizard without a choice adds no line, but the totals and the scan box are still
    // brought up to date for the next part.
    if (auto l = SalesLines::pickPart(this)) addLine(Estimate::parts, *l);
    recalc();
    scanNext();
}

// A product code that yields no line leaves the parts as they are; the totals are recalculated
// either way.
void FrmPresupuesto::scanned(qint64 productCode) {
    if (auto l = SalesLines::scanned(this, productCode)) addLine(Estimate::parts, *l);
    recalc();
}

void FrmPresupuesto::freePart() {
    if (!editing()) return;
    addLine(Estimate::parts, Estimate::freePart());
    scanNext();
}

void FrmPresupuesto::pickJob() {
    if (!editing()) return;
    if (auto l = SalesLines::pickJob(this)) addLine(Estimate::labour, *l);
}

void FrmPresupuesto::pickPaint() {
    if (!editing()) return;
    // Paint work is stored among the labour lines, in the same grid as catalogue jobs and free
    // labour.
    if (auto l = SalesLines::pickPaint(this)) addLine(Estimate::labour, *l);
}

void FrmPresupuesto::freeLabour() {
    if (!editing()) return;
    addLine(Estimate::labour, Estimate::freeLabour());
}

void FrmPresupuesto::pickStaff() {
    if (!editing()) return;
    const qint64 code = Screens::call("frmpersonal", this, {Screens::Mode::Picker});
    if (code == 0) return;
    const Row p = EstimateViews::person(Store::current().db(), code);
    // The person is read again by code, and that query skips deleted staff; an empty row therefore
    // adds no line.
    if (!p.isEmpty()) addLine(Estimate::staff, Estimate::staffFromPerson(p));
}

// Puts the cursor where work on the page begins, testing first that the control can be used. The
// totals page recalculates before it is read, and the parts page empties the scan box so that an
// old code cannot run into the next one. The photo page, index 4, needs nothing.
void FrmPresupuesto::pageShown(int index) {
    switch (index) {
    case 0:
        if (txtMatricula->isEnabled() && !txtMatricula->isReadOnly()) txtMatricula->setFocus();
        break;
    case 1:
        recalc();
        if (editing()) txtObservacion->setFocus();
        break;
    case 2:
        if (cmdManoObra->isEnabled()) cmdManoObra->setFocus();
        break;
    case 3:
        scanBox()->clear();
        if (scanBox()->isEnabled()) scanBox()->setFocus();
        break;
    default: break;
    }
}

} // namespace velmor
