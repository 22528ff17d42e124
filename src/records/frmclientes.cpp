/*
 * Runs the customer screen: a paged form over the table cliente, with the customer's vehicles
 * listed under the general page. The base form drives it through hooks: loaded refills the
 * vehicles, while stateChanged and pageShown decide which list is visible. A click on a vehicle
 * either closes the form with it, when it was opened by pickVehicle, or opens the vehicle screen
 * and then reads the customer again. The preview prints from freshly read rows, not from the
 * boxes.
 */
#include "records/frmclientes.h"

#include "core/series.h"

#include "core/clock.h"
#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/masterviews.h"
#include "core/payment.h"
#include "records/customerviews.h"
#include "ui/addressblock.h"
#include "ui/bankpanel.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/printservice.h"
#include "ui/screenregistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmclientes";
    d.heading = "CLIENTES";
    d.table = "cliente";
    d.code = "cod_cliente";
    // Ending with the code fixes the order of customers who share the same name and surnames.
    d.orderBy = "t.nombre, t.apellido1, t.apellido2, t.cod_cliente";
    d.keys = {{"NOMBRE", "t.nombre"}, {"DNI/NIF", "t.dni"}, {"TELEFONO", "t.telefono"}};
    d.columns = {{"NOMBRE/EMPRESA", "nombre", 300},
                 {"1º APELLIDO", "apellido1", 150},
                 {"2º APELLIDO", "apellido2", 150},
                 {"D.N.I / N.I.F", "dni", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Cliente seleccionado?";
    d.deleteNothing = "Seleccione el Cliente que desee eleminar";
    d.missKeyColumn = "dni";
    return d;
}

// The customer type: the key of the name chosen. A stored type that the list no longer offers
// (deleted since) shows nothing and is saved again unchanged unless another one is chosen, as
// the other screens keep a stored value; none (empty) when the customer has no type.
constexpr const char* storedType = "storedType";

// A chosen entry wins; failing that, a stored type above 0 is returned as it was, and otherwise an
// empty text, which gather turns into 0.
QVariant typeFromCombo(QWidget* w) {
    auto* c = static_cast<QComboBox*>(w);
    if (c->currentIndex() >= 0) return c->currentData();
    const qint64 stored = c->property(storedType).toLongLong();
    return stored > 0 ? QVariant(stored) : QVariant(QString());
}

// Keeps the stored key in a property before selecting it. With type 7 stored and absent from the
// list, findData gives -1, the box shows nothing, and typeFromCombo still returns 7.
void typeToCombo(QWidget* w, const QVariant& v) {
    auto* c = static_cast<QComboBox*>(w);
    c->setProperty(storedType, v.isValid() ? v.toLongLong() : 0);
    c->setCurrentIndex(v.isValid() ? c->findData(v.toLongLong()) : -1);
}

QTableWidget* vehicleTable(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName("list2");
    // showVehicles fills the columns by position, so its list of fields must keep this order.
    const QStringList headers{"MATRICULA", "MARCA", "MODELO", "MOTOR", "AÑO"};
    t->setColumnCount(headers.size());
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setMinimumHeight(140);
    // Only the first four columns get a width; the last one, AÑO, stretches over what remains.
    for (int i = 0; i < 4; ++i)
        t->setColumnWidth(i, i == 0 ? 110 : 170);
    return t;
}

} // namespace

