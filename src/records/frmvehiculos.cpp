/*
 * Runs the vehicle screen: four pages over one row of vehiculo read with its model, plus record
 * links to owner and insurer. The constructor builds the pages first and then binds their boxes,
 * many of them found by object name. A record comes in through loaded(), which also fills the
 * model boxes and applies the price rule, and goes out through gather(), which adds the model key
 * held in model_. The same class serves as picker through pick() and as the card of one vehicle
 * through showOne().
 */
#include "records/frmvehiculos.h"

#include "core/clock.h"
#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "records/customerviews.h"
#include "records/frmimpveh.h"
#include "records/insurerviews.h"
#include "records/vehicleviews.h"
#include "ui/buttonbars.h"
#include "ui/calendario.h"
#include "ui/datebox.h"
#include "ui/formfields.h"
#include "ui/messages.h"
#include "ui/photoframe.h"
#include "ui/recordlink.h"
#include "ui/screenregistry.h"

#include <QCheckBox>
#include <QComboBox>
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

namespace {

// These indexes must follow the order of the pages given to setPages(); pageShown() and focusOn()
// depend on them.
constexpr int pageGeneral = 0, pageTecnicos = 1, pageObservaciones = 2, pageFotos = 3;

// Search keys and list columns reach the model through the alias m and the vehicle through t, so
// VehicleViews::vehiculoSelect has to supply both aliases. Renaming one there breaks the searches
// and the order here.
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
                 {"MARCA", "marca", 170, {}, "m.marca"},
                 {"MODELO", "modelo", 170, {}, "m.modelo"},
                 {"AÑO", "año", 60, {}, "m.año"},
                 {"MOTOR", "motor", 0, {}, "m.motor"}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Vehículo seleccionado?";
    d.deleteNothing = "Seleccione el Vehículo que desee eleminar";
    return d;
}

// Each logical column takes two grid columns, label and box: col 1 puts the label in column 2 and
// the box in column 3. An empty table name leaves the box for the caller to fill, and a store
// error leaves it empty so that the screen still opens.
QComboBox* listBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                   const QString& name, const QString& table) {
    auto* l = new QLabel(label, parent);
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    if (!table.isEmpty()) {
        // The attribute list's names, in the order the list was written.
        try {
            c->addItems(VehicleViews::listNames(Store::current().libres(), table));
        } catch (const StoreError&) {
        }
    }
    // Adding the first item to an empty combo box selects it; the reset keeps that item from
    // looking like a stored value.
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

// Index -1 is what listToBox() leaves when the stored text is not in the list, so the remembered
// text is returned instead. With nothing remembered the result is an empty text, not NULL.
QVariant listText(QWidget* w) {
    auto* c = qobject_cast<QComboBox*>(w);
    return storedText(c->currentIndex() < 0 ? c->property(shownWith).toString() : c->currentText());
}

void listToBox(QWidget* w, const QVariant& v);
// The read and write pair for lists stored as text. The colour list has its own pair, because it
// stores a key.
const Binder::Field list{listText, listToBox};

// Remembers the value before selecting it, so that listText() can give it back if the search
// fails. The flags ask for the whole text in the same case: "Privado" does not select "PRIVADO",
// and is kept as it was.
void listToBox(QWidget* w, const QVariant& v) {
    auto* c = qobject_cast<QComboBox*>(w);
    c->setProperty(shownWith, v.isValid() ? v.toString() : QString());
    c->setCurrentIndex(
        v.isValid() ? c->findText(v.toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive)
                    : -1);
}

} // namespace

