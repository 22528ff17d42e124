#include "records/frmseguro.h"

#include "records/frmperito.h"
#include "records/insurerviews.h"
#include "ui/printservice.h"
#include "ui/formfields.h"
#include "ui/linkbox.h"
#include "ui/messages.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

std::function<qint64(QWidget*)> FrmSeguro::assessorPicker = &FrmPerito::pick;
std::function<qint64(QWidget*, const QString&)> FrmSeguro::assessorCreateFromDni =
    &FrmPerito::createFromDni;

namespace {
MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmseguro";
    d.heading = "COMPAÑIAS DE SEGUROS";
    d.table = "seguros";
    d.code = "cod_comp";
    d.select = "SELECT t.* FROM seguros t";
    d.orderBy = "t.nombre, t.cod_comp";
    d.keys = {{"NOMBRE", "t.nombre"}, {"CIF", "t.cif"}, {"1ºTELEFONO", "t.telefono1"}};
    d.columns = {{"NOMBRE", "nombre", 300}, {"C.I.F", "cif", 140}, {"1º TELEFONO", "telefono1", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar la Compañía de Seguros seleccionada?";
    d.deleteNothing = "Seleccione la Compañía de Seguros que desee eleminar";
    d.missKeyColumn = "cif";
    return d;
}

} // namespace

FrmSeguro::FrmSeguro(QWidget* parent, Options opts)
    : MasterForm(parent, definition(), std::move(opts)) {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabPaginas");
    tabs_->addTab(buildGeneral(), "Datos Generales");
    tabs_->addTab(buildPerito(), "Perito");
    tabs_->addTab(buildObservaciones(), "Observaciones");
    contentLayout()->addWidget(tabs_);
    // Showing a page puts the search text away; the search text brings back the first page.
    connect(tabs_, &QTabWidget::tabBarClicked, this, [this] {
        if (state() == State::Searching) txtBuscar->hide();
    });
    txtBuscar->installEventFilter(this);

    cmdVista_ = addPreviewButton([this] { vistaPreliminar(); });

    fields().require("nombre", "Introduzca el nombre de la compañía de seguros");
    fields().require("cif", "Introduzca el D.N.I de la compañía de seguros");
    fields().require("telefono1", "Introduzca el teléfono de la compañía de seguros");
    finishSetup();
}

QWidget* FrmSeguro::buildGeneral() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales de la Compañía de Seguros"));
    auto* box = new QGroupBox(page);
    auto* g = new QGridLayout(box);
    auto* code = addBox(box, g, 0, 0, "Código Compañía", "txtCodigo", 10, false);
    auto* nombre = addBox(box, g, 1, 0, "Nombre", "txtNombre", 25);
    auto* cif = addBox(box, g, 1, 1, "C.I.F", "txtCif", 9);
    auto* gerente = addBox(box, g, 2, 0, "Gerente", "txtGerente", 20);
    auto* direccion = addBox(box, g, 3, 0, "Dirección", "txtDireccion", 40, true, 2);
    auto* postal = addBox(box, g, 4, 0, "Código Postal", "txtPostal", 5);
    digitsOnly(postal, 5);
    auto* poblacion = addBox(box, g, 4, 1, "Población", "txtPoblacion", 25);
    auto* provincia = addBox(box, g, 5, 0, "Provincia", "txtProvincia", 25);
    auto* tel1 = addBox(box, g, 6, 0, "1º Telefono", "txtTelefono1", 10);
    digitsOnly(tel1, 10);
    auto* tel2 = addBox(box, g, 6, 1, "2º Telefono", "txtTelefono2", 10);
    digitsOnly(tel2, 10);
    auto* fax = addBox(box, g, 7, 0, "Fax", "txtFax", 10);
    digitsOnly(fax, 10);
    txtEmail_ = linkBox(box, g, 8, 0, "Email", "txtEmail", LinkBox::Kind::Email, 30);
    txtWeb_ = linkBox(box, g, 8, 1, "Web", "txtWeb", LinkBox::Kind::Web, 40);
    v->addWidget(box);
    v->addStretch(1);

    fields().bind("cod_comp", code, {}, Binder::Shown);
    fields().bind("nombre", nombre);
    fields().bind("cif", cif);
    fields().bind("gerente", gerente);
    fields().bind("direccion", direccion);
    fields().bind("c_postal", postal);
    fields().bind("poblacion", poblacion);
    fields().bind("provincia", provincia, {}, Binder::Shown);
    fields().bind("telefono1", tel1);
    fields().bind("telefono2", tel2);
    fields().bind("fax", fax);
    fields().bind("email", txtEmail_);
    fields().bind("web", txtWeb_);
    cpostal(postal, provincia);
    return page;
}

QWidget* FrmSeguro::buildPerito() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos del Perito"));
    auto* box = new QGroupBox(page);
    auto* g = new QGridLayout(box);
    txtDniPerito_ = addBox(box, g, 0, 0, "DNI", "txtDniPerito", 9);
    txtDniPerito_->installEventFilter(this);
    cmdPeritos_ = pictureButton(box, "cmdPeritos", "Asistente de Peritos", "iconos/asistente.png",
                                32, "Asistente de Peritos");
    cmdPeritos_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g->addWidget(cmdPeritos_, 0, 2, 1, 2, Qt::AlignLeft);
    connect(cmdPeritos_, &QToolButton::clicked, this, &FrmSeguro::asistentePeritos);
    fields().editOnly(txtDniPerito_);
    fields().editOnly(cmdPeritos_);

    struct Field {
        const char* column;
        const char* label;
        int row, col, span;
    };
    const Field fields[] = {{"nombre", "Nombre", 1, 0, 1},
                            {"apellido1", "1º Apellido", 2, 0, 1},
                            {"apellido2", "2º Apellido", 2, 1, 1},
                            {"direccion", "Dirección", 3, 0, 2},
                            {"c_postal", "Código Postal", 4, 0, 1},
                            {"poblacion", "Población", 4, 1, 1},
                            {"provincia", "Provincia", 5, 0, 1},
                            {"telefono", "Teléfono", 6, 0, 1},
                            {"movil", "Movil", 6, 1, 1},
                            {"email", "Email", 7, 0, 2}};
    for (const Field& f : fields) {
        auto* e = addBox(box, g, f.row, f.col, f.label, QStringLiteral("txtPerito_") + f.column, 40,
                         false, f.span);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        peritoBoxes_.append({f.column, e});
    }
    v->addWidget(box);
    v->addStretch(1);
    return page;
}