// A vehicle pick ignores the options passed in and always opens in Consult mode.
FrmClientes::FrmClientes(QWidget* parent, Options opts, bool vehiclePick)
    : PagedForm(parent, definition(), vehiclePick ? Options{Mode::Consult, false, {}} : opts),
      vehiclePick_(vehiclePick) {
    // The braces evaluate the builders from left to right, so the fields of the general page are
    // bound first, with nombre ahead of the others.
    setPages({buildGeneral(), buildFacturacion(),
              bankPage("Datos Bancarios del Cliente", true, "codbanco"),
              notes("Observación del Cliente"), photoPage("108mm x 84mm")},
             {.frontIn = {State::Idle, State::KeyChoice}, .savedShowsFirstPage = true});
    // The photo page keeps the cursor where it is.
    setEntry(Foto, nullptr);

    // The list area below the pages: the search results (list1) or the vehicles.
    vehicleArea_ = new QWidget(this);
    auto* va = new QVBoxLayout(vehicleArea_);
    va->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel("Vehículos de su propiedad", vehicleArea_);
    heading->setObjectName("lblVehiculos");
    heading->setStyleSheet("font-weight: bold; color: #1f3a5f;");
    list2_ = vehicleTable(vehicleArea_);
    va->addWidget(heading);
    va->addWidget(list2_, 1);
    // Placed right after list1, so whichever of the two is visible fills the same area.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertWidget(outer->indexOf(list1) + 1, vehicleArea_, 1);
    connect(list2_, &QTableWidget::cellClicked, this,
            guarded(this, [this](int row) { clickVehicle(row); }));

    cmdVista_ = addPreviewButton([this] { vistaPreliminar(); }, [this] { return !vehiclePick_; });

    fields().require("nombre", "Introduzca el nombre del cliente");
    fields().require("codtipo", "Introduzca el tipo del cliente");
    fields().require("dni", "Introduzca el D.N.I/N.I.F del cliente");
    fields().require("telefono", "Introduzca el teléfono del cliente");

    setMinimumSize(900, 720);
    // Comes after all the building, since stateChanged and updateListArea use cboTipo_, list2_ and
    // vehicleArea_, which must exist before the form changes state.
    finishSetup();
}

PagedForm::Tab FrmClientes::buildGeneral() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales del Cliente"));
    auto* g = new QGridLayout;
    auto* code = addBox(page, g, 0, 0, "Código Cliente", "txtCod_cliente", 10, false);
    txtFecha_ = addBox(page, g, 0, 1, "Fecha de alta", "txtFecha_alta", 10, false);
    // With a mask, the text of an empty box still contains the slashes, so a test for an empty
    // text would not recognise it.
    txtFecha_->setInputMask("99/99/9999");
    auto* nombre = addBox(page, g, 1, 0, "Nombre/Empresa", "txtNombre", 60, true, 2);
    auto* ape1 = addBox(page, g, 2, 0, "1º Apellido", "txtApellido1", 15);
    auto* ape2 = addBox(page, g, 2, 1, "2º Apellido", "txtApellido2", 15);
    auto* dni = addBox(page, g, 3, 0, "D.N.I / N.I.F", "txtDni", 9);
    // The block starts at row 4 and the telephone follows at row 7, which leaves it rows 4 to 6. A
    // taller block would need the later rows moved down.
    const AddressBlock address(page, g, 4, {.country = true, .postalName = "txtC_postal"});
    auto* telefono = addBox(page, g, 7, 0, "Teléfono", "txtTelefono", 10);
    digitsOnly(telefono, 10);
    auto* movil = addBox(page, g, 7, 1, "Movil", "txtMovil", 9);
    digitsOnly(movil, 9);
    auto* fax = addBox(page, g, 8, 0, "Fax", "txtFax", 10);
    digitsOnly(fax, 10);
    auto* email = linkBox(page, g, 9, 0, "Email", "txtEmail", LinkBox::Kind::Email, 30);
    auto* web = linkBox(page, g, 9, 1, "Web", "txtWeb", LinkBox::Kind::Web, 40);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch(1);

    // The name comes first: "Nuevo" and "Modificar" put the cursor there.
    fields().bind("nombre", nombre);
    fields().bind("cod_cliente", code, {}, Binder::Shown);
    fields().bind("fecha_alta", txtFecha_, Binder::date());
    fields().bind("apellido1", ape1);
    fields().bind("apellido2", ape2);
    fields().bind("dni", dni);
    address.bindTo(fields());
    fields().bind("telefono", telefono);
    fields().bind("movil", movil);
    fields().bind("fax", fax);
    fields().bind("email", email);
    fields().bind("web", web);
    return {"Datos Generales", page, txtFecha_};
}

