#include "records/frmvehiculos.h"

#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "records/frmimpveh.h"
#include "records/frmmodelo.h"
#include "records/vehicleviews.h"
#include "ui/calendario.h"
#include "ui/formfields.h"
#include "ui/linkbox.h"
#include "ui/messages.h"
#include "ui/photoframe.h"
#include "ui/screenregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

std::function<qint64(QWidget*)> FrmVehiculos::customerPicker = [](QWidget* p) {
    return Screens::call("frmclientes", p, {Screens::Mode::Picker});
};
std::function<qint64(QWidget*, const QString&)> FrmVehiculos::customerCreateFromDni =
    [](QWidget* p, const QString& dni) {
        return Screens::call("frmclientes", p, {Screens::Mode::CreateOnMiss, dni});
    };
std::function<qint64(QWidget*)> FrmVehiculos::modelPicker = &FrmModelo::pick;
std::function<qint64(QWidget*)> FrmVehiculos::insurerPicker = [](QWidget* p) {
    return Screens::call("frmseguro", p, {Screens::Mode::Picker});
};
std::function<qint64(QWidget*, const QString&)> FrmVehiculos::insurerCreateFromCif =
    [](QWidget* p, const QString& cif) {
        return Screens::call("frmseguro", p, {Screens::Mode::CreateOnMiss, cif});
    };
std::function<QDate(QWidget*, int)> FrmVehiculos::datePicker = [](QWidget* parent, int pos) {
    return Calendario::pick(parent, pos);
};

namespace {

constexpr int pageGeneral = 0, pageTecnicos = 1, pageObservaciones = 2, pageFotos = 3;

MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmvehiculos";
    d.heading = "VEHÍCULOS";
    d.table = "vehiculo";
    d.code = "cod_vehiculo";
    d.select = VehicleViews::vehiculoSelect;
    d.orderBy = "t.matricula, t.cod_vehiculo";
    d.keys = {{"MATRICULA", "t.matricula"}, {"MARCA", "m.marca"}, {"MODELO", "m.modelo"},
              {"MOTOR", "m.motor"},         {"AÑO", "m.año"},     {"ESTADO", "t.estado"}};
    d.columns = {{"MATRICULA", "matricula", 110},
                 {"MARCA", "marca", 170},
                 {"MODELO", "modelo", 170},
                 {"AÑO", "año", 60},
                 {"MOTOR", "motor", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Vehículo seleccionado?";
    d.deleteNothing = "Seleccione el Vehículo que desee eleminar";
    return d;
}

QLineEdit* displayBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                      const QString& name, int span = 1) {
    auto* l = new QLabel(label, parent);
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    g->addWidget(l, row, col * 2, Qt::AlignRight);
    g->addWidget(e, row, col * 2 + 1, 1, span * 2 - 1);
    return e;
}

// A link box: read-only in every state, so that a click opens its address.
LinkBox* linkBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                 const QString& name, LinkBox::Kind kind, int maxLength) {
    auto* l = new QLabel(label, parent);
    auto* e = new LinkBox(parent, kind, maxLength);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setCursor(Qt::PointingHandCursor);
    g->addWidget(l, row, col * 2, Qt::AlignRight);
    g->addWidget(e, row, col * 2 + 1);
    return e;
}

QComboBox* listBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                   const QString& name, const QString& table) {
    auto* l = new QLabel(label, parent);
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    if (!table.isEmpty()) {
        // The attribute list's first column, in the order the list was written.
        try {
            for (const Row& r :
                 rows(Store::current().libres(),
                      QStringLiteral("SELECT nombre FROM %1 ORDER BY rowid").arg(table)))
                c->addItem(r.value("nombre").toString());
        } catch (const StoreError&) {
        }
    }
    c->setCurrentIndex(-1);
    l->setBuddy(c);
    g->addWidget(l, row, col * 2, Qt::AlignRight);
    g->addWidget(c, row, col * 2 + 1);
    return c;
}

