#include "shell/frmtaller.h"

#include "ui/buttonbars.h"

#include "core/decimal.h"
#include "core/globals.h"
#include "ui/addressblock.h"
#include "ui/bankpanel.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/platform.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr int logoMaxLength = 240;
const QSize logoFrame(288, 142); // the proportions of the 192 mm x 95 mm letterhead logo

// Line boxes are made read-only rather than disabled outside editing, so they stay legible.
void setBoxEditable(QLineEdit* e, bool on) {
    e->setReadOnly(!on);
    e->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// The VAT percentage as the box shows it ("21,00") and back (a point is taken for a comma).
QString ivaText(const QVariant& stored) {
    return Decimal::fromStored(stored.toLongLong(), 2).toString(2, false);
}
qint64 ivaStored(const QString& text) {
    QString t = text.trimmed();
    t.replace(u'.', u',');
    if (t.isEmpty()) return 0;
    const auto d = Decimal::parse(t);
    return d ? d->toStored(2) : 0;
}

const QString conflictText = QStringLiteral(
    "Los datos de la empresa se han modificado en otro puesto de trabajo mientras usted los "
    "editaba, y sus cambios no se han guardado. Sus datos siguen en pantalla; pulse "
    "«Cancelar» para ver los datos actuales y vuelva a introducir sus cambios.");

// The logo of the first configuration: LOGOTIPO.BMP in the data folder's Logo, made from the
// sample logo shipped with the pictures when the folder has none yet, so that the preset path
// shows a picture and the letterheads have one until the workshop chooses its own.
QString presetLogo() {
    const QString path = Store::current().path("Logo/LOGOTIPO.BMP");
    if (!QFileInfo::exists(path)) {
        const QImage sample(picturePath("muestras/LOGOTIPO.png"));
        if (!sample.isNull()) sample.save(path, "BMP");
    }
    return QDir::toNativeSeparators(path);
}

} // namespace

FrmTaller::FrmTaller(QWidget* parent, bool firstRun)
    : Screen(parent, "frmtaller", "DATOS DE EMPRESA"), firstRun_(firstRun) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "DATOS DE EMPRESA"));

    pagina_ = new QTabWidget(this);
    pagina_->setObjectName("pagina");
    pagina_->addTab(buildGeneral(), "Datos Generales");
    pagina_->addTab(buildBank(), "Datos Bancarios");
    outer->addWidget(pagina_, 1);

    bar_ = SettingsBar::add(this, outer);
    cmdModificar_ = bar_.modificar;
    cmdAceptar_ = bar_.guardar;
    cmdCancelar_ = bar_.cancelar;
    cmdSalir_ = bar_.volver;
    connect(cmdBanco_, &QToolButton::clicked, this, guarded(this, [this] { chooseBank(); }));
    connect(pagina_, &QTabWidget::currentChanged, this, [this](int page) {
        if (!editing_) return;
        (page == 0 ? txtNombre_ : txtCuenta_)->setFocus();
    });

    load();
    setEditing(false);
    if (firstRun_) {
        modificar();
        logo_ = presetLogo();
        showLogo();
    }
}

FrmTaller::~FrmTaller() = default;

void FrmTaller::open(QWidget* parent) {
    FrmTaller f(parent, !G().flag("CONFIGU"));
    f.exec();
}

void FrmTaller::runFirstRun(QWidget* parent) {
    FrmTaller f(parent, true);
    f.exec();
}

QWidget* FrmTaller::buildGeneral() {
    auto* page = new QWidget;
    page->setObjectName("pageGenerales");
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales de Empresa"));
    auto* h = new QHBoxLayout;
    auto* g = new QGridLayout;
    txtNombre_ = addBox(page, g, 0, 0, "Nombre", "txtNombre", 25, true, 2);
    txtCif_ = addBox(page, g, 1, 0, "C.I.F", "txtCif", 10);
    auto* lblEjercicio = new QLabel("Ejercicio", page);
    cboEjercicio_ = new QComboBox(page);
    cboEjercicio_->setObjectName("cboEjercicio");
    lblEjercicio->setBuddy(cboEjercicio_);
    g->addWidget(lblEjercicio, 1, 2, Qt::AlignRight);
    g->addWidget(cboEjercicio_, 1, 3);
    const AddressBlock address(page, g, 2, {.townLength = 30});
    txtDireccion_ = address.direccion;
    txtPoblacion_ = address.poblacion;
    txtPostal_ = address.postal;
    txtProvincia_ = address.provincia;
    txtIva_ = addBox(page, g, 4, 1, "I.V.A.", "txtIva", 5, false);
    txtIva_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}([.,][0-9]{0,2})?")), txtIva_));
    txtTelefono1_ = addBox(page, g, 5, 0, "1º Telefono", "txtTelefono1", 9);
    digitsOnly(txtTelefono1_, 9);
    txtTelefono2_ = addBox(page, g, 5, 1, "2º Telefono", "txtTelefono2", 9);
    digitsOnly(txtTelefono2_, 9);
    txtFax_ = addBox(page, g, 6, 0, "Fax", "txtFax", 9);
    digitsOnly(txtFax_, 9);
    txtEmail_ = addBox(page, g, 7, 0, "Email", "txtEmail", 30, false, 2);
    txtWeb_ = addBox(page, g, 8, 0, "Web", "txtWeb", 40, false, 2);
    for (int c : {1, 3})
        g->setColumnStretch(c, 1);
    h->addLayout(g, 1);

    auto* logoBox = new QVBoxLayout;
    imgLogo_ = new QLabel(page);
    imgLogo_->setObjectName("imgLogo");
    imgLogo_->setToolTip("Logo");
    imgLogo_->setFixedSize(logoFrame);
    imgLogo_->setAlignment(Qt::AlignCenter);
    imgLogo_->setStyleSheet("QLabel { background: white; border: 1px solid #9fb3c8; }");
    imgLogo_->installEventFilter(this);
    auto* medida = new QLabel("95mm x 192mm", page);
    medida->setObjectName("lblMedida");
    medida->setAlignment(Qt::AlignCenter);
    logoBox->addWidget(imgLogo_);
    logoBox->addWidget(medida);
    logoBox->addStretch(1);
    h->addSpacing(12);
    h->addLayout(logoBox);
    v->addLayout(h);
    v->addStretch(1);

    // The years of periodo; the stored year is added by showRecord when the list lacks it.
    try {
        for (const Row& r :
             rows(Store::current().libres(), "SELECT ejercicio FROM periodo ORDER BY ejercicio"))
            cboEjercicio_->addItem(r.value("ejercicio").toString(),
                                   r.value("ejercicio").toLongLong());
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }

    return page;
}