PagedForm::Tab FrmClientes::buildFacturacion() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Facturación del Cliente"));
    using B = BoxTable::Box;
    // The type is stored as a key but shown as a name, so this box brings its own pair of
    // functions to read and write it.
    const B::More type{.field = {typeFromCombo, typeToCombo}};
    // Up to two digits, then optionally a comma and up to two decimals: "12,5" fits, "100" does
    // not, and the highest value is 99,99.
    const B::More percent{.pattern = "[0-9]{0,2}(,[0-9]{0,2})?"};
    const B::More payments{.items = paymentMethods(Store::current().db())};
    const B::More letters{.items = Series::letters(Store::current().db())};
    BoxTable t{.framed = false};
    t.boxes = {
        {"Tipo Cliente", "cboTipo", "codtipo", B::Choice, B::Typed, 0, {0, 1}, {}, type},
        {"% Descuento", "txtDescuento", "descuento", B::Amount, B::Typed, 5, {1, 1}, {}, percent},
        {"Forma Pago", "cboFpago", "fpago", B::Names, B::Typed, 0, {2, 1}, {}, payments},
        {"Serie", "cboSerie", "serie", B::Names, B::Typed, 0, {3, 1}, {}, letters},
    };
    t.stretch = {1};
    const BoxTable::Built b = t.build(page, fields());
    cboTipo_ = b.get<QComboBox>("cboTipo");
    cboFpago_ = b.get<QComboBox>("cboFpago");
    cboSerie_ = b.get<QComboBox>("cboSerie");
    // Each entry carries its key as a 64-bit integer, the same type that typeToCombo passes to
    // findData.
    for (const Row& r : CustomerViews::vtipclit(Store::current().db()))
        cboTipo_->addItem(r.value("nombre").toString(), r.value("codtipcli").toLongLong());
    // Qt selects the first entry added to an empty combo box; this undoes it, so no type appears
    // chosen before a record is loaded.
    cboTipo_->setCurrentIndex(-1);
    b.addTo(v);

    v->addWidget(paymentDays(page, "DIAS DE COBRO", fields()));
    v->addStretch(1);
    return {"Facturación", page, cboTipo_};
}

// Blocks until the form closes. The vehicle that clickVehicle passed to closeWith is returned and
// also left in the global VH.
qint64 FrmClientes::pickVehicle(QWidget* parent) {
    FrmClientes f(parent, {}, true);
    f.exec();
    G().setNum("VH", f.result());
    return f.result();
}

// isHidden reflects the area's own setting; isVisible would also be false whenever the form itself
// is not on screen.
bool FrmClientes::showsVehicles() const { return !vehicleArea_->isHidden(); }

// On the general page exactly one of the two lists shows: the results while a key is chosen or a
// search runs, the vehicles in every other state. The other pages show neither.
void FrmClientes::updateListArea() {
    const bool general = pages()->currentIndex() == General;
    const bool searching = state() == State::KeyChoice || state() == State::Searching;
    list1->setVisible(general && searching);
    vehicleArea_->setVisible(general && !searching);
}

void FrmClientes::showVehicles(qint64 customer) {
    // vvehiculoc on the customer on screen.
    try {
        vehicles_ = CustomerViews::vvehiculoc(Store::current().db(), customer);
    } catch (const StoreError&) {
        // A failed read shows an empty list, so the vehicles of the previous customer never stay
        // under the new one.
        vehicles_.clear();
    }
    list2_->clearContents();
    list2_->setRowCount(vehicles_.size());
    const QStringList cols{"matricula", "marca", "modelo", "motor", "año"};
    // Table row r is vehicles_[r], and clickVehicle relies on that to find the code. Sorting the
    // table on its own would break the match.
    for (int r = 0; r < vehicles_.size(); ++r)
        for (int c = 0; c < cols.size(); ++c)
            list2_->setItem(r, c, new QTableWidgetItem(vehicles_[r].value(cols[c]).toString()));
}

// The values are in stored form: the date is ISO and descuento is in hundredths. The series is the
// first letter offered, or empty when there is none.
void FrmClientes::defaults(Row& r) {
    r["fecha_alta"] = fmt::isoDate(Clock::today());
    r["pais"] = "ESPAÑA";
    r["descuento"] = 0;
    r["serie"] = cboSerie_->count() > 0 ? cboSerie_->itemText(0) : QString();
    r["fpago"] = "CONTADO";
    r["codtipo"] = 1;
}

void FrmClientes::gather(Row& r) {
    PagedForm::gather(r);
    // With no type chosen the box yields an empty text; the conversion makes it 0, so the row
    // always carries a number.
    r["codtipo"] = r.value("codtipo").toLongLong();
}

void FrmClientes::loaded(const Row& r) {
    PagedForm::loaded(r);
    // Remembered so that clickVehicle can read this customer again.
    shown_ = r.value("cod_cliente").toLongLong();
    showVehicles(shown_);
}

