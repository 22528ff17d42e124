/*
 * Builds the supplier screen on top of PagedForm and offers it as a picker, as a form for a new
 * supplier with a given N.I.F. and for consulting. The static functions each run a modal form in
 * one Mode and, except for consult(), return its result. The pages bind their boxes to columns of
 * the supplier table. The type is the special case: its code lives in type_, shared with the type
 * box, and gather() writes it into the row to be saved. The card is printed from data read afresh
 * from the database.
 */
#include "catalogue/frmproveedor.h"

#include "catalogue/catalogueviews.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/masterviews.h"
#include "core/payment.h"
#include "ui/addressblock.h"
#include "ui/bankpanel.h"
#include "ui/formfields.h"
#include "ui/messages.h"
#include "ui/printservice.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace velmor {

namespace {

MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmproveedor";
    d.heading = "PROVEEDORES";
    d.table = "proveedor";
    d.code = "co_proveedor";
    // The keys below use the alias tp as well as t, so this select has to supply both.
    d.select = CatalogueViews::supplierSelect;
    d.orderBy = "t.nombre, t.co_proveedor";
    // Same order as the Key enum: name, type, DNI, telephone.
    d.keys = {{"NOMBRE", "t.nombre"},
              {"TIPO", "tp.tipo"},
              {"DNI", "t.nif"},
              {"1º TELEFONO", "t.telefono1"}};
    d.columns = {{"NOMBRE", "nombre", 380}, {"N.I.F", "nif", 120}, {"1º TELEFONO", "telefono1", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Proveedor seleccionado?";
    d.deleteNothing = "Seleccione el Proveedor que desee eleminar";
    // The column meant for the text that createFromNif() passes in.
    d.missKeyColumn = "nif";
    return d;
}

} // namespace

FrmProveedor::FrmProveedor(QWidget* parent, Options opts)
    : PagedForm(parent, definition(), std::move(opts)) {
    // The pages follow the order of the Page enum, from General (0) to Foto (4).
    setPages({buildGeneral(), buildFacturacion(),
              bankPage("Datos Bancarios del Proveedor", false, "cod_ban"),
              notes("Observación del Proveedor"), photoPage("158mm x 276mm")},
             {.frontIn = {State::Idle, State::KeyChoice, State::NewRecord},
              .listOnFirstPage = true,
              .savedShowsFirstPage = true});
    addPreviewButton([this] { vistaPreliminar(); });

    fields().require("nombre", "Introduzca el nombre del proveedor");
    fields().require("cod_tipo", "Introduzca el tipo del proveedor");
    fields().require("nif", "Introduzca el N.I.F. del proveedor");
    fields().require("telefono1", "Introduzca el teléfono del proveedor");

    setMinimumSize(900, 700);
    finishSetup();
}

PagedForm::Tab FrmProveedor::buildGeneral() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales del Proveedor"));
    auto* g = new QGridLayout;
    auto* code = addBox(page, g, 0, 0, "Código Proveedor", "txtCo_proveedor", 10, false);
    txtFecha_ = addBox(page, g, 0, 1, "Fecha de alta", "txtFecha_alta", 10, false);
    txtFecha_->setInputMask("99/99/9999");
    auto* nombre = addBox(page, g, 1, 0, "Nombre", "txtNombre", 60, true, 2);
    auto* nif = addBox(page, g, 2, 0, "N.I.F", "txtNif", 9);
    const AddressBlock address(page, g, 3,
                               {.addressLength = 35, .country = true, .postalName = "txtC_postal"});
    auto* telefono1 = addBox(page, g, 6, 0, "1º Teléfono", "txtTelefono1", 10);
    digitsOnly(telefono1, 10);
    auto* telefono2 = addBox(page, g, 6, 1, "2º Teléfono", "txtTelefono2", 10);
    digitsOnly(telefono2, 10);
    auto* fax = addBox(page, g, 7, 0, "Fax", "txtFax", 10);
    digitsOnly(fax, 10);
    auto* email = linkBox(page, g, 8, 0, "Email", "txtEmail", LinkBox::Kind::Email, 30);
    auto* web = linkBox(page, g, 8, 1, "Web", "txtWeb", LinkBox::Kind::Web, 40);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch(1);

    // The name comes first: "Nuevo" and "Modificar" put the cursor there.
    fields().bind("nombre", nombre);
    fields().bind("co_proveedor", code, {}, Binder::Shown);
    fields().bind("fecha_alta", txtFecha_, Binder::date());
    fields().bind("nif", nif);
    // The address block binds its own boxes, unlike the staff screen, where they are bound one by
    // one.
    address.bindTo(fields());
    fields().bind("telefono1", telefono1);
    fields().bind("telefono2", telefono2);
    fields().bind("fax", fax);
    fields().bind("email", email);
    fields().bind("web", web);
    return {"Datos Generales", page, txtFecha_};
}