// A text for the store: never a null text (an empty list choice, an empty date box).
QVariant storedText(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// The lists keep the value they were shown with: a stored value that is no longer in its
// list shows nothing, and is saved again unchanged unless another one is chosen.
constexpr const char* shownWith = "shownWith";

QVariant listText(QWidget* w) {
    auto* c = qobject_cast<QComboBox*>(w);
    return storedText(c->currentIndex() < 0 ? c->property(shownWith).toString() : c->currentText());
}

void listToBox(QWidget* w, const QVariant& v);
const Binder::Field list{listText, listToBox};

void listToBox(QWidget* w, const QVariant& v) {
    auto* c = qobject_cast<QComboBox*>(w);
    c->setProperty(shownWith, v.isValid() ? v.toString() : QString());
    c->setCurrentIndex(
        v.isValid() ? c->findText(v.toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive)
                    : -1);
}

} // namespace

FrmVehiculos::FrmVehiculos(QWidget* parent, Options opts, qint64 cardVehicle)
    : MasterForm(parent, definition(),
                 cardVehicle != 0 ? Options{Mode::Consult, false, {}, cardVehicle} : opts),
      card_(cardVehicle) {
    G().setNum("VH", 0);

    cmdVista_ = addPreviewButton([this] { vistaPreliminar(); });

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    tabs_->addTab(buildGeneral(), "Datos Generales");
    tabs_->addTab(buildTecnicos(), "Datos Técnicos");
    tabs_->addTab(buildObservaciones(), "Observaciones");
    tabs_->addTab(buildFotos(), "Fotos");
    contentLayout()->addWidget(tabs_);

    // The owner, insurer and model are chosen in their boxes and pickers; the first of them
    // takes the cursor on "Nuevo" (the customer picker).
    Binder& f = fields();
    f.input(cmdClientes_);
    f.input(txtDni_);
    f.input(cmdSeguros_);
    f.input(txtCif_);
    f.bind("cod_vehiculo", findChild<QLineEdit*>("txtCodigo"), {}, Binder::Shown);
    f.bind("fecha_alta", findChild<QLineEdit*>("txtFechaAlta"), Binder::date(), Binder::Shown);
    f.bind("matricula", txtMatricula_);
    f.bind("serial", txtSerial_);
    f.bind("tipo", findChild<QComboBox*>("cboTipo"), list);
    f.bind("puertas", findChild<QComboBox*>("cboPuertas"), list);
    f.bind("combustion", findChild<QComboBox*>("cboCombustion"), list);
    f.bind("combustible", findChild<QComboBox*>("cboCombustible"), list);
    f.bind("tp_direccion", findChild<QComboBox*>("cboDireccion"), list);
    f.bind("transmision", findChild<QComboBox*>("cboTransmision"), list);
    f.bind("cod_color", findChild<QComboBox*>("cboColor"),
           {[](QWidget* w) -> QVariant {
                auto* c = qobject_cast<QComboBox*>(w);
                // A colour deleted since keeps its key, as the other lists keep their value.
                return c->currentIndex() < 0 ? c->property(shownWith).toLongLong()
                                             : c->currentData().toLongLong();
            },
            [](QWidget* w, const QVariant& v) {
                auto* c = qobject_cast<QComboBox*>(w);
                c->setProperty(shownWith, v.toLongLong());
                c->setCurrentIndex(c->findData(v.toLongLong()));
            }});
    f.bind("estado", cboEstado_, list);
    f.bind("precio", txtPrecio_, Binder::decimal(2));
    f.bind("f_caducidad", txtItv_, Binder::date(), Binder::Shown);
    f.bind("kilometraje", findChild<QLineEdit*>("txtKilometraje"), Binder::number());
    f.bind("potencia", txtPotencia_, Binder::number());
    for (const char* c : {"aa", "cc", "abs", "climatizador", "radio", "ee", "da", "airbag",
                          "llantas", "techo", "cuero"})
        f.bind(c, findChild<QCheckBox*>(QStringLiteral("chk_%1").arg(c)));
    f.input(cmdModelo_);
    f.bind("observacion", txtObservacion_,
           {[](QWidget* w) { return storedText(qobject_cast<QPlainTextEdit*>(w)->toPlainText()); },
            {}});
    for (int i = 0; i < 4; ++i) {
        // The frame keeps the path as chosen; the box shows it in capitals.
        f.bind(i == 0 ? QStringLiteral("imagen") : QStringLiteral("imagen%1").arg(i + 1),
               photoPaths_[i],
               {[this, i](QWidget*) -> QVariant { return storedText(photoFrames_[i]->path()); },
                [this, i](QWidget* w, const QVariant& v) {
                    photoFrames_[i]->setPath(v.toString());
                    qobject_cast<QLineEdit*>(w)->setText(v.toString().toUpper());
                }},
               Binder::Shown);
        f.editOnly(photoButtons_[i]);
    }

    f.require(
        cmdClientes_, [this] { return owner_ != 0; }, "Introduzca el cliente del vehículo");
    f.require("matricula", "Introduzca la matrícula del vehículo");
    f.require(
        cmdModelo_, [this] { return model_ != 0; }, "Introduzca el modelo del vehículo");

    connect(cboEstado_, qOverload<int>(&QComboBox::activated), this, [this] {
        priceRule();
        if (editing() && !txtPrecio_->isHidden()) focusOn(pageTecnicos, txtPrecio_);
    });
    connect(cmdClientes_, &QToolButton::clicked, this, &FrmVehiculos::asistenteClientes);
    connect(cmdSeguros_, &QToolButton::clicked, this, &FrmVehiculos::asistenteSeguros);
    connect(cmdModelo_, &QToolButton::clicked, this, &FrmVehiculos::marcasModelos);
    // A followed address sends the cursor to "Nuevo"; a click on a blank box does nothing.
    for (LinkBox* l : {ownerEmail_, ownerWeb_, insurerEmail_, insurerWeb_})
        connect(l, &LinkBox::followed, this, [this, l] {
            if (!l->text().trimmed().isEmpty() && cmdNuevo->isEnabled()) cmdNuevo->setFocus();
        });
    for (int i = 0; i < 4; ++i)
        connect(photoButtons_[i], &QToolButton::clicked, this, [this, i] { examinar(i); });
    txtDni_->installEventFilter(this);
    txtCif_->installEventFilter(this);
    txtItv_->installEventFilter(this);
    connect(txtBuscar, &UpperLineEdit::focusIn, this,
            [this] { tabs_->setCurrentIndex(pageGeneral); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page != pageGeneral) {
            cboBuscar->hide();
            txtBuscar->hide();
        }
        switch (page) {
        case pageGeneral:
            if (cmdClientes_->isEnabled()) cmdClientes_->setFocus();
            break;
        case pageTecnicos:
            if (!txtMatricula_->isReadOnly()) txtMatricula_->setFocus();
            break;
        case pageObservaciones:
            if (!txtObservacion_->isReadOnly()) txtObservacion_->setFocus();
            break;
        case pageFotos: loadPhotos(); break;
        }
    });

    setMinimumSize(980, 720);
    finishSetup();
}