void FrmClientes::stateChanged(State s) {
    PagedForm::stateChanged(s);
    const bool edit = editing();
    // Only a stored customer keeps a type that the list no longer offers; a new one has none
    // until a type is chosen.
    if (s == State::NewRecord) cboTipo_->setProperty(storedType, 0);
    // CAMBIOS is true outside an edit and false during one. The vehicle list is disabled during an
    // edit because a click reloads the record.
    G().setFlag("CAMBIOS", !edit);
    list2_->setEnabled(!edit);
    updateListArea();
}

// Visibility depends on the page as well as on the state, so both hooks recompute it.
void FrmClientes::pageShown(int) { updateListArea(); }

void FrmClientes::clickVehicle(int row) {
    // The range check covers a click on a row that no longer has a vehicle behind it.
    if (editing() || row < 0 || row >= vehicles_.size()) return;
    const qint64 vehicle = vehicles_[row].value("cod_vehiculo").toLongLong();
    if (vehiclePick_) {
        closeWith(vehicle);
        return;
    }
    // Copied first, because loaded overwrites shown_ whenever a record is read.
    const qint64 keep = shown_;
    Screens::call("frmvehiculos", this, {Screens::Mode::ShowOne, {}, vehicle});
    // The customer again, as it is stored now.
    query(Query::One, keep);
    // A code of 0 after the query means the customer was not found again, so the form is emptied
    // and goes back to Idle.
    if (currentCode() != 0)
        setState(State::RecordShown);
    else {
        clearBoxes();
        setState(State::Idle);
    }
    cmdNuevo->setFocus();
}

void FrmClientes::vistaPreliminar() {
    // Prints only a stored customer on display, never one being typed or a form opened to pick a
    // vehicle.
    if (state() != State::RecordShown || currentCode() == 0 || vehiclePick_) return;
    QSqlDatabase db = Store::current().db();
    Rows vehicles;
    Row type, bank;
    Row c = record();
    try {
        // The local variable bank hides the method of the same name, hence this->. All four reads
        // share one try, so a failure in any of them shows its message and prints nothing.
        bank = MasterViews::bank(db, this->bank());
        c = CustomerViews::customer(db, currentCode());
        vehicles = CustomerViews::vvehiculoc(db, currentCode());
        type = CustomerViews::vtipocli(db, c.value("codtipo").toLongLong());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    // The customer may have been deleted since it was shown; there is then nothing to print.
    if (c.isEmpty()) return;
    // True when at least one surname holds more than blanks. It goes out both as a global flag and
    // as a value of the job.
    const bool apel = !c.value("apellido1").toString().trimmed().isEmpty() ||
                      !c.value("apellido2").toString().trimmed().isEmpty();
    G().setFlag("APEL", apel);
    QVariantMap card = c;
    card["fecha_alta"] = fmt::dateFromIso(c.value("fecha_alta").toString());
    // The discount is stored in hundredths: 1250 becomes 12.50.
    card["descuento"] =
        QVariant::fromValue(Decimal::fromStored(c.value("descuento").toLongLong(), 2));
    QStringList full{c.value("nombre").toString()};
    // Blank surnames are skipped, so a customer with only the second one gets a single space after
    // the name.
    for (const char* s : {"apellido1", "apellido2"})
        if (!c.value(s).toString().trimmed().isEmpty()) full << c.value(s).toString().trimmed();
    card["nombre_completo"] = full.join(' ');
    // A payment day of 0 means none, and prints as blank instead of a zero.
    for (const char* d : {"dia1", "dia2", "dia3"})
        if (c.value(d).toInt() == 0) card[d] = QString();

    // One vehicle: the card with the vehicle, after a page-count run; otherwise the card alone.
    const bool one = vehicles.size() == 1;
    PrintJob job(one ? "lclientec" : "lcliente");
    job.pageCountRun = one;
    job.values["cliente"] = card;
    job.values["tipo"] = type;
    job.values["APEL"] = apel;
    // The bank is passed only when one was found, while tipo goes along even when empty.
    if (!bank.isEmpty()) job.values["banco"] = bank;
    if (one) job.values["vehiculo"] = vehicles.first();
    job.rows["vehiculos"] = vehicles;
    PrintService::run(this, job);
}

} // namespace velmor
