/*
 * Runs a six-page form over the `producto` table that browses, edits, scans, prints and picks
 * parts. The constructor builds the pages, each binding its boxes to columns, then adds the scan
 * box and the required-field checks. On display, `loaded` refreshes what the bindings do not
 * cover: the short-description list, the model, the supplier and the computed amounts. On saving,
 * `gather` completes the row from members such as `type_`, `model_` and `pfinal_`, and
 * `writeRecord` stores it, sending stock differences through the ledger. `actualLoaded_` links the
 * two ends, as it holds the stock figure read, against which the save is compared. In picker mode
 * the MAXSTOK flag reports whether the part picked has reached its maximum.
 */
#include "catalogue/frmrepuestos.h"

#include "catalogue/catalogueviews.h"
#include "catalogue/partprint.h"
#include "catalogue/partviews.h"
#include "core/document/partprices.h"
#include "core/document/productcode.h"
#include "core/document/stockledger.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/settingsviews.h"
#include "ui/binder.h"
#include "ui/formfields.h"
#include "ui/messages.h"
#include "ui/recordlink.h"
#include "ui/scanbox.h"
#include "ui/screenregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

// The two minimum-stock texts end in "=" because `stockWarning` appends the current figure to
// them; the sold-out and maximum texts are shown as they stand.
const QString FrmRepuestos::minimaText =
    "El Producto de Inventario seleccionado se encuentra en Existencias Mínimas =";
const QString FrmRepuestos::agotadaText =
    "El Producto de Inventario seleccionado se encuentra en Existencias Agotadas";
const QString FrmRepuestos::maximaText =
    "El Producto de Inventario seleccionado se encuentra en Existencias Máximas";
const QString FrmRepuestos::scanMinimaText =
    "El Repuesto de Inventario seleccionado se encuentra en Existencias Mínimas=";
const QString FrmRepuestos::scanAgotadaText =
    "El Repuesto de Inventario seleccionado se encuentra en Existencias Agotadas";
const QString FrmRepuestos::scanMaximaText =
    "El Repuesto de Inventario seleccionado se encuentra en Existencias Máximas";
const QString FrmRepuestos::notFoundText =
    "El Producto/Repuesto seleccionado no se encuentra dado de alta en el Inventario";
const QString FrmRepuestos::stockChangedText =
    "Las existencias de este Repuesto de Inventario han cambiado en otro puesto mientras lo "
    "modificaba: no se ha guardado. Se muestra el repuesto tal como está guardado.";

namespace {

// Describes the list and the search to the base class. The aliases used in the column expressions
// (tp, c, m) have to be those that `PartViews::select` gives its tables, so a change to that query
// must be matched here.
MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmrepuestos";
    d.heading = "REPUESTOS DE INVENTARIO";
    d.table = "producto";
    d.code = "cod_producto";
    d.select = PartViews::select;
    d.orderBy = "t.cod_fisico, t.cod_producto";
    const QStringList keys = {"C.FISICO", "TIPO",   "CORTA", "VENTA",
                              "MARCA",    "MODELO", "MOTOR", "AÑO"};
    // Captions and search columns are paired by position: `PartViews::keyColumns` needs an entry
    // for each caption, in the same order, which is also the order of the `Key` enum.
    for (int i = 0; i < keys.size(); ++i)
        d.keys.append({keys[i], PartViews::keyColumns[i]});
    // The columns that come from joined tables carry a COALESCE expression, so a part without a
    // type, short description or model row gives empty text there instead of null.
    d.columns = {{"Código Físico", "cod_fisico", 130},
                 {"Tipo", "tipo", 120, {}, "COALESCE(tp.tipo, '')"},
                 {"Descripción Corta", "descrip", 150, {}, "COALESCE(c.descrip, '')"},
                 {"Descripción Venta", "venta", 220},
                 {"Marca", "marca", 100, {}, "COALESCE(m.marca, '')"},
                 {"Modelo", "modelo_b", 100, {}, "COALESCE(m.modelo, '')"},
                 {"Motor", "motor", 80, {}, "COALESCE(m.motor, '')"},
                 {"Año", "año", 0, {}, "COALESCE(m.año, '')"}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Repuesto de Inventario seleccionado?";
    d.deleteNothing = "Seleccione el Repuesto de Inventario que desee eleminar";
    // A picker whose save failed returns the part as it is stored (none for a new one).
    d.behaviour.pickerSave = MasterForm::Behaviour::PickerSave::ReturnsShown;
    return d;
}

// Reads an amount box for the price calculations. The point becomes a comma before parsing, so
// "12.5" and "12,5" give the same amount, and text that cannot be parsed counts as 0, which lets
// the totals be recalculated while the user is still typing.
Decimal amountOf(const QLineEdit* e) {
    QString t = e->text().trimmed();
    t.replace('.', ',');
    return Decimal::parse(t).value_or(Decimal::fromStored(0, 2));
}

// Amount boxes under two column captions: a row a caption with its boxes' names, each box
// 0 to 9999,99, typed with a comma (or the keypad's point). The boxes in the order named.
QList<QLineEdit*> amountGrid(QWidget* parent, QGridLayout* g, const QStringList& captions,
                             const QList<QStringList>& rows) {
    for (int c = 0; c < captions.size(); ++c)
        g->addWidget(new QLabel(captions[c], parent), 0, c + 1);
    QList<QLineEdit*> boxes;
    // The first entry of a row is its caption and the rest are object names, so box c lands in
    // grid column c under caption c - 1. Rows may differ in length, and the returned list is flat:
    // a short row shifts the indexes of the boxes after it.
    for (int r = 0; r < rows.size(); ++r) {
        g->addWidget(new QLabel(rows[r].first(), parent), r + 1, 0, Qt::AlignRight);
        for (int c = 1; c < rows[r].size(); ++c) {
            auto* e = new QLineEdit(parent);
            e->setObjectName(rows[r][c]);
            // Accepts up to four digits, then optionally a separator and up to two more: "1234,5"
            // can be typed, "12345" cannot. A validator limits typing and not `setText`, so a
            // computed amount above 9999,99 can still be displayed.
            e->setValidator(new QRegularExpressionValidator(
                QRegularExpression("[0-9]{0,4}([,.][0-9]{0,2})?"), e));
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(130);
            g->addWidget(e, r + 1, c);
            boxes << e;
        }
    }
    return boxes;
}

// A stock figure: shown as a number, 0 included (a figure below 0 left by the stock moves of
// other screens is shown as it is).
const Binder::Field stock{
    [](QWidget* w) -> QVariant { return static_cast<QLineEdit*>(w)->text().toLongLong(); },
    [](QWidget* w, const QVariant& v) {
        // A null value converts to 0 and is shown as 0; in the other direction an emptied box is
        // read back as 0.
        static_cast<QLineEdit*>(w)->setText(QString::number(v.toLongLong()));
    }};

} // namespace