QWidget* FrmTaller::buildBank() {
    auto* page = new QWidget;
    page->setObjectName("pageBancarios");
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Bancarios de Empresa"));
    banco_ = new BankPanel(page);
    v->addWidget(banco_);
    auto* pick = new QHBoxLayout;
    cmdBanco_ = pictureButton(page, "cmdBanco", "Asistente de Bancos", "iconos/asistente.png", 32);
    pick->addWidget(cmdBanco_);
    pick->addWidget(new QLabel("Asistente de Bancos", page));
    pick->addStretch(1);
    v->addLayout(pick);
    auto* g = new QGridLayout;
    txtCuenta_ = addBox(page, g, 0, 0, "IBAN", "txtCuenta", 24);
    txtBic_ = addBox(page, g, 1, 0, "BIC", "txtBic", 11);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch(1);
    return page;
}

void FrmTaller::load() {
    try {
        read_ = first(Store::current().libres(), "SELECT * FROM empresa WHERE id = 1");
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        read_.clear();
    }
    showRecord(read_);
}

void FrmTaller::showRecord(const Row& r) {
    const QList<QPair<QLineEdit*, const char*>> boxes = {
        {txtNombre_, "nomtien"},      {txtCif_, "cif"},
        {txtDireccion_, "direcion"},  {txtPoblacion_, "poblacion"},
        {txtPostal_, "c_postal"},     {txtTelefono1_, "telefono1"},
        {txtTelefono2_, "telefono2"}, {txtFax_, "fax"},
        {txtEmail_, "email"},         {txtWeb_, "web"},
        {txtCuenta_, "cuenta"},       {txtBic_, "bic"}};
    for (const auto& [box, column] : boxes) {
        box->setText(r.value(column).toString());
        box->setCursorPosition(0);
    }
    // The province as stored (the postal code above filled it from the table).
    txtProvincia_->setText(r.value("provincia").toString());
    txtIva_->setText(ivaText(r.value("iva")));
    const qint64 year = r.value("ejercicio").toLongLong();
    int i = cboEjercicio_->findData(year);
    if (i < 0 && year > 0) {
        cboEjercicio_->addItem(QString::number(year), year);
        i = cboEjercicio_->count() - 1;
    }
    cboEjercicio_->setCurrentIndex(i);
    logo_ = r.value("logo").toString();
    codban_ = r.value("codban").toLongLong();
    showLogo();
    banco_->showBank(codban_);
}

Row FrmTaller::gather() const {
    Row r;
    r["nomtien"] = txtNombre_->text().trimmed().toUpper();
    r["cif"] = txtCif_->text().trimmed().toUpper();
    r["direcion"] = txtDireccion_->text().trimmed().toUpper();
    r["poblacion"] = txtPoblacion_->text().trimmed().toUpper();
    r["c_postal"] = txtPostal_->text().trimmed();
    r["provincia"] = txtProvincia_->text().trimmed();
    r["telefono1"] = txtTelefono1_->text().trimmed();
    r["telefono2"] = txtTelefono2_->text().trimmed();
    r["fax"] = txtFax_->text().trimmed();
    r["email"] = txtEmail_->text().trimmed();
    r["web"] = txtWeb_->text().trimmed();
    r["ejercicio"] = cboEjercicio_->currentIndex() >= 0 ? cboEjercicio_->currentData().toLongLong()
                                                        : read_.value("ejercicio").toLongLong();
    r["iva"] = ivaStored(txtIva_->text());
    r["logo"] = logo_.trimmed();
    r["codban"] = codban_;
    r["cuenta"] = txtCuenta_->text().trimmed().toUpper();
    r["bic"] = txtBic_->text().trimmed().toUpper();
    return r;
}