QWidget* FrmVehiculos::buildGeneral() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // The result list lives on this page.
    layout()->removeWidget(list1);
    v->addWidget(list1, 1);

    auto* panels = new QHBoxLayout;
    auto* own = new QGroupBox("Datos del Cliente (Propietario)", page);
    own->setObjectName("pnlCliente");
    auto* g = new QGridLayout(own);
    txtDni_ = addBox(own, g, 0, 0, "D.N.I / N.I.F", "txtDni", 9);
    cmdClientes_ =
        pictureButton(own, "cmdClientes", "Asistente de Clientes", "iconos/cliente.png", 32);
    g->addWidget(cmdClientes_, 0, 2);
    ownerBoxes_ = {displayBox(own, g, 1, 0, "Nombre/\nEmpresa", "txtClienteNombre", 2),
                   displayBox(own, g, 2, 0, "Teléfono", "txtClienteTelefono"),
                   displayBox(own, g, 3, 0, "Movil", "txtClienteMovil"),
                   displayBox(own, g, 4, 0, "Fax", "txtClienteFax")};
    ownerEmail_ = linkBox(own, g, 5, 0, "Email", "txtClienteEmail", LinkBox::Kind::Email, 30);
    ownerWeb_ = linkBox(own, g, 6, 0, "Web", "txtClienteWeb", LinkBox::Kind::Web, 40);
    ownerBoxes_ << ownerEmail_ << ownerWeb_;
    ownerBoxes_[0]->setProperty("field", "nombre");
    ownerBoxes_[1]->setProperty("field", "telefono");
    ownerBoxes_[2]->setProperty("field", "movil");
    ownerBoxes_[3]->setProperty("field", "fax");
    ownerEmail_->setProperty("field", "email");
    ownerWeb_->setProperty("field", "web");
    panels->addWidget(own, 1);

    auto* ins = new QGroupBox("Datos de la Compañía de Seguros", page);
    ins->setObjectName("pnlSeguro");
    auto* h = new QGridLayout(ins);
    txtCif_ = addBox(ins, h, 0, 0, "C.I.F", "txtCif", 9);
    cmdSeguros_ = pictureButton(ins, "cmdSeguros", "Asistente de Compañías de Seguros",
                                "iconos/seguros.png", 32);
    h->addWidget(cmdSeguros_, 0, 2);
    insurerBoxes_ = {displayBox(ins, h, 1, 0, "Nombre", "txtSeguroNombre", 2),
                     displayBox(ins, h, 2, 0, "Gerente", "txtSeguroGerente", 2),
                     displayBox(ins, h, 3, 0, "1º Telefono", "txtSeguroTelefono1"),
                     displayBox(ins, h, 4, 0, "2º Telefono", "txtSeguroTelefono2")};
    insurerBoxes_ << displayBox(ins, h, 5, 0, "Fax", "txtSeguroFax");
    insurerEmail_ = linkBox(ins, h, 6, 0, "Email", "txtSeguroEmail", LinkBox::Kind::Email, 30);
    insurerWeb_ = linkBox(ins, h, 7, 0, "Web", "txtSeguroWeb", LinkBox::Kind::Web, 40);
    insurerBoxes_ << insurerEmail_ << insurerWeb_;
    const QStringList fields = {"nombre", "gerente", "telefono1", "telefono2",
                                "fax",    "email",   "web"};
    for (int i = 0; i < insurerBoxes_.size(); ++i)
        insurerBoxes_[i]->setProperty("field", fields[i]);
    panels->addWidget(ins, 1);
    v->addLayout(panels);
    return page;
}