// A nonzero cardVehicle replaces the caller's options altogether with a consultation of that one
// vehicle.
FrmVehiculos::FrmVehiculos(QWidget* parent, Options opts, qint64 cardVehicle)
    : PagedForm(parent, definition(),
                cardVehicle != 0 ? Options{Mode::Consult, false, {}, cardVehicle} : opts),
      card_(cardVehicle) {
    // Clears the code an earlier pick may have left; pick() writes the new one after the dialog
    // closes.
    G().setNum("VH", 0);

    cmdVista_ = addPreviewButton([this] { vistaPreliminar(); });

    // The tabs only bring their page forward; the search text brings back the first page.
    setPages({{"Datos Generales", buildGeneral()},
              {"Datos Técnicos", buildTecnicos()},
              {"Observaciones", buildObservaciones()},
              {"Fotos", buildFotos()}},
             {.tabClick = Pages::TabClick::Nothing,
              .frontIn = {State::Idle, State::KeyChoice},
              .searchShowsFirstPage = true,
              .savedShowsFirstPage = true});

    // The owner and the insurer are record links; the owner's picker takes the cursor on
    // "Nuevo". The model is chosen with its picker.
    Binder& f = fields();
    // The message makes the owner obligatory; the insurer is bound without one.
    owner_->bindTo(f, "cod_cliente", "Introduzca el cliente del vehículo");
    insurer_->bindTo(f, "cod_seguro");
    // The page widgets are created without a parent, so findChild() reaches their boxes only after
    // setPages() has taken the pages in. A name that differs from the one set in the builder gives
    // a null pointer here.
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
    // This list exchanges the key kept as item data, not the name on screen. If the stored key 12
    // has no item, findData() gives -1 and 12 is read back from the property; a vehicle without a
    // colour reads back 0.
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
    // The boxes were created from the same equipment() list under the name "chk_" plus column, so
    // a new entry there gets both its box and its binding.
    for (const auto& [column, caption] : VehicleViews::equipment())
        f.bind(column, findChild<QCheckBox*>("chk_" + column));
    // The button has no column to bind: the key chosen with it is held in model_ and written by
    // gather().
    f.input(cmdModelo_);
    // Just the reading half is replaced, so that empty notes are stored as an empty text instead
    // of a null one.
    f.bind("observacion", txtObservacion_,
           {[](QWidget* w) { return storedText(qobject_cast<QPlainTextEdit*>(w)->toPlainText()); },
            {}});
    // The first column has no number: index 0 is imagen, 1 is imagen2 and 3 is imagen4. The value
    // saved comes from the frame, because the capitals in the box would spoil a path where case
    // matters.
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

    f.require("matricula", "Introduzca la matrícula del vehículo");
    // The model has no single box to test, so the check looks at model_, where 0 means none
    // chosen.
    f.require(
        cmdModelo_, [this] { return model_ != 0; }, "Introduzca el modelo del vehículo");

    // activated is emitted for the user's choices alone, so showing a record does not move the
    // cursor; loaded() applies the price rule itself. The test uses isHidden() because isVisible()
    // would also be false while the box's page is behind another.
    connect(cboEstado_, qOverload<int>(&QComboBox::activated), this, [this] {
        priceRule();
        if (editing() && !txtPrecio_->isHidden()) focusOn(pageTecnicos, txtPrecio_);
    });
    buttons::onClick(cmdModelo_, this, &FrmVehiculos::marcasModelos);
    // A followed address sends the cursor to "Nuevo".
    for (RecordLink* l : {owner_, insurer_})
        connect(l, &RecordLink::followed, this, [this] {
            if (cmdNuevo->isEnabled()) cmdNuevo->setFocus();
        });
    // The index is captured by value, so each button keeps its own photo number after the loop
    // ends.
    for (int i = 0; i < 4; ++i)
        buttons::onCommand(photoButtons_[i], this, [this, i] { examinar(i); });
    connect(txtItv_, &DateBox::pickRequested, this, &FrmVehiculos::fechaItv);

    setMinimumSize(980, 720);
    // Comes after the pages, bindings, requirements and connections are in place; new ones belong
    // above it.
    finishSetup();
}