QWidget* FrmSeguro::buildObservaciones() {
    QPlainTextEdit* notes = nullptr;
    QWidget* page =
        notesPage(this, "Observaciones de la Compañía de Seguros", "txtObservacio", &notes);
    fields().bind("observacio", notes);
    return page;
}

void FrmSeguro::gather(Row& r) { r.insert("cod_per", codPer_); }

void FrmSeguro::loaded(const Row& r) {
    // A new record, a cleared screen or a shown company: the page follows its link.
    codPer_ = r.value("cod_per").toLongLong();
    showAssessor(codPer_);
    txtDniPerito_->setText(shownDni_);
}

void FrmSeguro::stateChanged(State s) {
    if (s == State::KeyChoice || s == State::Searching) tabs_->setCurrentIndex(0);
}

void FrmSeguro::showAssessor(qint64 code) {
    // vperito in the one-record state; an assessor deleted since leaves the page empty.
    Row p;
    try {
        p = InsurerViews::assessor(Store::current().db(), code);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    for (const auto& [column, box] : peritoBoxes_) {
        box->setText(p.value(column).toString());
        box->setCursorPosition(0);
    }
    shownDni_ = p.value("dni").toString();
}

void FrmSeguro::lookupAssessor() {
    if (!editing() || looking_) return;
    const QString typed = txtDniPerito_->text();
    if (typed.trimmed().isEmpty()) return; // emptying the box keeps the assessor
    looking_ = true;
    qint64 found = 0;
    try {
        found = InsurerViews::assessorByDni(Store::current().db(), typed);
    } catch (const StoreError& e) {
        // A look-up that could not be made is no miss: nothing is offered for creation.
        Msg::info(this, e.message());
        txtDniPerito_->setText(shownDni_);
        looking_ = false;
        return;
    }
    if (found != 0) {
        codPer_ = found;
        showAssessor(codPer_);
        txtDniPerito_->setText(shownDni_);
    } else if (Msg::ask(this, "¿Desea dar de alta el Perito de la Compañía de Seguros?")) {
        // The new assessor is stored by its own screen; the link waits for "Guardar".
        codPer_ = assessorCreateFromDni ? assessorCreateFromDni(this, typed.trimmed()) : 0;
        showAssessor(codPer_);
        txtDniPerito_->setText(shownDni_);
    } else {
        txtDniPerito_->setText(shownDni_);
    }
    looking_ = false;
}

void FrmSeguro::asistentePeritos() {
    if (!editing() || looking_) return;
    looking_ = true;
    for (const auto& [column, box] : peritoBoxes_)
        box->clear();
    shownDni_.clear();
    const qint64 m = assessorPicker ? assessorPicker(this) : 0;
    if (m != 0) {
        codPer_ = m;
        showAssessor(codPer_);
        txtDniPerito_->setText(shownDni_);
    }
    looking_ = false;
    txtDniPerito_->setFocus();
}

void FrmSeguro::vistaPreliminar() {
    if (state() != State::RecordShown || currentCode() == 0) return;
    PrintJob job;
    job.layout = "lseguro";
    job.values["seguro"] = record();
    try {
        job.values["perito"] = InsurerViews::assessor(Store::current().db(), codPer_);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    job.pageCountRun = false;
    PrintService::run(this, job);
}

LinkBox* FrmSeguro::linkBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                            const QString& name, LinkBox::Kind kind, int maxLength) {
    auto* l = new QLabel(label, parent);
    auto* e = new LinkBox(parent, kind, maxLength);
    e->setObjectName(name);
    l->setBuddy(e);
    g->addWidget(l, row, col * 2, Qt::AlignRight);
    g->addWidget(e, row, col * 2 + 1);
    // Outside editing the box is a link; after it the focus goes to "Nuevo".
    connect(e, &LinkBox::followed, this, [this] {
        if (cmdNuevo->isEnabled()) cmdNuevo->setFocus();
    });
    return e;
}

bool FrmSeguro::eventFilter(QObject* o, QEvent* e) {
    if (o == txtDniPerito_ && e->type() == QEvent::FocusOut) {
        // Another window taking the focus (a question, the assessor screen) is no leaving.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lookupAssessor();
    } else if (o == txtBuscar && e->type() == QEvent::FocusIn) {
        tabs_->setCurrentIndex(0);
    }
    return MasterForm::eventFilter(o, e);
}

qint64 FrmSeguro::pick(QWidget* parent) {
    FrmSeguro f(parent, {Mode::Picker, false, {}});
    f.exec();
    return f.result();
}

qint64 FrmSeguro::createFromCif(QWidget* parent, const QString& cif) {
    FrmSeguro f(parent, {Mode::CreateOnMiss, false, cif});
    f.exec();
    return f.result();
}

void FrmSeguro::consult(QWidget* parent) {
    FrmSeguro f(parent, {Mode::Consult, false, {}});
    f.exec();
}

} // namespace velmor