QWidget* FrmVehiculos::buildTecnicos() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* box = new QGroupBox("Datos del Vehículo", page);
    auto* g = new QGridLayout(box);
    addBox(box, g, 0, 0, "Código Vehículo", "txtCodigo", 10, false);
    addBox(box, g, 0, 1, "Fecha de alta", "txtFechaAlta", 10, false);
    txtMatricula_ = addBox(box, g, 1, 0, "Matrícula", "txtMatricula", 8);
    txtSerial_ = addBox(box, g, 1, 1, "Serial", "txtSerial", 17);
    listBox(box, g, 2, 0, "Tipo", "cboTipo", "tipo");
    listBox(box, g, 2, 1, "Nº Puertas", "cboPuertas", "puertas");
    listBox(box, g, 3, 0, "Sistema de Combustión", "cboCombustion", "combustion");
    listBox(box, g, 3, 1, "Tipo de Combustible", "cboCombustible", "combustible");
    listBox(box, g, 4, 0, "Dirección", "cboDireccion", "direccion");
    listBox(box, g, 4, 1, "Transmisión", "cboTransmision", "transmision");
    auto* color = listBox(box, g, 5, 0, "Color", "cboColor", QString());
    try {
        // vcolor: every colour by name; the vehicle keeps its key.
        for (const Row& r :
             rows(Store::current().db(), "SELECT cod_co, nombre FROM colores WHERE deleted = 0 "
                                         "ORDER BY nombre, cod_co"))
            color->addItem(r.value("nombre").toString(), r.value("cod_co").toLongLong());
    } catch (const StoreError&) {
    }
    color->setCurrentIndex(-1);
    cboEstado_ = listBox(box, g, 5, 1, "Estado", "cboEstado", "estadov");

    lblPrecio_ = new QLabel("Precio", box);
    lblPrecio_->setObjectName("lblPrecio");
    txtPrecio_ = new QLineEdit(box);
    txtPrecio_->setObjectName("txtPrecio");
    txtPrecio_->setAlignment(Qt::AlignRight);
    txtPrecio_->setValidator(new QRegularExpressionValidator(
        QRegularExpression("[0-9]{0,6}(,[0-9]{0,2})?"), txtPrecio_));
    lblEuro_ = new QLabel("€", box);
    auto* price = new QHBoxLayout;
    price->addWidget(txtPrecio_);
    price->addWidget(lblEuro_);
    g->addWidget(lblPrecio_, 6, 2, Qt::AlignRight);
    g->addLayout(price, 6, 3);

    txtItv_ = addBox(box, g, 6, 0, "Fecha Caducidad ITV", "txtItv", 10, false);
    txtItv_->setPlaceholderText("dd/mm/aaaa");
    txtItv_->setToolTip("Pulse para elegir la fecha en el calendario");
    auto* km = addBox(box, g, 7, 0, "Kilometraje", "txtKilometraje", 6, false);
    digitsOnly(km, 6);
    txtPotencia_ = addBox(box, g, 7, 1, "Potencia (cv)", "txtPotencia", 3, false);
    digitsOnly(txtPotencia_, 3);

    auto* equip = new QGridLayout;
    const QList<QPair<QString, QString>> flags = {
        {"aa", "A/A"},          {"cc", "C/C"},
        {"abs", "Abs"},         {"climatizador", "Climatizador"},
        {"radio", "Radio"},     {"ee", "E/E"},
        {"da", "D/A"},          {"airbag", "Airbag"},
        {"llantas", "Llantas"}, {"techo", "Techo"},
        {"cuero", "Cuero"}};
    for (int i = 0; i < flags.size(); ++i) {
        auto* c = new QCheckBox(flags[i].second, box);
        c->setObjectName("chk_" + flags[i].first);
        equip->addWidget(c, i / 6, i % 6);
    }
    g->addLayout(equip, 8, 0, 1, 4);
    v->addWidget(box);

    auto* mod = new QGroupBox("Marca y Modelo", page);
    mod->setObjectName("pnlModelo");
    auto* m = new QGridLayout(mod);
    modelBoxes_ = {displayBox(mod, m, 0, 0, "Marca", "txtMarca"),
                   displayBox(mod, m, 0, 1, "Modelo", "txtModelo"),
                   displayBox(mod, m, 1, 0, "Motor", "txtMotor"),
                   displayBox(mod, m, 1, 1, "Año", "txtAno")};
    const QStringList fields = {"marca", "modelo", "motor", "año"};
    for (int i = 0; i < 4; ++i)
        modelBoxes_[i]->setProperty("field", fields[i]);
    cmdModelo_ = pictureButton(mod, "cmdModelo", "Marcas y Modelos de Vehículos",
                               "iconos/marcas_modelos.png", 32);
    m->addWidget(cmdModelo_, 0, 4, 2, 1);
    v->addWidget(mod);
    v->addStretch(1);
    return page;
}