// The order matters: the pages create the widgets that `requireFields` refers to, and `scan_` has
// to exist before the base class first calls `stateChanged` or `restFocus`, which both use it
// without a null check.
FrmRepuestos::FrmRepuestos(QWidget* parent, Options opts)
    : PagedForm(parent, definition(), std::move(opts)) {
    // The pages must stay in the order of the `Page` enum, since `saved` selects General and
    // `pageShown` tests for Precios by index. The braced list is evaluated from left to right, so
    // the fields are also bound in page order.
    setPages(
        {buildGeneral(), buildPrecios(), buildExistencias(), buildProveedor(),
         notes("Observación del Producto/Repuesto"), photoPage("200mm x 245mm")},
        {.frontIn = {State::Idle, State::KeyChoice, State::NewRecord}, .listOnFirstPage = true});

    auto* scanLabel = new QLabel("Código de Barras", this);
    scan_ = new ScanBox(this);
    scan_->setObjectName("txtBarras");
    scan_->setFixedWidth(170); // the search box beside it widens without moving it
    scanLabel->setBuddy(scan_);
    searchBar->addWidget(scanLabel);
    searchBar->addWidget(scan_);
    connect(scan_, &ScanBox::scanned, this, &FrmRepuestos::scanned);

    // The part's labels and sheet are printed from here.
    addPreviewButton([this] {
        // The print is made from what `PartViews::part` gives for the current code and not from
        // the boxes, so text typed but not yet saved does not reach it. The scan box is then
        // emptied and focused for the next code.
        PartPrint::vistaPreliminar(this, PartViews::part(Store::current().db(), currentCode()));
        scan_->clear();
        scan_->setFocus();
    });

    requireFields();
    setMinimumSize(1000, 720);

    // The maximum-stock flag concerns the pick in progress alone.
    if (mode() == Mode::Picker) G().setFlag("MAXSTOK", true);
    finishSetup();
    // Opened for maintenance, the screen waits for a scan.
    if (mode() == Mode::Normal) scan_->setFocus();
}

