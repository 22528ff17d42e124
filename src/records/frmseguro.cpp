/*
 * Builds the insurance-company screen on PagedForm: a definition of table, search keys and
 * messages, three pages of boxes bound to columns, and a preview of the record on display. The
 * pages are built first, since the required columns must already be bound when their messages are
 * registered. The assessor page holds a record link bound to cod_per, so the company keeps the
 * assessor's key, while his data is read by InsurerViews for the panel and again for the printout.
 */
#include "records/frmseguro.h"

#include "records/insurerviews.h"
#include "ui/addressblock.h"
#include "ui/formfields.h"
#include "ui/messages.h"
#include "ui/printservice.h"
#include "ui/recordlink.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace velmor {

namespace {
// The order and the search keys are SQL fragments using the alias t, whereas the list columns use
// bare field names. The closing cod_comp keeps companies with equal names in a fixed sequence.
MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmseguro";
    d.heading = "COMPAÑIAS DE SEGUROS";
    d.table = "seguros";
    d.code = "cod_comp";
    d.orderBy = "t.nombre, t.cod_comp";
    d.keys = {{"NOMBRE", "t.nombre"}, {"CIF", "t.cif"}, {"1ºTELEFONO", "t.telefono1"}};
    d.columns = {{"NOMBRE", "nombre", 300}, {"C.I.F", "cif", 140}, {"1º TELEFONO", "telefono1", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar la Compañía de Seguros seleccionada?";
    d.deleteNothing = "Seleccione la Compañía de Seguros que desee eleminar";
    d.missKeyColumn = "cif";
    return d;
}

} // namespace

// The builders stand in a braced list, which C++ evaluates from left to right: perito_ exists once
// setPages() has its arguments.
FrmSeguro::FrmSeguro(QWidget* parent, Options opts)
    : PagedForm(parent, definition(), std::move(opts)) {
    // Showing a page puts the search text away; the search text brings back the first page.
    setPages({buildGeneral(), buildPerito(),
              notes("Observaciones de la Compañía de Seguros", "txtObservacio", "observacio")},
             {.objectName = "tabPaginas",
              .tabClick = Pages::TabClick::HidesSearchText,
              .frontIn = {State::KeyChoice, State::Searching},
              .searchShowsFirstPage = true});

    cmdVista_ = addPreviewButton([this] { vistaPreliminar(); });

    // These columns are bound in buildGeneral(), so the requirements have to come after
    // setPages().
    fields().require("nombre", "Introduzca el nombre de la compañía de seguros");
    fields().require("cif", "Introduzca el D.N.I de la compañía de seguros");
    fields().require("telefono1", "Introduzca el teléfono de la compañía de seguros");
    finishSetup();
}

PagedForm::Tab FrmSeguro::buildGeneral() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales de la Compañía de Seguros"));
    auto* box = new QGroupBox(page);
    auto* g = new QGridLayout(box);
    auto* code = addBox(box, g, 0, 0, "Código Compañía", "txtCodigo", 10, false);
    auto* nombre = addBox(box, g, 1, 0, "Nombre", "txtNombre", 25);
    auto* cif = addBox(box, g, 1, 1, "C.I.F", "txtCif", 9);
    auto* gerente = addBox(box, g, 2, 0, "Gerente", "txtGerente", 20);
    // The block starts at row 3 and the telephones at row 6, which leaves it rows 3 to 5; a taller
    // block would run into the telephone boxes.
    const AddressBlock address(box, g, 3, {.postalFirst = true});
    auto* tel1 = addBox(box, g, 6, 0, "1º Telefono", "txtTelefono1", 10);
    digitsOnly(tel1, 10);
    auto* tel2 = addBox(box, g, 6, 1, "2º Telefono", "txtTelefono2", 10);
    digitsOnly(tel2, 10);
    auto* fax = addBox(box, g, 7, 0, "Fax", "txtFax", 10);
    digitsOnly(fax, 10);
    auto* email = linkBox(box, g, 8, 0, "Email", "txtEmail", LinkBox::Kind::Email, 30);
    auto* web = linkBox(box, g, 8, 1, "Web", "txtWeb", LinkBox::Kind::Web, 40);
    v->addWidget(box);
    v->addStretch(1);

    fields().bind("cod_comp", code, {}, Binder::Shown);
    fields().bind("nombre", nombre);
    fields().bind("cif", cif);
    fields().bind("gerente", gerente);
    address.bindTo(fields());
    fields().bind("telefono1", tel1);
    fields().bind("telefono2", tel2);
    fields().bind("fax", fax);
    fields().bind("email", email);
    fields().bind("web", web);
    return {"Datos Generales", page};
}

PagedForm::Tab FrmSeguro::buildPerito() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos del Perito"));
    // The insurer's assessor: looked up by DNI, created on a miss or picked; the link is
    // stored by "Guardar", the assessor itself by its own screen.
    RecordLink::Definition d;
    d.objectName = "pnlPerito";
    d.key = {"DNI", "txtDniPerito", "dni", 9};
    d.picker = {"cmdPeritos", "Asistente de Peritos", "iconos/asistente.png",
                "Asistente de Peritos"};
    d.screen = "frmperito";
    d.createQuestion = "¿Desea dar de alta el Perito de la Compañía de Seguros?";
    // The two functions work as a pair: find turns a typed DNI into an assessor's code, 0 for
    // none, and read turns a code into the row that fills the boxes below.
    d.find = &InsurerViews::assessorByDni;
    d.read = &InsurerViews::assessor;
    d.fields = {{"nombre", "Nombre", "txtPerito_nombre", 1},
                {"apellido1", "1º Apellido", "txtPerito_apellido1", 2},
                {"apellido2", "2º Apellido", "txtPerito_apellido2", 2, 1},
                {"direccion", "Dirección", "txtPerito_direccion", 3, 0, 2},
                {"c_postal", "Código Postal", "txtPerito_c_postal", 4},
                {"poblacion", "Población", "txtPerito_poblacion", 4, 1},
                {"provincia", "Provincia", "txtPerito_provincia", 5},
                {"telefono", "Teléfono", "txtPerito_telefono", 6},
                {"movil", "Movil", "txtPerito_movil", 6, 1},
                {"email", "Email", "txtPerito_email", 7, 0, 2}};
    d.focusKeyAfterPicker = true;
    perito_ = new RecordLink(page, d);
    // The company's cod_per refers to perito.cod_perito. No message is passed here, unlike the
    // owner link of the vehicle screen, which passes one because an owner is required.
    perito_->bindTo(fields(), "cod_per");
    v->addWidget(perito_);
    v->addStretch(1);
    return {"Perito", page};
}

qint64 FrmSeguro::assessor() const { return perito_->code(); }

// Prints just a record on display that has a code; in any other state the call returns without a
// message.
void FrmSeguro::vistaPreliminar() {
    if (state() != State::RecordShown || currentCode() == 0) return;
    PrintJob job;
    job.layout = "lseguro";
    job.values["seguro"] = record();
    try {
        // Without an assessor the code is 0, for which assessor() returns an empty row without a
        // query, so the company is still printed. A store error ends the preview before the print
        // service is called.
        job.values["perito"] = InsurerViews::assessor(Store::current().db(), perito_->code());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    job.pageCountRun = false;
    PrintService::run(this, job);
}

} // namespace velmor
