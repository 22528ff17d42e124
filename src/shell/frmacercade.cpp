/*
 * Builds the screen that names the maker, the user and the version. Its constructor does nearly
 * all the work: the installation record supplies the maker's contact details, while the global
 * values supply the user, the version, the folder and the legal text, all read once when the
 * screen is built. The bottom buttons and the two links act through handlers connected at the end.
 * Showing the screen again only moves the focus.
 */
#include "shell/frmacercade.h"

#include "core/globals.h"
#include "core/installation.h"
#include "shell/atajos.h"
#include "shell/screenlook.h"
#include "ui/platform.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {
// Trims the text, so a value holding only spaces shows as an empty box. Qt::NoFocus keeps Tab and
// clicks from stopping on a box that cannot be edited. The parent owns the box, so callers need
// not delete it.
QLineEdit* readOnlyBox(QWidget* parent, const QString& objectName, const QString& text) {
    auto* box = new QLineEdit(text.trimmed(), parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
} // namespace

FrmAcercade::FrmAcercade(QWidget* parent) : Screen(parent, "frmacercade", "ACERCA DE") {
    const Installation inst = Installation::current();
    const auto [lay, top] = backdropColumn(this, "fondos/acerca_de.png", {24, 104, 24, 8});
    // The label is rich text, so both values are escaped first: a maker called "A & B" or one
    // containing "<" would otherwise be read as markup. The two-argument arg() fills both places
    // in one pass, so a "%2" inside the name stays as it is.
    auto* maker =
        new QLabel(QStringLiteral("<b>%1</b><br><i>%2</i>")
                       .arg(inst.makerName.toHtmlEscaped(), inst.makerSlogan.toHtmlEscaped()),
                   this);
    maker->setObjectName("lblFabricante");
    maker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(maker, 1);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(3);
    form->addRow("Usuario:", readOnlyBox(this, "txtUsuario", G().text("nombrex")));
    form->addRow("Versión:", readOnlyBox(this, "txtVersion", G().text("m.versionp")));
    form->addRow(
        "Directorio predeterminado:",
        readOnlyBox(this, "txtDirectorio", QDir::toNativeSeparators(G().text("ubicacion"))));
    lay->addLayout(form);

    auto* notice = new QPlainTextEdit(G().text("m.contrato").trimmed(), this);
    notice->setObjectName("txtContrato");
    notice->setReadOnly(true);
    notice->setFixedHeight(62);
    lay->addWidget(notice);

    auto* phones = new QLabel(
        QStringLiteral("Teléfono: %1     Fax: %2").arg(inst.supportPhone, inst.supportFax), this);
    phones->setObjectName("lblTelefono");
    auto* mail = linkLine(this, "lblCorreo", "Correo: " + inst.supportEmail);
    mail->setToolTip(inst.supportEmail);
    auto* rights = new QLabel(inst.rightsNotice, this);
    rights->setObjectName("lblDerechos");
    auto* web = linkLine(this, "lblWeb", inst.makerWeb);
    web->setToolTip(inst.makerWeb);
    auto* contact1 = new QHBoxLayout;
    contact1->addWidget(phones);
    contact1->addStretch();
    contact1->addWidget(mail);
    auto* contact2 = new QHBoxLayout;
    contact2->addWidget(rights);
    contact2->addStretch();
    contact2->addWidget(web);
    lay->addLayout(contact1);
    lay->addLayout(contact2);

    auto* buttons = new QHBoxLayout;
    auto* conceptos =
        pictureButton(this, "cmdConceptos", "Conceptos", "iconos/conceptos.png", 32, "CONCEPTOS");
    cmdSalir_ = pictureButton(this, "cmdSalir", "Salir", "iconos/salir.png", 32, "SALIR");
    buttons->addStretch();
    buttons->addWidget(conceptos);
    buttons->addSpacing(40);
    buttons->addWidget(cmdSalir_);
    buttons->addStretch();
    lay->addLayout(buttons);

    // The lambdas keep their own copy of inst, because the local one is gone when the constructor
    // returns and the clicks come later.
    connect(mail, &QToolButton::clicked, this, [this, inst] { openMail(this, inst.supportEmail); });
    connect(web, &QToolButton::clicked, this, [this, inst] { openWeb(this, inst.makerWeb); });
    // The path is put together at the click, so it follows the value that "ubicacion" has then.
    // With an empty value QDir stands for the current folder, and the document is looked for
    // there.
    connect(conceptos, &QToolButton::clicked, this, [this] {
        // The data-protection notice of the install folder.
        openDocumentOrSay(
            this,
            QDir::cleanPath(QDir(G().text("ubicacion").trimmed()).filePath("ayuda/lopd.pdf")));
    });
    connect(cmdSalir_, &QToolButton::clicked, this, &QDialog::accept);
    // In a Qt style sheet the "::" of a namespace is written "--". Naming the class keeps the
    // border on the screen itself; without the selector the child widgets would get it too.
    setStyleSheet("velmor--FrmAcercade { border: 2px solid #1f3a5f; }");
}

void FrmAcercade::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    // Runs after the base handler, so this choice of focus is the later one, and it is repeated at
    // each showing.
    cmdSalir_->setFocus();
}

} // namespace velmor