// Builds the first page. The type, short description and colour combos carry the record's code as
// item data beside the visible text; the chosen codes live in `type_`, `corta_` and `colour_`,
// where 0 means nothing chosen.
PagedForm::Tab FrmRepuestos::buildGeneral() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales del Repuesto\\Producto"));
    auto* g = new QGridLayout;
    auto* code = addBox(page, g, 0, 0, "Código Producto", "txtCod_producto", 10, false);
    txtFisico_ = addBox(page, g, 0, 1, "Código Físico", "txtCod_fisico", 15);
    cboTipo_ = addCombo(page, g, 1, 0, "Tipo", "cboTipo");
    // vtipot, read once when the screen opens.
    for (const Row& r : CatalogueViews::vtipot(Store::current().db()))
        cboTipo_->addItem(r.value("tipo").toString(), r.value("ctipop").toLongLong());
    // Qt selects the first item added to an empty combo. Without this reset the box would show a
    // type while `type_` is still 0.
    cboTipo_->setCurrentIndex(-1);
    // `activated` is emitted for a choice by the user and not for `setCurrentIndex`. With a signal
    // that also follows changes made in code, showing a part could run `chooseType` and wipe its
    // short description.
    connect(cboTipo_, qOverload<int>(&QComboBox::activated), this, &FrmRepuestos::chooseType);
    cboCorta_ = addCombo(page, g, 1, 1, "Descripción Corta", "cboCorta");
    // Lets `eventFilter` see the focus arriving here, so that it can send the user to the type
    // first.
    cboCorta_->installEventFilter(this);
    connect(cboCorta_, qOverload<int>(&QComboBox::activated), this, &FrmRepuestos::chooseCorta);
    txtVenta_ = addBox(page, g, 2, 0, "Descripción de Venta", "txtVenta", 195, true, 2);
    cboColor_ = addCombo(page, g, 3, 0, "Color", "cboColor");
    // vcolor, read once.
    for (const Row& r : PartViews::vcolor(Store::current().db()))
        cboColor_->addItem(r.value("nombre").toString(), r.value("cod_co").toLongLong());
    cboColor_->setCurrentIndex(-1);

    auto* garantia = new QHBoxLayout;
    auto* spin = new QSpinBox(page);
    spin->setObjectName("spnNumgarantia");
    spin->setRange(0, 999);
    auto* unit = new QComboBox(page);
    unit->setObjectName("cboGarantia");
    unit->addItems({"DIAS", "MESES", "AÑOS"});
    unit->setCurrentIndex(-1);
    garantia->addWidget(spin);
    garantia->addWidget(unit, 1);
    auto* gl = new QLabel("Garantía", page);
    gl->setBuddy(spin);
    g->addWidget(gl, 3, 2, Qt::AlignRight);
    g->addLayout(garantia, 3, 3);
    auto* origen = addCombo(page, g, 4, 0, "Origen", "cboOrigen", {"ORIGINAL", "NO ORIGINAL"});
    auto* condicion =
        addCombo(page, g, 4, 1, "Condición", "cboCondicion", {"NUEVO", "USADO", "REPARADO"});
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* vehicle = new QGroupBox("Datos del Vehículo", page);
    auto* vg = new QGridLayout(vehicle);
    txtMarca_ = shownBox(vehicle, vg, 0, 0, "Marca", "txtMarca");
    txtModelo_ = shownBox(vehicle, vg, 0, 1, "Modelo", "txtModelo");
    txtMotor_ = shownBox(vehicle, vg, 1, 0, "Motor", "txtMotor");
    txtAnio_ = shownBox(vehicle, vg, 1, 1, "Año", "txtAño");
    cmdModelos_ = pictureButton(vehicle, "cmdModelos", "Marcas y Modelos de Vehículos",
                                "iconos/marcas_modelos.png", 32);
    vg->addWidget(cmdModelos_, 0, 4, 2, 1);
    connect(cmdModelos_, &QToolButton::clicked, this, &FrmRepuestos::asistenteModelos);
    fields().editOnly(cmdModelos_);
    v->addWidget(vehicle);
    v->addStretch(1);

    // The physical code comes first: "Nuevo" and "Modificar" put the cursor there.
    fields().bind("cod_fisico", txtFisico_);
    fields().bind("cod_producto", code, {}, Binder::Shown);
    // The short description bound next has a setter that stores just the code: its list depends on
    // the type, so the item cannot be selected until both codes are in place. `loaded` does that
    // through `fillCorta`.
    fields().bind("cod_tip", cboTipo_, codeList(&type_));
    // The short descriptions of the type are listed when the part is shown.
    fields().bind(
        "cod_cor", cboCorta_,
        {codeList(&corta_).get, [this](QWidget*, const QVariant& v) { corta_ = v.toLongLong(); }});
    fields().bind("venta", txtVenta_);
    bindCode(fields(), "cod_col", cboColor_, &colour_);
    fields().bind("numgarantia", spin);
    fields().bind("garantia", unit);
    fields().bind("origen", origen);
    fields().bind("condicion", condicion);
    return {"Datos Generales", page, txtFisico_};
}