// Creates both record links but leaves their binding to the constructor, which needs owner_ and
// insurer_ to be set by then.
QWidget* FrmVehiculos::buildGeneral() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // The result list lives on this page.
    layout()->removeWidget(list1);
    // removeWidget() takes the list out of the form's layout without deleting it, and adding it
    // here makes the page its parent. The stretch gives it the height the panels leave over.
    v->addWidget(list1, 1);

    using Kind = RecordLink::Field::Kind;
    RecordLink::Definition o;
    o.objectName = "pnlCliente";
    o.title = "Datos del Cliente (Propietario)";
    o.key = {"D.N.I / N.I.F", "txtDni", "dni", 9};
    o.picker = {"cmdClientes", "Asistente de Clientes", "iconos/cliente.png", {}};
    o.screen = "frmclientes";
    o.createQuestion = "¿Desea dar de alta el Cliente del Vehículo?";
    // The search yields a customer's code from the DNI and the reader yields the row for that
    // code; the first name in each field entry is a column of that row.
    o.find = &VehicleViews::customerByDni;
    o.read = &CustomerViews::customer;
    o.fields = {{"nombre", "Nombre/\nEmpresa", "txtClienteNombre", 1, 0, 2},
                {"telefono", "Teléfono", "txtClienteTelefono", 2},
                {"movil", "Movil", "txtClienteMovil", 3},
                {"fax", "Fax", "txtClienteFax", 4},
                {"email", "Email", "txtClienteEmail", 5, 0, 1, Kind::Email},
                {"web", "Web", "txtClienteWeb", 6, 0, 1, Kind::Web}};
    owner_ = new RecordLink(page, o);

    RecordLink::Definition s;
    s.objectName = "pnlSeguro";
    s.title = "Datos de la Compañía de Seguros";
    s.key = {"C.I.F", "txtCif", "cif", 9};
    s.picker = {"cmdSeguros", "Asistente de Compañías de Seguros", "iconos/seguros.png", {}};
    s.screen = "frmseguro";
    s.createQuestion = "¿Desea dar de alta la Compañía de Seguros del Vehículo?";
    // The search by CIF belongs to VehicleViews, but the row comes from InsurerViews::insurer(),
    // which returns an empty row for code 0 and so leaves a vehicle without insurer with an empty
    // panel.
    s.find = &VehicleViews::insurerByCif;
    s.read = &InsurerViews::insurer;
    s.fields = {{"nombre", "Nombre", "txtSeguroNombre", 1, 0, 2},
                {"gerente", "Gerente", "txtSeguroGerente", 2, 0, 2},
                {"telefono1", "1º Telefono", "txtSeguroTelefono1", 3},
                {"telefono2", "2º Telefono", "txtSeguroTelefono2", 4},
                {"fax", "Fax", "txtSeguroFax", 5},
                {"email", "Email", "txtSeguroEmail", 6, 0, 1, Kind::Email},
                {"web", "Web", "txtSeguroWeb", 7, 0, 1, Kind::Web}};
    insurer_ = new RecordLink(page, s);

    auto* panels = new QHBoxLayout;
    panels->addWidget(owner_, 1);
    panels->addWidget(insurer_, 1);
    v->addLayout(panels);
    return page;
}