QWidget* FrmVehiculos::buildObservaciones() {
    return notesPage(nullptr, "Observación del Vehículo", "txtObservacion", &txtObservacion_);
}

QWidget* FrmVehiculos::buildFotos() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(pageHeading(page, "Fotos"));
    top->addStretch(1);
    v->addLayout(top);
    auto* g = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QGroupBox(QStringLiteral("Fotografía %1").arg(i + 1), page);
        auto* f = new QVBoxLayout(frame);
        auto* pic = new PhotoFrame(frame, QSize(200, 130));
        pic->setObjectName(QStringLiteral("imgFoto%1").arg(i + 1));
        pic->setStyleSheet("background: #eef1f4; border: 1px solid #dde3ea;");
        f->addWidget(pic, 1);
        auto* row = new QHBoxLayout;
        auto* path = new QLineEdit(frame);
        path->setObjectName(QStringLiteral("txtFoto%1").arg(i + 1));
        path->setMaxLength(200);
        path->setReadOnly(true);
        auto* b = pictureButton(frame, QStringLiteral("cmdExaminar%1").arg(i + 1), "Examinar",
                                "iconos/examinar.png", 24);
        row->addWidget(path, 1);
        row->addWidget(b);
        f->addLayout(row);
        g->addWidget(frame, i / 2, i % 2);
        photoFrames_ << pic;
        photoPaths_ << path;
        photoButtons_ << b;
    }
    v->addLayout(g, 1);
    auto* hints = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel("158mm x 250mm", page);
        l->setStyleSheet("color: #555555;");
        hints->addWidget(l, 1, Qt::AlignCenter);
    }
    v->addLayout(hints);
    return page;
}

qint64 FrmVehiculos::pick(QWidget* parent) {
    FrmVehiculos f(parent, {Mode::Picker, true, {}});
    f.exec();
    G().setNum("VH", f.result());
    return f.result();
}