// Builds the cost and price page. The user types amounts without VAT and the default price kind;
// the VAT-inclusive amounts and the cost totals are read-only results of `recompute`.
PagedForm::Tab FrmRepuestos::buildPrecios() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);

    auto* costs = new QGroupBox("Costos", page);
    auto* cg = new QGridLayout(costs);
    const QList<QLineEdit*> c =
        amountGrid(costs, cg, {"Costo sin I.V.A.", "Costo con I.V.A."},
                   {{"Del Proveedor", "txtCosto1", "txtCosto3"},
                    {"Otros Costes", "txtCosto2"},
                    {"Costos Totales", "txtCostototal1", "txtCostototal2"}});
    // The indexes follow the rows above. "Otros Costes" has a single box, so it takes index 2 and
    // the totals follow at 3 and 4; adding a box to a row means renumbering the ones after it.
    txtCosto1_ = c[0];
    txtCosto3_ = c[1];
    txtCosto2_ = c[2];
    txtTotal1_ = c[3];
    txtTotal2_ = c[4];
    cg->addWidget(new QLabel("% I.V.A", costs), 0, 4, Qt::AlignRight);
    txtImpuestos_ = new QLineEdit(costs);
    txtImpuestos_->setObjectName("txtImpuestos");
    txtImpuestos_->setMaximumWidth(80);
    txtImpuestos_->setAlignment(Qt::AlignRight);
    cg->addWidget(txtImpuestos_, 0, 5);
    chkExento_ = new QCheckBox("Exento de I.V.A", costs);
    chkExento_->setObjectName("chkE_impuestos");
    cg->addWidget(chkExento_, 1, 4, 1, 2);
    cg->addWidget(new QLabel("Descripcion de Otros Costes", costs), 2, 3, 1, 3);
    auto* desc = new QPlainTextEdit(costs);
    desc->setObjectName("txtDescripcioncosto");
    desc->setMaximumHeight(60);
    cg->addWidget(desc, 3, 3, 1, 3);
    cg->setColumnStretch(3, 1);
    v->addWidget(costs);

    auto* prices = new QGroupBox("Precios de Venta", page);
    auto* pg = new QGridLayout(prices);
    const QList<QLineEdit*> p = amountGrid(prices, pg, {"Precio sin  I.V.A.", "Precio con I.V.A."},
                                           {{"Máximo", "txtPrecioms", "txtPreciomc"},
                                            {"Oferta", "txtPrecioos", "txtPreciooc"},
                                            {"Mínimo", "txtPrecioys", "txtPrecioyc"}});
    txtPrecioms_ = p[0];
    txtPreciomc_ = p[1];
    txtPrecioos_ = p[2];
    txtPreciooc_ = p[3];
    txtPrecioys_ = p[4];
    txtPrecioyc_ = p[5];
    pg->addWidget(new QLabel("Precio de venta por defecto", prices), 1, 3, Qt::AlignRight);
    cboPrecioventa_ = new QComboBox(prices);
    cboPrecioventa_->setObjectName("cboPrecioventa");
    cboPrecioventa_->addItems({"MAXIMO", "OFERTA", "MINIMO"});
    pg->addWidget(cboPrecioventa_, 1, 4);
    pg->setColumnStretch(5, 1);
    v->addWidget(prices);
    v->addStretch(1);

    // `textChanged` also fires when a value is set by code, so `recompute` may run halfway through
    // showing a part, with some boxes still holding the previous one; `loaded` therefore calls it
    // once more at the end. There is no loop, because `recompute` writes none of these five boxes.
    for (QLineEdit* typed : {txtCosto1_, txtCosto2_, txtPrecioms_, txtPrecioos_, txtPrecioys_})
        connect(typed, &QLineEdit::textChanged, this, &FrmRepuestos::recompute);
    connect(chkExento_, &QCheckBox::toggled, this, &FrmRepuestos::recompute);
    // Leaving the default kind (or choosing it) sets the default price.
    connect(cboPrecioventa_, &QComboBox::currentTextChanged, this, [this] {
        // The signal also comes when the combo is set while a part is being shown. Outside editing
        // `pfinal_` must stay the stored price, so nothing is derived then.
        if (editing()) derivePfinal();
    });

    // The supplier's cost comes first: showing the page in editing puts the cursor there.
    fields().bind("costo1", txtCosto1_, Binder::decimal(2));
    fields().bind("e_impuestos", chkExento_);
    fields().bind("costo2", txtCosto2_, Binder::decimal(2));
    fields().bind("descripcioncosto", desc);
    fields().bind("precioms", txtPrecioms_, Binder::decimal(2));
    fields().bind("precioos", txtPrecioos_, Binder::decimal(2));
    fields().bind("precioys", txtPrecioys_, Binder::decimal(2));
    fields().bind("precioventa", cboPrecioventa_);
    // The percentage is kept in `impuestos_` and the box merely displays it: saving reads the
    // member back and never parses the text. The stored integer has two implied decimals, so 2100
    // is 21 percent.
    fields().bind("impuestos", txtImpuestos_,
                  {[this](QWidget*) { return impuestos_.toStored(2); },
                   [this](QWidget*, const QVariant& v) {
                       impuestos_ = Decimal::fromStored(v.toLongLong(), 2);
                       txtImpuestos_->setText(impuestos_.toString(2, false));
                   }},
                  Binder::Shown);
    // Computed: shown, never typed; "Guardar" stores them from the price rules.
    for (QLineEdit* e :
         {txtCosto3_, txtTotal1_, txtTotal2_, txtPreciomc_, txtPreciooc_, txtPrecioyc_}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return {"Costos / Precios", page, txtCosto1_};
}