// The object names given here are the link to the constructor, which finds most of the lists and
// several boxes by them; change a name in both places.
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
    // No table is named because this list needs keys as well as names, and listBox() adds names
    // alone. The items are added below; if that fails the list stays empty and the binding still
    // preserves the stored key.
    auto* color = listBox(box, g, 5, 0, "Color", "cboColor", QString());
    try {
        // vcolor: every colour by name; the vehicle keeps its key.
        for (const Row& r : CustomerViews::vcolor(Store::current().db()))
            color->addItem(r.value("nombre").toString(), r.value("cod_co").toLongLong());
    } catch (const StoreError&) {
    }
    // Needed again, since the colours were added after listBox() had reset the index.
    color->setCurrentIndex(-1);
    cboEstado_ = listBox(box, g, 5, 1, "Estado", "cboEstado", "estadov");

    lblPrecio_ = new QLabel("Precio", box);
    lblPrecio_->setObjectName("lblPrecio");
    txtPrecio_ = new QLineEdit(box);
    txtPrecio_->setObjectName("txtPrecio");
    txtPrecio_->setAlignment(Qt::AlignRight);
    // Takes up to six digits and, after a comma, up to two decimals: "12500,50" is accepted and
    // "12500.50" is refused. An empty price also passes.
    txtPrecio_->setValidator(new QRegularExpressionValidator(
        QRegularExpression("[0-9]{0,6}(,[0-9]{0,2})?"), txtPrecio_));
    lblEuro_ = new QLabel("€", box);
    auto* price = new QHBoxLayout;
    price->addWidget(txtPrecio_);
    price->addWidget(lblEuro_);
    // Row 6 follows the column pairs of listBox(): the ITV date takes grid columns 0 and 1, the
    // price 2 and 3.
    g->addWidget(lblPrecio_, 6, 2, Qt::AlignRight);
    g->addLayout(price, 6, 3);

    auto* lblItv = new QLabel("Fecha Caducidad ITV", box);
    txtItv_ = new DateBox(box);
    txtItv_->setObjectName("txtItv");
    lblItv->setBuddy(txtItv_);
    g->addWidget(lblItv, 6, 0, Qt::AlignRight);
    g->addWidget(txtItv_, 6, 1);
    auto* km = addBox(box, g, 7, 0, "Kilometraje", "txtKilometraje", 6, false);
    digitsOnly(km, 6);
    txtPotencia_ = addBox(box, g, 7, 1, "Potencia (cv)", "txtPotencia", 3, false);
    digitsOnly(txtPotencia_, 3);

    auto* equip = new QGridLayout;
    const QList<QPair<QString, QString>>& flags = VehicleViews::equipment();
    // Six boxes to a row: the eighth flag, index 7, goes to row 1, column 1.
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
    modelBoxes_ = {
        shownBox(mod, m, 0, 0, "Marca", "txtMarca"), shownBox(mod, m, 0, 1, "Modelo", "txtModelo"),
        shownBox(mod, m, 1, 0, "Motor", "txtMotor"), shownBox(mod, m, 1, 1, "Año", "txtAno")};
    // Must stay in the order of modelBoxes_. Each box carries its column name in the property
    // "field", which loaded() and showModel() use to pick its value from a row.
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

// notesPage() sets txtObservacion_ through the pointer passed last, so the member is ready for the
// binding in the constructor.
QWidget* FrmVehiculos::buildObservaciones() {
    return notesPage(nullptr, "Observación del Vehículo", "txtObservacion", &txtObservacion_);
}

// Fills three lists in step, so that one index means the same photo in photoFrames_, photoPaths_
// and photoButtons_. The frames go two to a row: the third, index 2, starts row 1.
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
        // The stored path is read from the frame, so text typed here would not be saved; the path
        // changes through examinar().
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

// VH is written after exec() because the constructor sets it to 0. The call blocks until the
// picker closes, and both ways of reading the answer give the same code.
qint64 FrmVehiculos::pick(QWidget* parent) {
    FrmVehiculos f(parent, {Mode::Picker, true, {}});
    f.exec();
    G().setNum("VH", f.result());
    return f.result();
}

// Needs a nonzero code: with 0 the constructor would take the empty options and open the ordinary
// screen instead of a card.
void FrmVehiculos::showOne(QWidget* parent, qint64 code) {
    FrmVehiculos f(parent, {}, code);
    f.exec();
}

qint64 FrmVehiculos::owner() const { return owner_->code(); }
qint64 FrmVehiculos::insurer() const { return insurer_->code(); }

// A new vehicle starts as PRIVADO, a state for which priceRule() hides the price, and with today's
// date as ISO text.
void FrmVehiculos::defaults(Row& r) {
    r["estado"] = "PRIVADO";
    r["fecha_alta"] = fmt::isoDate(Clock::today());
}

// The base gathers the bound boxes; the model key has no box of its own, and without the added
// line a newly chosen model would not reach the store.
void FrmVehiculos::gather(Row& r) {
    PagedForm::gather(r);
    r["cod_modelo_a"] = model_;
}

// The base goes first because priceRule() reads the state from its list, which must already show
// this record. A row without a model key gives 0, which the requirement on the model rejects when
// saving.
void FrmVehiculos::loaded(const Row& r) {
    PagedForm::loaded(r);
    model_ = r.value("cod_modelo_a").toLongLong();
    // The record is read with its model's columns (empty for a model deleted since).
    for (QLineEdit* b : modelBoxes_)
        b->setText(r.value(b->property("field").toString()).toString());
    priceRule();
}

