/*
 * Builds the screen that shows and edits the workshop's own record on two tab pages. Columns with
 * a box of their own travel through the binder, while the logo path and the bank code live in
 * logo_ and codban_. showRecord() fills those two from the row, chooseLogo() and chooseBank()
 * change them while editing, and gather() puts them into the row to be saved. The build methods
 * must run first in the constructor, because the connections made after them use widgets they
 * create.
 */
#include "shell/frmtaller.h"

#include "core/settingsviews.h"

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

// Counted in characters of the whole path, folder included; a path of exactly 240 is still
// accepted by chooseLogo(), which also quotes this number in its message.
constexpr int logoMaxLength = 240;
// One and a half pixels per millimetre: 192 x 1.5 = 288 and 95 x 1.5 = 142.5, cut to 142.
const QSize logoFrame(288, 142); // the proportions of the 192 mm x 95 mm letterhead logo

const QString conflictText = QStringLiteral(
    "Los datos de la empresa se han modificado en otro puesto de trabajo mientras usted los "
    "editaba, y sus cambios no se han guardado. Sus datos siguen en pantalla; pulse "
    "«Cancelar» para ver los datos actuales y vuelva a introducir sus cambios.");

// The logo of the first configuration: LOGOTIPO.BMP in the data folder's Logo, made from the
// sample logo shipped with the pictures when the folder has none yet, so that the preset path
// shows a picture and the letterheads have one until the workshop chooses its own.
QString presetLogo() {
    // The path is returned whether or not a picture stands there; without one, showLogo() writes a
    // text in the frame instead.
    const QString path = Store::current().path("Logo/LOGOTIPO.BMP");
    // A file already there is left alone, so a logo the workshop has put under this name is not
    // replaced by the sample.
    if (!QFileInfo::exists(path)) {
        const QImage sample(picturePath("muestras/LOGOTIPO.png"));
        if (!sample.isNull()) sample.save(path, "BMP");
    }
    return QDir::toNativeSeparators(path);
}

SettingsForm::Definition definition() {
    return {.table = QStringLiteral("empresa"), .conflictText = conflictText};
}

} // namespace

FrmTaller::FrmTaller(QWidget* parent, bool firstRun)
    : SettingsForm(parent, "frmtaller", "DATOS DE EMPRESA", definition(), firstRun) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "DATOS DE EMPRESA"));

    pagina_ = new QTabWidget(this);
    pagina_->setObjectName("pagina");
    pagina_->addTab(buildGeneral(), "Datos Generales");
    pagina_->addTab(buildBank(), "Datos Bancarios");
    outer->addWidget(pagina_, 1);

    connect(cmdBanco_, &QToolButton::clicked, this, guarded(this, [this] { chooseBank(); }));
    // Connected once both tabs are in, since adding the first tab already emits currentChanged, at
    // a time when txtCuenta_ does not exist yet.
    connect(pagina_, &QTabWidget::currentChanged, this, [this](int page) {
        if (!editing()) return;
        (page == 0 ? txtNombre_ : txtCuenta_)->setFocus();
    });
    binder.require("nomtien", "Introduzca el nombre de la empresa");
    binder.require("cif", "Introduzca el C.I.F. de la empresa");
    binder.require("telefono1", "Introduzca el 1º teléfono de la empresa");

    finish(outer);
    if (firstRun) {
        // Set after finish(), so that a record shown in there cannot overwrite the preset. It
        // stays in the edit buffer until a save takes it through gather().
        logo_ = presetLogo();
        showLogo();
    }
}

FrmTaller::~FrmTaller() = default;