// Builds the stock page. The three figures use the `stock` accessors above, and the value typed as
// current stock is not written directly for a managed part; `writeRecord` turns it into a stock
// movement.
PagedForm::Tab FrmRepuestos::buildExistencias() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Existencias"));
    auto* g = new QGridLayout;
    txtActual_ = addBox(page, g, 0, 0, "Existencia Actual", "txtActual", 3, false);
    txtMinima_ = addBox(page, g, 1, 0, "Existencia Mínima", "txtMinima", 3, false);
    txtMaxima_ = addBox(page, g, 2, 0, "Existencia Máxima", "txtMaxima", 3, false);
    for (QLineEdit* e : {txtActual_, txtMinima_, txtMaxima_}) {
        digitsOnly(e, 3);
        e->setMaximumWidth(70);
    }
    auto* ubicacion = addBox(page, g, 3, 0, "Ubicación", "txtUbicacion", 30);
    auto* almacen = addBox(page, g, 4, 0, "Almacén", "txtAlmacen", 15);
    chkExistn_ = new QCheckBox("SIN GESTION DE EXISTENCIAS", page);
    chkExistn_->setObjectName("chkExistn");
    g->addWidget(chkExistn_, 0, 2);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addStretch(1);
    // `clicked` answers to the user and not to `setChecked`, so showing a part that already has
    // the mark does not zero its figures.
    connect(chkExistn_, &QCheckBox::clicked, this, [this](bool on) {
        if (!editing()) return;
        // Ticking the box zeroes the three figures and takes them out of the Tab order, though a
        // click still reaches them. Unticking makes them editable again but does not bring the
        // former figures back: they stay at 0 until typed.
        for (QLineEdit* e : {txtActual_, txtMinima_, txtMaxima_}) {
            if (on) e->setText("0");
            e->setReadOnly(on);
            e->setFocusPolicy(on ? Qt::ClickFocus : Qt::StrongFocus);
        }
        if (!on) txtActual_->setFocus();
    });

    fields().bind("actual", txtActual_, stock);
    fields().bind("minima", txtMinima_, stock);
    fields().bind("maxima", txtMaxima_, stock);
    fields().bind("ubicacion", ubicacion);
    fields().bind("almacen", almacen);
    fields().bind("existn", chkExistn_);
    return {"Existencias", page, txtActual_};
}

// Builds the supplier page around a `RecordLink`, which holds the supplier's code. That code is
// not bound as a field: `loaded` hands it over with `setCode` and `gather` collects it with
// `code()`.
PagedForm::Tab FrmRepuestos::buildProveedor() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Proveedor"));
    RecordLink::Definition d;
    d.objectName = "pnlProveedor";
    d.key = {"N.I.F", "txtNif", "nif", 9};
    d.picker = {"cmdProveedores", "Asistente de Proveedores", "iconos/proveedores.png",
                "Asistente de Proveedores"};
    d.screen = "frmproveedor";
    d.createQuestion = "¿Desea dar de alta el Proveedor del Repuesto de Inventario?";
    // Looks a supplier up by N.I.F. If several match, the first one returned is taken; 0 means
    // none was found.
    d.find = [](QSqlDatabase db, const QString& nif) -> qint64 {
        const QList<qint64> found = CatalogueViews::vproveedorv(db, nif);
        return found.isEmpty() ? 0 : found.first();
    };
    d.read = &CatalogueViews::supplier;
    d.fields = {{"nombre", "Nombre", "txtProveedorNombre", 1, 0, 2},
                {"tipo", "Tipo Proveedor", "txtProveedorTipo", 2, 0, 2},
                {"direccion", "Dirección", "txtProveedorDireccion", 3, 0, 2},
                {"poblacion", "Población", "txtProveedorPoblacion", 4, 0},
                {"c_postal", "Código Postal", "txtProveedorPostal", 4, 1},
                {"provincia", "Provincia", "txtProveedorProvincia", 5, 0},
                {"telefono1", "1º Teléfono", "txtProveedorTelefono1", 6, 0},
                {"telefono2", "2º Teléfono", "txtProveedorTelefono2", 6, 1},
                {"fax", "Fax", "txtProveedorFax", 7, 0},
                {"email", "Email", "txtProveedorEmail", 8, 0, 1, RecordLink::Field::Kind::Email},
                {"web", "Web", "txtProveedorWeb", 8, 1, 1, RecordLink::Field::Kind::Web}};
    d.focusKeyAfterPicker = true;
    // Leaving the picker without a choice leaves the part without a supplier.
    d.pickerNoneUnlinks = true;
    supplier_ = new RecordLink(page, d);
    v->addWidget(supplier_);
    v->addStretch(1);
    // Following the link outside editing returns the cursor to the scan box; during editing the
    // focus is left alone, since the scan box is disabled then.
    connect(supplier_, &RecordLink::followed, this, [this] {
        if (!editing()) scan_->ready();
    });
    return {"Proveedor", page, supplier_->pickerButton()};
}