void FrmTaller::setEditing(bool on) {
    editing_ = on;
    for (QLineEdit* e :
         {txtNombre_, txtCif_, txtDireccion_, txtPoblacion_, txtPostal_, txtTelefono1_,
          txtTelefono2_, txtFax_, txtEmail_, txtWeb_, txtIva_, txtCuenta_, txtBic_})
        setBoxEditable(e, on);
    setBoxEditable(txtProvincia_, false); // never typed
    cboEjercicio_->setEnabled(on);
    cmdBanco_->setEnabled(on);
    imgLogo_->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    bar_.setEditing(on);
}

void FrmTaller::showLogo() {
    const QPixmap pic(logo_.trimmed());
    if (logo_.trimmed().isEmpty() || pic.isNull()) {
        imgLogo_->setPixmap(QPixmap());
        imgLogo_->setText(logo_.trimmed().isEmpty()
                              ? QStringLiteral("Sin logotipo")
                              : QStringLiteral("No se encuentra el logotipo"));
        return;
    }
    imgLogo_->setPixmap(
        pic.scaled(logoFrame - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FrmTaller::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    // The logo and the bank panel follow the files and the banks as they are now.
    showLogo();
    banco_->showBank(codban_);
}

bool FrmTaller::eventFilter(QObject* watched, QEvent* e) {
    if (watched == imgLogo_ && e->type() == QEvent::MouseButtonRelease && editing_) {
        chooseLogo();
        return true;
    }
    return Screen::eventFilter(watched, e);
}

void FrmTaller::modificar() {
    if (editing_) return;
    setEditing(true);
    pagina_->setCurrentIndex(0);
    txtNombre_->setFocus();
}

void FrmTaller::chooseLogo() {
    if (!editing_) return;
    const QString start =
        logo_.trimmed().isEmpty() ? Store::current().path("Logo") : QFileInfo(logo_).absolutePath();
    const QString chosen =
        Platform::current()
            .chooseFile(this, "Logo", start, "Imágenes (*.bmp *.png *.jpg *.jpeg *.gif)")
            .trimmed();
    if (chosen.isEmpty()) return; // cancelled: the former logo stays
    if (chosen.size() > logoMaxLength) {
        Msg::info(this,
                  QStringLiteral("La ruta del logotipo es demasiado larga (más de %1 "
                                 "caracteres). Elija un archivo de una carpeta más corta.")
                      .arg(logoMaxLength),
                  3000);
        return;
    }
    logo_ = QDir::toNativeSeparators(chosen);
    showLogo();
}

void FrmTaller::chooseBank() {
    if (!editing_) return;
    // The picker's answer is stored as it comes: "Volver" (0) leaves the workshop without bank.
    codban_ = banco_->choose();
    pagina_->setCurrentIndex(1);
    txtCuenta_->setFocus();
}

bool FrmTaller::validar() {
    const QList<QPair<QLineEdit*, QString>> required = {
        {txtNombre_, "Introduzca el nombre de la empresa"},
        {txtCif_, "Introduzca el C.I.F. de la empresa"},
        {txtTelefono1_, "Introduzca el 1º teléfono de la empresa"}};
    for (const auto& [box, message] : required) {
        if (box->text().trimmed().isEmpty()) {
            Msg::info(this, message, 3000);
            pagina_->setCurrentIndex(0);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void FrmTaller::guardar() {
    if (!editing_ || !validar()) return;
    const Row r = gather();
    QSqlDatabase libres = Store::current().libres();
    bool changedElsewhere = false;
    try {
        WriteTxn txn(libres);
        // Not forced: the record must still be the one this screen read.
        const Row now = first(libres, "SELECT * FROM empresa WHERE id = 1");
        if (!sameRow(now, read_)) {
            changedElsewhere = true;
        } else {
            if (now.isEmpty()) {
                Row withKey = r;
                withKey["id"] = 1;
                insertRow(libres, "empresa", withKey);
            } else {
                updateRow(libres, "empresa", "id", 1, r);
            }
            txn.commit();
        }
    } catch (const StoreError& e) {
        // Nothing was saved; the typed values stay on screen for another try.
        Msg::info(this, e.message());
        return;
    }
    if (changedElsewhere) {
        Msg::info(this, conflictText);
        return;
    }
    load();
    setEditing(false);
    G().setNum("EJER", read_.value("ejercicio").toLongLong());
    pagina_->setCurrentIndex(0);
    pagina_->setFocus();
    if (firstRun_) accept();
}

void FrmTaller::cancelar() {
    if (!editing_) return;
    load(); // the record as it stands now, also after a refused save
    setEditing(false);
    pagina_->setCurrentIndex(0);
}

void FrmTaller::volver() {
    if (editing_) return;
    accept();
}

void FrmTaller::reject() {
    if (cmdSalir_->isEnabled()) volver();
}

} // namespace velmor
