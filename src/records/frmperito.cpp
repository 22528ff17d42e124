/*
 * Lets the user search, edit and preview assessors over three pages: general data, notes and a
 * photo. The definition tells MasterForm which table, search keys and messages to use, while the
 * page builders create the boxes and bind them to the record's columns. State and page changes
 * then come back through the overridden hooks, which control the browse button and read the
 * picture. The text box with the image path is the single source for the photo: loading, browsing
 * and turning to the page all draw from it.
 */
#include "records/frmperito.h"

#include "ui/addressblock.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/photoframe.h"
#include "ui/printservice.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {
MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmperito";
    d.heading = "PERITOS";
    d.table = "perito";
    d.code = "cod_perito";
    // The code comes last so that people with the same full name still list in a fixed order.
    d.orderBy = "t.nombre, t.apellido1, t.apellido2, t.cod_perito";
    d.keys = {{"NOMBRE", "t.nombre"}, {"DNI", "t.dni"}, {"TELEFONO", "t.telefono"}};
    d.columns = {{"NOMBRE", "nombre", 300}, {"D.N.I", "dni", 140}, {"TELEFONO", "telefono", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Perito seleccionado?";
    d.deleteNothing = "Seleccione el Perito que desee eleminar";
    d.keyTooltip = "Elige una opción";
    d.missKeyColumn = "dni";
    return d;
}

} // namespace

// The pages are built first, because they create the boxes and bind the columns that the
// required-field rules name. Foto is compared with the current page index elsewhere, so the order
// of the pages has to match it. finishSetup comes last, with the bindings and rules in place.
FrmPerito::FrmPerito(QWidget* parent, Options opts)
    : PagedForm(parent, definition(), std::move(opts)) {
    // Showing a page puts the search text away; the search text brings back the first page.
    setPages({buildGeneral(), notes("Observaciones del Perito"), buildFoto()},
             {.objectName = "tabPaginas",
              .tabClick = Pages::TabClick::HidesSearchText,
              .frontIn = {State::KeyChoice, State::Searching},
              .searchShowsFirstPage = true});

    cmdVista_ = addPreviewButton([this] { vistaPreliminar(); });

    fields().require("nombre", "Introduzca el nombre del perito");
    fields().require("dni", "Introduzca el D.N.I del perito");
    fields().require("telefono", "Introduzca el teléfono del perito");
    finishSetup();
}

PagedForm::Tab FrmPerito::buildGeneral() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos del Perito"));
    auto* box = new QGroupBox(page);
    auto* g = new QGridLayout(box);
    auto* code = addBox(box, g, 0, 0, "Código Perito", "txtCodigo", 10, false);
    auto* nombre = addBox(box, g, 1, 0, "Nombre", "txtNombre", 25);
    auto* dni = addBox(box, g, 1, 1, "D.N.I", "txtDni", 9);
    auto* ape1 = addBox(box, g, 2, 0, "1º Apellido", "txtApellido1", 20);
    auto* ape2 = addBox(box, g, 2, 1, "2º Apellido", "txtApellido2", 20);
    // The address block starts at row 3 and the next box is at row 6, which leaves rows 3 to 5 for
    // it.
    const AddressBlock address(box, g, 3, {.postalFirst = true});
    auto* telefono = addBox(box, g, 6, 0, "Teléfono", "txtTelefono", 11);
    digitsOnly(telefono, 11);
    auto* movil = addBox(box, g, 6, 1, "Movil", "txtMovil", 9);
    digitsOnly(movil, 9);
    auto* email = linkBox(box, g, 7, 0, "Email", "txtEmail", LinkBox::Kind::Email, 40, 2);
    v->addWidget(box);
    v->addStretch(1);

    fields().bind("cod_perito", code, {}, Binder::Shown);
    fields().bind("nombre", nombre);
    fields().bind("apellido1", ape1);
    fields().bind("apellido2", ape2);
    fields().bind("dni", dni);
    address.bindTo(fields());
    fields().bind("telefono", telefono);
    fields().bind("movil", movil);
    fields().bind("email", email);
    return {"Datos Generales", page};
}

PagedForm::Tab FrmPerito::buildFoto() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    g->addWidget(pageHeading(page, "Foto"), 0, 0, 1, 3);
    imgFoto_ = new PhotoFrame(page, QSize(320, 249)); // 108 mm x 84 mm
    imgFoto_->setObjectName("imgFoto");
    // 320 by 249 keeps the shape of 108 mm by 84 mm: both are about 1.29 wide to 1 high.
    imgFoto_->setFixedSize(320, 249);
    g->addWidget(imgFoto_, 1, 0, 4, 1);
    g->addWidget(new QLabel("108mm x 84mm", page), 5, 0, Qt::AlignHCenter);
    g->addWidget(new QLabel("Fotografía", page), 1, 1, Qt::AlignRight);
    txtImagen_ = new QLineEdit(page);
    txtImagen_->setObjectName("txtImagen");
    txtImagen_->setMaxLength(200);
    g->addWidget(txtImagen_, 1, 2);
    cmdExaminar_ = pictureButton(page, "cmdExaminar", "Examinar", "iconos/examinar.png", 32);
    g->addWidget(cmdExaminar_, 2, 2, Qt::AlignLeft);
    auto* nota = new QLabel("<b>NOTA:</b> Asegurese que el archivo de la fotografía se encuentre "
                            "en la misma unidad donde están las bases de datos compartidas.",
                            page);
    nota->setWordWrap(true);
    g->addWidget(nota, 3, 1, 1, 2);
    g->setColumnStretch(2, 1);
    g->setRowStretch(4, 1);
    fields().bind("imagen", txtImagen_, {}, Binder::Shown);
    connect(cmdExaminar_, &QToolButton::clicked, this, guarded(this, [this] { examinar(); }));
    return {"Foto", page};
}

// The picture is read now only if its page is in front; otherwise pageShown reads it when the user
// turns there.
void FrmPerito::loaded(const Row& r) {
    PagedForm::loaded(r);
    if (pages()->currentIndex() == Foto) showPhoto();
}

// The browse button shows only while a record is being created or changed.
void FrmPerito::stateChanged(State s) {
    PagedForm::stateChanged(s);
    cmdExaminar_->setVisible(s == State::NewRecord || s == State::Changing);
}

void FrmPerito::pageShown(int page) {
    // The picture is read whenever its page comes forward.
    if (page == Foto) showPhoto();
}

void FrmPerito::showPhoto() {
    // A missing or unreadable file leaves the frame empty; the stored path stays.
    imgFoto_->setPath(txtImagen_->text());
}

// Outside editing this does nothing, so browsing can't alter the path of a record on view.
void FrmPerito::examinar() {
    if (!editing()) return;
    // The chooser's answer replaces the path: leaving it without a file removes the photo.
    const QString path = PhotoFrame::choose(this);
    txtImagen_->setText(path);
    showPhoto();
}

// Does nothing unless a record with a non-zero code is on view, so a new, unsaved one can't be
// previewed.
void FrmPerito::vistaPreliminar() {
    if (state() != State::RecordShown || currentCode() == 0) return;
    PrintJob job;
    job.layout = "lperito";
    job.values["perito"] = record();
    job.pageCountRun = false;
    PrintService::run(this, job);
}

} // namespace velmor