PagedForm::Tab FrmProveedor::buildFacturacion() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Facturación del Proveedor"));
    // The type code is kept as stored: a type that the list no longer offers shows no name,
    // but its code is saved again (and passes the check); 0 is no type.
    using B = BoxTable::Box;
    // Gives the type box the address of type_, so the code is kept apart from the entry selected
    // in the list.
    const B::More type{.code = &type_};
    // The payment methods are read from the database while the page is being built, so the store
    // must be open by then.
    const B::More payments{.items = paymentMethods(Store::current().db())};
    BoxTable t{.framed = false};
    t.boxes = {
        {"Tipo Proveedor", "cboTipo", "cod_tipo", B::Code, B::Typed, 0, {0, 1}, {}, type},
        {"Forma Pago", "cboFpago", "fpago", B::Names, B::Typed, 0, {1, 1}, {}, payments},
    };
    t.stretch = {1};
    const BoxTable::Built b = t.build(page, fields());
    // The boxes are fetched by the names given in the table above, so a renamed box must be
    // renamed here too.
    cboTipo_ = b.get<QComboBox>("cboTipo");
    cboFpago_ = b.get<QComboBox>("cboFpago");
    // vtippro, read once when the screen opens.
    for (const Row& r : CatalogueViews::vtippro(Store::current().db()))
        cboTipo_->addItem(r.value("tipo").toString(), r.value("cod_tippro").toLongLong());
    // A combo box selects its first item when it is filled from empty; this takes that choice
    // back, so no type appears chosen before a record is shown.
    cboTipo_->setCurrentIndex(-1);
    b.addTo(v);

    v->addWidget(paymentDays(page, "DIAS DE PAGO", fields()));
    v->addStretch(1);
    return {"Facturación", page, cboTipo_};
}

// Runs until the form closes, then returns the code chosen. The options are, in order, the mode,
// whether new suppliers are withheld, and the text for a new record, empty here.
qint64 FrmProveedor::pick(QWidget* parent, bool withholdNew) {
    FrmProveedor f(parent, {Mode::Picker, withholdNew, {}});
    f.exec();
    return f.result();
}

// Same run as pick(), but in CreateOnMiss mode, with the N.I.F. handed over and "Nuevo" not
// withheld.
qint64 FrmProveedor::createFromNif(QWidget* parent, const QString& nif) {
    FrmProveedor f(parent, {Mode::CreateOnMiss, false, nif});
    f.exec();
    return f.result();
}

void FrmProveedor::consult(QWidget* parent) {
    FrmProveedor f(parent, {Mode::Consult, false, {}});
    f.exec();
}

// Values for a new supplier. The type is given as a code, and 1 rather than 0, because 0 counts as
// no type. The date is in ISO form, as vistaPreliminar() expects it.
void FrmProveedor::defaults(Row& r) {
    r["fecha_alta"] = fmt::isoDate(Clock::today());
    r["pais"] = "ESPAÑA";
    r["cod_tipo"] = 1;
    r["fpago"] = "CONTADO";
}

void FrmProveedor::gather(Row& r) {
    PagedForm::gather(r);
    // Comes after the base so that it has the last word. If a supplier has type 7 and the list no
    // longer offers 7, the box shows no name but the row still gets 7.
    r["cod_tipo"] = type_;
}

// Prints the supplier on show, and does nothing in other states or with code 0.
void FrmProveedor::vistaPreliminar() {
    if (state() != State::RecordShown || currentCode() == 0) return;
    QSqlDatabase db = Store::current().db();
    Row s;
    Row bank;
    // Both reads share one try: if either fails, the user sees the store's message and nothing is
    // printed, not even a card without its bank.
    try {
        s = CatalogueViews::supplier(db, currentCode());
        bank = MasterViews::bank(db, s.value("cod_ban").toLongLong());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    // An empty row means there is no supplier to print, so it ends without a message.
    if (s.isEmpty()) return;
    QVariantMap card = s;
    card["fecha_alta"] = fmt::dateFromIso(s.value("fecha_alta").toString());
    // A payment day of 0 or null means none is set and prints as blank; a 15 stays as it is.
    for (const char* d : {"dia1", "dia2", "dia3"})
        if (s.value(d).toInt() == 0) card[d] = QString();
    PrintJob job("lproveedor");
    // The card has one page: no page-count run.
    job.pageCountRun = false;
    job.values["proveedor"] = card;
    // An empty bank row leaves "banco" out of the job altogether.
    if (!bank.isEmpty()) job.values["banco"] = bank;
    PrintService::run(this, job);
}

} // namespace velmor