// Fills the row of a new part. The type and the short description get no default here, and
// `requireFields` refuses the save while either code is 0.
void FrmRepuestos::defaults(Row& r) {
    r["cod_fisico"] = "000000000000000";
    r["cod_col"] = 1;
    r["precioventa"] = "MAXIMO";
    // Model 1 is the generic one, the same that `asistenteModelos` falls back on when nothing is
    // picked.
    r["cod_mod"] = 1;
    // The company's VAT percent of the day the part is created: kept by the part afterwards.
    qint64 iva = 0;
    try {
        // If the company data cannot be read, the message is shown and the new part goes on with 0
        // percent VAT, so the failure does not prevent creating it.
        iva = SettingsViews::company(Store::current().libres()).value("iva").toLongLong();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    r["impuestos"] = iva;
    for (const char* zero :
         {"numgarantia", "actual", "minima", "maxima", "costo1", "costo2", "precioms", "precioos",
          "precioys", "pfinal", "e_impuestos", "existn", "cod_pro"})
        r[zero] = 0;
}

// Adds to the row what the form keeps in members. The typed costs and prices must already be in
// `r` when this is called, because `PartPrices::fromRow` calculates from them and nothing here
// sets them.
void FrmRepuestos::gather(Row& r) {
    r["cod_tip"] = type_;
    r["cod_cor"] = corta_;
    r["cod_col"] = colour_;
    r["cod_mod"] = model_;
    r["cod_pro"] = supplier_->code();
    // Derived again at this point because typing a price does not update `pfinal_`; just changing
    // the default kind does. Without it a price typed after choosing the kind would be missed.
    derivePfinal();
    PartPrices p = PartPrices::fromRow(r);
    const Row computed = p.computedFields();
    for (auto it = computed.begin(); it != computed.end(); ++it)
        r.insert(it.key(), it.value());
    // Written after the computed fields are merged in, so the default price held by the form is
    // the one that stays in the row.
    r["pfinal"] = pfinal_.toStored(2);
}

// Completes the display of a part. The base class goes first because `fillCorta` needs `type_` and
// `corta_` of the new part, and `recompute` comes last because it reads the boxes, the exemption
// mark and `impuestos_`. An empty row turns the codes and figures set here into 0.
void FrmRepuestos::loaded(const Row& r) {
    PagedForm::loaded(r);
    model_ = r.isEmpty() ? 0 : r.value("cod_mod").toLongLong();
    // The baseline for `writeRecord`: the stock typed is compared with this figure, and so is the
    // one in the database at the time of saving.
    actualLoaded_ = r.value("actual").toLongLong();
    pfinal_ = Decimal::fromStored(r.value("pfinal").toLongLong(), 2);
    fillCorta(r.value("descrip").toString());
    showModel();
    supplier_->setCode(r.value("cod_pro").toLongLong());
    recompute();
}

// Rebuilds the list for `type_` and selects `corta_` in it. It changes neither code, so a failed
// read or an item missing from the list does not lose what the part has stored.
void FrmRepuestos::fillCorta(const QString& storedText) {
    // The short descriptions of the part's type; a stored one that the list no longer holds
    // is shown all the same.
    cboCorta_->clear();
    if (type_ != 0) {
        try {
            for (const Row& c : CatalogueViews::vcortac(Store::current().db(), type_))
                cboCorta_->addItem(c.value("descrip").toString(), c.value("num").toLongLong());
        } catch (const StoreError& e) {
            Msg::info(this, e.message());
        }
    }
    // Code 0 selects nothing. If `corta_` is 7 and the list has 12 items without it, the stored
    // text is appended as item 12, counting from 0, and selected. With no stored text to show, the
    // box stays blank although `corta_` keeps its value.
    int i = corta_ == 0 ? -1 : cboCorta_->findData(corta_);
    if (i < 0 && corta_ != 0 && !storedText.isEmpty()) {
        cboCorta_->addItem(storedText, corta_);
        i = cboCorta_->count() - 1;
    }
    cboCorta_->setCurrentIndex(i);
}

// Shows the vehicle data of `model_`. When the read fails the row stays empty and the four boxes
// go blank, but `model_` keeps its code and is still what `gather` saves.
void FrmRepuestos::showModel() {
    Row m;
    try {
        m = PartViews::model(Store::current().db(), model_);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    txtMarca_->setText(m.value("marca").toString());
    txtModelo_->setText(m.value("modelo").toString());
    txtMotor_->setText(m.value("motor").toString());
    txtAnio_->setText(m.value("año").toString());
}

// Calculates from the boxes as they stand, not from the loaded record, so the amounts follow the
// typing. The results are for display: `gather` works them out again from the row when saving.
void FrmRepuestos::recompute() {
    PartPrices p;
    p.impuestos = impuestos_;
    p.exento = chkExento_->isChecked();
    p.costo1 = amountOf(txtCosto1_);
    p.costo2 = amountOf(txtCosto2_);
    p.precioms = amountOf(txtPrecioms_);
    p.precioos = amountOf(txtPrecioos_);
    p.precioys = amountOf(txtPrecioys_);
    const auto show = [](QLineEdit* e, const Decimal& d) { e->setText(fmt::money(d)); };
    show(txtCosto3_, p.costo3());
    show(txtTotal1_, p.costototal1());
    show(txtTotal2_, p.costototal2());
    show(txtPreciomc_, p.preciomc());
    show(txtPreciooc_, p.preciooc());
    show(txtPrecioyc_, p.precioyc());
}

// Sets just the three prices without VAT and the default kind, which is what the default price is
// chosen from. With prices 100, 90 and 80 and the kind OFERTA, the candidate is 90. The result is
// empty when `PartPrices` yields no price.
std::optional<Decimal> FrmRepuestos::pfinalOfBoxes() const {
    PartPrices p;
    p.precioms = amountOf(txtPrecioms_);
    p.precioos = amountOf(txtPrecioos_);
    p.precioys = amountOf(txtPrecioys_);
    p.precioventa = cboPrecioventa_->currentText();
    return p.pfinal();
}

// When no price results, the former `pfinal_` is kept instead of becoming 0, so a part whose
// default kind gives nothing retains its stored price.
void FrmRepuestos::derivePfinal() {
    if (const auto f = pfinalOfBoxes()) pfinal_ = f->rounded(2);
}

// The conditions are lambdas over the members and boxes, so they judge the values at the moment of
// the check and not those at registration. The type, short description and colour are tested by
// code, since the text shown in a combo may not match what would be stored.
void FrmRepuestos::requireFields() {
    Binder& b = fields();
    b.require("cod_fisico", "Introduzca el código físico del repuesto de inventario");
    b.require(
        cboTipo_, [this] { return type_ != 0; }, "Introduzca el tipo de repuesto del inventario");
    b.require(
        cboCorta_, [this] { return corta_ != 0; },
        "Introduzca la descripción corta del repuesto del inventario");
    b.require(
        cboColor_, [this] { return colour_ != 0; },
        "Introduzca el color del repuesto del inventario");
    b.require("venta", "Introduzca la descripción de venta del repuesto de inventario");
    // The default price as "Guardar" takes it again from the default kind: a price typed
    // after the kind was chosen counts.
    b.require(
        txtPrecioms_, [this] { return !pfinalOfBoxes().value_or(pfinal_).isZero(); },
        "Introduzca el precio de venta del repuesto de inventario");
    // A sold-out part that is already stored can still be saved (after a price change, say):
    // the stock is asked for on new parts only.
    b.require(
        txtActual_,
        [this] {
            // Any one of the three is enough: the part already exists, its stock is not managed,
            // or the figure is not 0. An empty box converts to 0, so a new managed part with
            // nothing typed is refused.
            return state() != State::NewRecord || chkExistn_->isChecked() ||
                   txtActual_->text().toInt() != 0;
        },
        "Introduzca las existencias actuales del repuesto de inventario");
}

// Stores the part inside the caller's transaction and returns its code. A new part is inserted
// whole, opening stock included; an existing one has its stock handled apart from its other
// fields. A `StoreError` thrown here is left to the caller.
qint64 FrmRepuestos::writeRecord(WriteTxn& txn, Row& r, qint64 code, bool wasNew) {
    QSqlDatabase db = txn.db();
    if (wasNew) {
        // The code comes first because both the row's key and its bar code are made from it.
        code = ProductCode::take(txn);
        r["cod_producto"] = code;
        r["cod_barras"] = ProductCode::barras(code);
        insertRow(db, "producto", r);
        return code;
    }
    r["cod_barras"] = ProductCode::barras(code);
    // The stock is moved by the sales and purchase screens of every workstation while the
    // part is on screen here. A figure the user typed is a count of what the store holds: it
    // is made only over the figure that was read, so that a sale stored meanwhile is never
    // overwritten, and then as every change of the stock is, by the stock ledger, which moves
    // the stock by what the count differs from the figure read.
    const qint64 counted = r.take("actual").toLongLong();
    // With 10 read and 8 typed, the difference is -2. `take` has also removed the figure from the
    // row, so the update below leaves the stored stock alone unless it is put back on purpose.
    const qint64 delta = counted - actualLoaded_;
    const bool managedAfter = r.value("existn").toInt() == 0;
    bool managedBefore = false;
    // If the user did not change the figure there is nothing to compare: the other fields are
    // saved even when a sale has altered the stock in the meantime, and that newer stock remains.
    if (delta != 0) {
        const Row now = PartViews::stock(db, code);
        if (!now.isEmpty()) {
            // With 10 read, 8 typed and 9 now stored, the save is refused with the explanatory
            // text, because the count was made against a figure that no longer holds.
            if (now.value("actual").toLongLong() != actualLoaded_)
                throw StoreError(stockChangedText);
            managedBefore = now.value("existn").toInt() == 0;
        }
        // The ledger moves the stock of stock-managed parts alone: the figure of a part that
        // is managed neither before the save nor after it is no stock, and is written as the
        // other fields are.
        if (!managedBefore && !managedAfter) r["actual"] = counted;
    }
    // While the part is stock-managed: before the change that takes it out of management,
    // after the one that brings it in.
    if (managedBefore) StockLedger::move(txn, code, delta);
    // The update changes `existn`, so its place between the two moves matters. Ticking the
    // no-management box on a part with 10 gives a difference of -10, moved above while the part is
    // still managed. Unticking it and typing 5 over 0 gives +5, moved below once the part is
    // managed.
    updateLiveRow(db, "producto", "cod_producto", code, r);
    if (!managedBefore && managedAfter) StockLedger::move(txn, code, delta);
    return code;
}

// The supplier link can be changed just while editing, and the scan box works just outside it, so
// a scan cannot replace the part being modified.
void FrmRepuestos::stateChanged(State s) {
    PagedForm::stateChanged(s);
    supplier_->setEditing(editing());
    scan_->setEnabled(!editing());
}

void FrmRepuestos::restFocus() {
    if (editing())
        MasterForm::restFocus();
    else
        scan_->ready();
}

// Takes the chosen type's code, or 0 for a negative index. Both codes are set before the list is
// rebuilt, because `fillCorta` reads them; there is no stored text to pass, as the old description
// belongs to another type.
void FrmRepuestos::chooseType(int index) {
    if (!editing()) return;
    type_ = index < 0 ? 0 : cboTipo_->itemData(index).toLongLong();
    // Another type empties the short description; the list offers that type's alone.
    corta_ = 0;
    fillCorta({});
}

void FrmRepuestos::chooseCorta(int index) {
    if (!editing()) return;
    corta_ = index < 0 ? 0 : cboCorta_->itemData(index).toLongLong();
}

// The focus moves to the type through a zero-delay timer, so it happens after the current focus
// event has been dealt with and not in the middle of it. The event itself is passed on to the base
// class.
bool FrmRepuestos::eventFilter(QObject* o, QEvent* e) {
    // No short description before a type.
    if (o == cboCorta_ && e->type() == QEvent::FocusIn && editing() && type_ == 0)
        QTimer::singleShot(0, cboTipo_, [this] { cboTipo_->setFocus(); });
    return MasterForm::eventFilter(o, e);
}

// Opens the model picker and keeps the answer in `model_`. Nothing is stored at this point: the
// code reaches the row in `gather`.
void FrmRepuestos::asistenteModelos() {
    if (!editing()) return;
    // Leaving the picker without a choice gives the part the generic model 1.
    const qint64 ml = Screens::call("frmmodelo", this, {Screens::Mode::Picker});
    model_ = ml == 0 ? 1 : ml;
    showModel();
}

// During editing the base class decides where the cursor goes on the new page.
void FrmRepuestos::pageChosen(int page) {
    // Outside editing the cursor waits for a scan on every page.
    if (editing())
        PagedForm::pageChosen(page);
    else
        scan_->ready();
}

void FrmRepuestos::pageShown(int page) {
    if (page == Precios) recompute();
}

// Shows at most one warning, the first that matches, and none for parts without stock management.
// With a minimum of 5, a stock of 3 gives the minimum text followed by 3, and a stock of 0 gives
// the sold-out text even though it is also below the minimum. The minimum is tested before the
// maximum, so a figure that meets both reports the minimum.
void FrmRepuestos::stockWarning(const Row& r, bool scan) {
    if (r.value("existn").toInt() != 0) return;
    const qint64 actual = r.value("actual").toLongLong();
    const qint64 minima = r.value("minima").toLongLong();
    const qint64 maxima = r.value("maxima").toLongLong();
    if (actual <= minima && actual > 0) {
        Msg::warn(this, (scan ? scanMinimaText : minimaText) + QString::number(actual), 2500);
    } else if (actual == 0) {
        Msg::warn(this, scan ? scanAgotadaText : agotadaText, 2500);
    } else if (scan) {
        if (actual >= maxima) Msg::warn(this, scanMaximaText, 2500);
    } else if (maxima != 0 && actual >= maxima) {
        // Reached by a click on a row, not by a scan. A maximum of 0 counts as no maximum here;
        // with a maximum of 20, a stock of 20 already clears the flag that the constructor set for
        // the pick.
        G().setFlag("MAXSTOK", false);
        Msg::warn(this, maximaText, 2500);
    }
}

// Consult mode gives no stock warnings, and an empty row has no figures to judge.
void FrmRepuestos::rowClicked(const Row& r) {
    if (mode() == Mode::Consult || r.isEmpty()) return;
    stockWarning(r, false);
}

// Loads the part with the scanned code and shows it, or returns to Idle with a notice when there
// is none. The query replaces the current record, so a scan is ignored during editing. The scan
// box is made ready last, after any message, so the next code can be read straight away.
void FrmRepuestos::scanned(qint64 code) {
    if (editing()) return;
    query(Query::One, code);
    if (record().isEmpty()) {
        setState(State::Idle);
        Msg::info(this, notFoundText, 3000);
    } else {
        setState(State::RecordShown);
        // A scan in picker mode shows the part alone: a click on its row returns it.
        if (mode() != Mode::Picker) stockWarning(record(), true);
    }
    scan_->ready();
}

// After a save the form returns to the first page and waits for a scan. A saved part can be the
// one picked, so in picker mode the maximum is checked here too, silently: 20 in stock with a
// maximum of 20 clears the flag, while an unmanaged part or a maximum of 0 leaves it as it was.
void FrmRepuestos::saved(qint64, bool) {
    pages()->setCurrentIndex(General);
    scan_->ready();
    if (mode() != Mode::Picker) return;
    const Row& r = record();
    if (r.value("existn").toInt() == 0 && r.value("maxima").toLongLong() != 0 &&
        r.value("actual").toLongLong() >= r.value("maxima").toLongLong())
        G().setFlag("MAXSTOK", false);
}

} // namespace velmor