void FrmVehiculos::showOne(QWidget* parent, qint64 code) {
    FrmVehiculos f(parent, {}, code);
    f.exec();
}

void FrmVehiculos::consult(QWidget* parent) {
    FrmVehiculos f(parent, {Mode::Consult, false, {}});
    f.exec();
}

void FrmVehiculos::defaults(Row& r) {
    r["estado"] = "PRIVADO";
    r["fecha_alta"] = fmt::isoDate(QDate::currentDate());
}

void FrmVehiculos::gather(Row& r) {
    r["cod_cliente"] = owner_;
    r["cod_seguro"] = insurer_;
    r["cod_modelo_a"] = model_;
}

void FrmVehiculos::loaded(const Row& r) {
    owner_ = r.value("cod_cliente").toLongLong();
    insurer_ = r.value("cod_seguro").toLongLong();
    model_ = r.value("cod_modelo_a").toLongLong();
    showOwner(owner_);
    showInsurer(insurer_);
    showModel(model_);
    priceRule();
}

void FrmVehiculos::stateChanged(State s) {
    const bool edit = editing();
    for (QToolButton* b : photoButtons_)
        b->setVisible(edit);
    // The notes stay legible outside editing: read-only rather than disabled.
    txtObservacion_->setEnabled(true);
    txtObservacion_->setReadOnly(!edit);
    if (s == State::Idle || s == State::KeyChoice) tabs_->setCurrentIndex(pageGeneral);
}

void FrmVehiculos::saved(qint64, bool) {
    tabs_->setCurrentIndex(pageGeneral);
    cmdNuevo->setFocus();
}

void FrmVehiculos::clearPanel(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* b : boxes)
        b->clear();
}

void FrmVehiculos::showOwner(qint64 code) {
    Row c;
    if (code != 0) {
        try {
            c = VehicleViews::vcliente.first(Store::current().db(), {{"CCOD", code}});
        } catch (const StoreError& e) {
            Msg::info(this, e.message());
        }
    }
    for (QLineEdit* b : ownerBoxes_) {
        b->setText(c.value(b->property("field").toString()).toString());
        b->setCursorPosition(0);
    }
    ownerDni_ = c.value("dni").toString();
    txtDni_->setText(ownerDni_);
}

void FrmVehiculos::showInsurer(qint64 code) {
    Row s;
    if (code != 0) {
        try {
            s = VehicleViews::vseguro.first(Store::current().db(), {{"SCOD", code}});
        } catch (const StoreError& e) {
            Msg::info(this, e.message());
        }
    }
    for (QLineEdit* b : insurerBoxes_) {
        b->setText(s.value(b->property("field").toString()).toString());
        b->setCursorPosition(0);
    }
    insurerCif_ = s.value("cif").toString();
    txtCif_->setText(insurerCif_);
}

void FrmVehiculos::showModel(qint64 code) {
    Row m;
    if (code != 0) {
        try {
            m = first(Store::current().db(),
                      "SELECT * FROM modelo WHERE deleted = 0 AND cod_modelo = :MCOD",
                      {{"MCOD", code}});
        } catch (const StoreError& e) {
            Msg::info(this, e.message());
        }
    }
    for (QLineEdit* b : modelBoxes_)
        b->setText(m.value(b->property("field").toString()).toString());
}

void FrmVehiculos::priceRule() {
    const bool ocasion = cboEstado_->currentText() == "OCASION";
    lblPrecio_->setVisible(ocasion);
    txtPrecio_->setVisible(ocasion);
    lblEuro_->setVisible(ocasion);
}

void FrmVehiculos::lookupOwner() {
    if (looking_ || !editing()) return;
    const QString dni = txtDni_->text().trimmed();
    if (dni.isEmpty()) return; // a blank box keeps the owner
    looking_ = true;
    qint64 found = 0;
    try {
        found = VehicleViews::customerByDni(Store::current().db(), dni);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        txtDni_->setText(ownerDni_);
        looking_ = false;
        return;
    }
    if (found != 0) {
        owner_ = found;
        showOwner(found);
    } else if (Msg::ask(this, "¿Desea dar de alta el Cliente del Vehículo?")) {
        G().setText("CNIF", dni);
        const qint64 created = customerCreateFromDni ? customerCreateFromDni(this, dni) : 0;
        owner_ = created;
        showOwner(created);
    } else {
        txtDni_->setText(ownerDni_);
    }
    looking_ = false;
}