QWidget* FrmTaller::buildGeneral() {
    auto* page = new QWidget;
    page->setObjectName("pageGenerales");
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales de Empresa"));
    auto* h = new QHBoxLayout;
    auto* g = new QGridLayout;
    txtNombre_ = addBox(page, g, 0, 0, "Nombre", "txtNombre", 25, true, 2);
    binder.bind("nomtien", txtNombre_);
    binder.bind("cif", addBox(page, g, 1, 0, "C.I.F", "txtCif", 10));
    cboEjercicio_ = addCombo(page, g, 1, 1, "Ejercicio", "cboEjercicio");
    // The years of periodo; a stored year the list lacks is added to it when shown.
    binder.bind("ejercicio", cboEjercicio_,
                {[this](QWidget*) -> QVariant {
                     // With no year selected, the loaded record's own value is handed back, so
                     // saving does not change a year the combo could not show.
                     return cboEjercicio_->currentIndex() >= 0
                                ? cboEjercicio_->currentData().toLongLong()
                                : record().value("ejercicio").toLongLong();
                 },
                 [this](QWidget*, const QVariant& v) {
                     const qint64 year = v.toLongLong();
                     int i = cboEjercicio_->findData(year);
                     // A stored 2019 missing from the list is appended and selected. A year of 0
                     // is not added: i stays -1 and the combo shows no selection.
                     if (i < 0 && year > 0) {
                         cboEjercicio_->addItem(QString::number(year), year);
                         i = cboEjercicio_->count() - 1;
                     }
                     cboEjercicio_->setCurrentIndex(i);
                 }});
    const AddressBlock address(page, g, 2, {.townLength = 30});
    // The column is spelled "direcion" here and in gather(); both must name the same one, or the
    // address would be saved without its upper case.
    address.bindTo(binder, {.direccion = QStringLiteral("direcion")});
    // At most two digits, then optionally a comma or point and up to two decimals: "21", "5,5" and
    // "21.00" can be typed, "100" cannot. The longest text has five characters.
    auto* iva = addBox(page, g, 4, 1, "I.V.A.", "txtIva", 5, false);
    iva->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}([.,][0-9]{0,2})?")), iva));
    binder.bind("iva", iva, Binder::decimal(2));
    const struct {
        int row, col;
        const char *label, *name, *column;
    } phones[] = {{5, 0, "1º Telefono", "txtTelefono1", "telefono1"},
                  {5, 1, "2º Telefono", "txtTelefono2", "telefono2"},
                  {6, 0, "Fax", "txtFax", "fax"}};
    for (const auto& p : phones) {
        auto* box = addBox(page, g, p.row, p.col, p.label, p.name, 9);
        digitsOnly(box, 9);
        binder.bind(p.column, box);
    }
    binder.bind("email", addBox(page, g, 7, 0, "Email", "txtEmail", 30, false, 2));
    binder.bind("web", addBox(page, g, 8, 0, "Web", "txtWeb", 40, false, 2));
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
    // A QLabel has no clicked signal, so the clicks on the picture are caught in eventFilter().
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

    // The list must be filled before a record is shown: the combo's setter adds a year it does not
    // find, and filling later would list that year twice. If the read fails, the message appears
    // and the screen still opens, with the stored year as the one entry.
    try {
        for (const Row& r : SettingsViews::years(Store::current().libres()))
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
    binder.bind("cuenta", txtCuenta_);
    binder.bind("bic", addBox(page, g, 1, 0, "BIC", "txtBic", 11));
    binder.editOnly(cmdBanco_);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch(1);
    return page;
}

// The base class fills the bound boxes; the two values kept outside the binder follow. A null logo
// becomes an empty path and a null bank code becomes 0.
void FrmTaller::showRecord(const Row& r) {
    SettingsForm::showRecord(r);
    logo_ = r.value("logo").toString();
    codban_ = r.value("codban").toLongLong();
    showLogo();
    banco_->showBank(codban_);
}

// The listed columns are saved in upper case whatever way they were typed; "email" and "web" are
// left out of the list and keep their case.
Row FrmTaller::gather() const {
    Row r = SettingsForm::gather();
    for (const char* c : {"nomtien", "cif", "direcion", "poblacion", "cuenta", "bic"})
        r[c] = r.value(c).toString().toUpper();
    r["logo"] = logo_.trimmed();
    r["codban"] = codban_;
    return r;
}

void FrmTaller::editingChanged(bool on) {
    imgLogo_->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The focus is set explicitly because setCurrentIndex() emits nothing when page 0 is already in
// front, and the currentChanged handler would then not run.
void FrmTaller::startEditing() {
    pagina_->setCurrentIndex(0);
    txtNombre_->setFocus();
}

void FrmTaller::backToViewing() {
    pagina_->setCurrentIndex(0);
    pagina_->setFocus();
}

// Copies the year just saved into the global EJER, so that its readers get the new year without
// reading the record again.
void FrmTaller::saved() { G().setNum("EJER", record().value("ejercicio").toLongLong()); }

void FrmTaller::showLogo() {
    const QPixmap pic(logo_.trimmed());
    // An empty path and a path that gives no readable picture both end in a text, but in different
    // ones, so the user can tell a missing choice from a missing file.
    if (logo_.trimmed().isEmpty() || pic.isNull()) {
        imgLogo_->setPixmap(QPixmap());
        imgLogo_->setText(logo_.trimmed().isEmpty()
                              ? QStringLiteral("Sin logotipo")
                              : QStringLiteral("No se encuentra el logotipo"));
        return;
    }
    // The 4 pixels keep the picture inside the border: the room is 284 x 138, so a 1000 x 500
    // picture becomes 276 x 138. Smaller pictures are enlarged in the same way.
    imgLogo_->setPixmap(
        pic.scaled(logoFrame - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Both are drawn from the edit buffer and not from record(), so a logo or bank chosen but not yet
// saved survives hiding and showing the screen.
void FrmTaller::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    // The logo and the bank panel follow the files and the banks as they are now.
    showLogo();
    banco_->showBank(codban_);
}

bool FrmTaller::eventFilter(QObject* watched, QEvent* e) {
    if (watched == imgLogo_ && e->type() == QEvent::MouseButtonRelease && editing()) {
        chooseLogo();
        return true;
    }
    return Screen::eventFilter(watched, e);
}

void FrmTaller::chooseLogo() {
    if (!editing()) return;
    // The chooser opens in the folder of the present logo, or in the data folder's Logo when there
    // is none.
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
    // The conversion swaps separators one for one, so the length checked above still holds for the
    // stored path.
    logo_ = QDir::toNativeSeparators(chosen);
    showLogo();
}

void FrmTaller::chooseBank() {
    if (!editing()) return;
    // The picker's answer is stored as it comes: "Volver" (0) leaves the workshop without bank.
    codban_ = banco_->choose();
    pagina_->setCurrentIndex(1);
    txtCuenta_->setFocus();
}

} // namespace velmor