// The search controls are hidden on every page but the first. The cursor goes to a page's main
// control only if that accepts input at the moment, so consulting a record does not move it there.
void FrmVehiculos::pageShown(int page) {
    if (page != pageGeneral) {
        cboBuscar->hide();
        txtBuscar->hide();
    }
    switch (page) {
    case pageGeneral:
        if (owner_->pickerButton()->isEnabled()) owner_->pickerButton()->setFocus();
        break;
    case pageTecnicos:
        if (!txtMatricula_->isReadOnly()) txtMatricula_->setFocus();
        break;
    case pageObservaciones:
        if (!txtObservacion_->isReadOnly()) txtObservacion_->setFocus();
        break;
    case pageFotos: loadPhotos(); break;
    }
}

// The base must run first: the lines on the notes box correct the enabled state it has set, and
// would be undone in the opposite order.
void FrmVehiculos::stateChanged(State s) {
    PagedForm::stateChanged(s);
    const bool edit = editing();
    txtItv_->setPickable(edit);
    for (QToolButton* b : photoButtons_)
        b->setVisible(edit);
    // The notes stay legible outside editing: read-only rather than disabled.
    txtObservacion_->setEnabled(true);
    txtObservacion_->setReadOnly(!edit);
}

// Empties the display alone; model_ is not touched.
void FrmVehiculos::clearPanel(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* b : boxes)
        b->clear();
}

// After a store error the row is empty, so the message is followed by four empty boxes and not by
// the data of another model.
void FrmVehiculos::showModel(qint64 code) {
    Row m;
    try {
        m = CustomerViews::model(Store::current().db(), code);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    for (QLineEdit* b : modelBoxes_)
        b->setText(m.value(b->property("field").toString()).toString());
}

// Compares the exact text on screen, so an empty or unlisted state also hides the price. The box
// is hidden but not cleared: going from OCASION to another state and back shows the same amount
// again.
void FrmVehiculos::priceRule() {
    const bool ocasion = cboEstado_->currentText() == "OCASION";
    lblPrecio_->setVisible(ocasion);
    txtPrecio_->setVisible(ocasion);
    lblEuro_->setVisible(ocasion);
}

// The method is public, so it checks for editing itself and does not rely on the button being
// disabled. A chosen code goes to model_ first, for gather() to save, and then fills the boxes.
void FrmVehiculos::marcasModelos() {
    if (!editing()) return;
    clearPanel(modelBoxes_);
    const qint64 code = Screens::call("frmmodelo", this, {Screens::Mode::Picker});
    if (code != 0) {
        model_ = code;
        showModel(code);
        txtSerial_->setFocus();
    }
}

void FrmVehiculos::fechaItv() {
    if (!editing()) return;
    Calendario::pickInto(this, 7, txtItv_);
    focusOn(pageTecnicos, txtPotencia_);
}

// Valid indexes are 0 to 3; others are ignored. The new path is set by column name, index 2 being
// imagen3, so frame and box are both updated by the binding's writer.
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

// The page comes forward first: that can run pageShown(), which places the cursor itself, and
// setting the focus afterwards gives w the last word.
void FrmVehiculos::focusOn(int page, QWidget* w) {
    pages()->setCurrentIndex(page);
    w->setFocus();
}

// Works on a stored vehicle outside editing. The print dialog's settings go through globals, so
// LCOD, LNOM and APEL are set before it is created; an error reading the owner ends the preview
// before it opens.
void FrmVehiculos::vistaPreliminar() {
    const qint64 code = currentCode();
    if (code == 0 || editing()) return;
    const Row r = record();
    G().setNum("LCOD", r.value("cod_color").toLongLong());
    G().setText("LNOM", Globals::blank);
    Row owner;
    try {
        owner = CustomerViews::customer(Store::current().db(), owner_->code());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        return;
    }
    // True if either surname has more than blanks: an owner recorded with nombre alone, such as a
    // company, gives false.
    G().setFlag("APEL", !owner.value("apellido1").toString().trimmed().isEmpty() ||
                            !owner.value("apellido2").toString().trimmed().isEmpty());
    {
        // The inner block destroys the dialog before the vehicle is queried again.
        FrmImpVeh d(this, code);
        d.exec();
    }
    // The vehicle is shown again.
    query(Query::One, code);
    setState(State::RecordShown);
}

} // namespace velmor