void FrmVehiculos::lookupInsurer() {
    if (looking_ || !editing()) return;
    const QString cif = txtCif_->text().trimmed();
    if (cif.isEmpty()) return; // a blank box keeps the insurer
    looking_ = true;
    qint64 found = 0;
    try {
        found = VehicleViews::insurerByCif(Store::current().db(), cif);
    } catch (const StoreError& e) {
        // A look-up that could not be made is no miss: nothing is offered for creation.
        Msg::info(this, e.message());
        txtCif_->setText(insurerCif_);
        looking_ = false;
        return;
    }
    if (found != 0) {
        insurer_ = found;
        showInsurer(found);
    } else if (insurerCreateFromCif &&
               Msg::ask(this, "¿Desea dar de alta la Compañía de Seguros del Vehículo?")) {
        G().setText("SNIF", cif);
        const qint64 created = insurerCreateFromCif(this, cif);
        insurer_ = created;
        showInsurer(created);
    } else {
        txtCif_->setText(insurerCif_);
    }
    looking_ = false;
}

void FrmVehiculos::asistenteClientes() {
    if (!editing() || looking_) return;
    looking_ = true;
    clearPanel(ownerBoxes_);
    ownerDni_.clear();
    const qint64 code = customerPicker ? customerPicker(this) : 0;
    if (code != 0) {
        owner_ = code;
        showOwner(code);
    }
    looking_ = false;
}

void FrmVehiculos::asistenteSeguros() {
    if (!editing() || looking_ || !insurerPicker) return;
    looking_ = true;
    clearPanel(insurerBoxes_);
    insurerCif_.clear();
    const qint64 code = insurerPicker(this);
    if (code != 0) {
        insurer_ = code;
        showInsurer(code);
    }
    looking_ = false;
}

void FrmVehiculos::marcasModelos() {
    if (!editing()) return;
    clearPanel(modelBoxes_);
    const qint64 code = modelPicker ? modelPicker(this) : 0;
    if (code != 0) {
        model_ = code;
        showModel(code);
        txtSerial_->setFocus();
    }
}

void FrmVehiculos::fechaItv() {
    if (!editing()) return;
    const QDate day = datePicker ? datePicker(this, 7) : QDate();
    Calendario::writeDate(txtItv_, day);
    focusOn(pageTecnicos, txtPotencia_);
}

void FrmVehiculos::examinar(int photo) {
    if (!editing() || photo < 0 || photo >= 4) return;
    // The chooser's answer replaces the path: a cancelled chooser removes the photo.
    setValue(photo == 0 ? QStringLiteral("imagen") : QStringLiteral("imagen%1").arg(photo + 1),
             PhotoFrame::choose(this));
}

void FrmVehiculos::loadPhotos() {
    for (PhotoFrame* f : photoFrames_)
        f->reload();
}

void FrmVehiculos::focusOn(int page, QWidget* w) {
    tabs_->setCurrentIndex(page);
    w->setFocus();
}

void FrmVehiculos::vistaPreliminar() {
    const qint64 code = currentCode();
    if (code == 0 || editing()) return;
    const Row r = record();
    G().setNum("LCOD", r.value("cod_color").toLongLong());
    G().setText("LNOM", Globals::blank);
    Row owner;
    try {
        owner = VehicleViews::vcliente.first(Store::current().db(), {{"CCOD", owner_}});
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    G().setFlag("APEL", !owner.value("apellido1").toString().trimmed().isEmpty() ||
                            !owner.value("apellido2").toString().trimmed().isEmpty());
    {
        FrmImpVeh d(this, code);
        d.exec();
    }
    // The vehicle is shown again.
    query(Query::One, code);
    setState(State::RecordShown);
}

bool FrmVehiculos::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Leaving the box, not the window: a picker or a message opening is no look-up.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (o == txtDni_)
                lookupOwner();
            else if (o == txtCif_)
                lookupInsurer();
        }
    } else if (e->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == txtItv_) {
            fechaItv();
            return true;
        }
    }
    return MasterForm::eventFilter(o, e);
}

} // namespace velmor
