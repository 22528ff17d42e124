#include "shell/frmacercade.h"

#include "core/globals.h"
#include "core/installation.h"
#include "shell/atajos.h"
#include "ui/platform.h"

#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

QToolButton* linkLine(QWidget* parent, const QString& objectName, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(text);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet("QToolButton { color: #1a4fa0; text-decoration: underline; border: none; }");
    return b;
}

namespace {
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
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 14, 18, 14);

    auto* title = new QLabel(heading(), this);
    title->setObjectName("lblTitulo");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 16pt; font-weight: bold; color: #1f3a5f;");
    grid->addWidget(title, 0, 0, 1, 2);

    auto* picture = new QLabel(this);
    picture->setObjectName("imgFondo");
    const QPixmap px(picturePath("fondos/acercade.png"));
    picture->setPixmap(px);
    picture->setVisible(!px.isNull());
    grid->addWidget(picture, 1, 0, 3, 1, Qt::AlignTop);

    auto* maker =
        new QLabel(QStringLiteral("<b>%1</b><br><i>%2</i>")
                       .arg(inst.makerName.toHtmlEscaped(), inst.makerSlogan.toHtmlEscaped()),
                   this);
    maker->setObjectName("lblFabricante");
    maker->setAlignment(Qt::AlignCenter);
    grid->addWidget(maker, 1, 1);

    auto* form = new QFormLayout;
    form->addRow("Usuario:", readOnlyBox(this, "txtUsuario", G().text("nombrex")));
    form->addRow("Versión:", readOnlyBox(this, "txtVersion", G().text("m.versionp")));
    form->addRow(
        "Directorio predeterminado:",
        readOnlyBox(this, "txtDirectorio", QDir::toNativeSeparators(G().text("ubicacion"))));
    grid->addLayout(form, 2, 1);

    auto* notice = new QPlainTextEdit(G().text("m.contrato").trimmed(), this);
    notice->setObjectName("txtContrato");
    notice->setReadOnly(true);
    notice->setFixedHeight(90);
    grid->addWidget(notice, 3, 1);

    auto* contact = new QVBoxLayout;
    auto* phones = new QLabel(
        QStringLiteral("Teléfono: %1    Fax: %2").arg(inst.supportPhone, inst.supportFax), this);
    phones->setObjectName("lblTelefono");
    contact->addWidget(phones, 0, Qt::AlignHCenter);
    auto* mail = linkLine(this, "lblCorreo", "Correo: " + inst.supportEmail);
    mail->setToolTip(inst.supportEmail);
    contact->addWidget(mail, 0, Qt::AlignHCenter);
    auto* rights = new QLabel(inst.rightsNotice, this);
    rights->setObjectName("lblDerechos");
    contact->addWidget(rights, 0, Qt::AlignHCenter);
    auto* web = linkLine(this, "lblWeb", inst.makerWeb);
    web->setToolTip(inst.makerWeb);
    contact->addWidget(web, 0, Qt::AlignHCenter);
    grid->addLayout(contact, 4, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* conceptos =
        pictureButton(this, "cmdConceptos", "Conceptos", "iconos/conceptos.png", 40, "CONCEPTOS");
    cmdSalir_ = pictureButton(this, "cmdSalir", "Salir", "iconos/salir.png", 40, "SALIR");
    buttons->addStretch();
    buttons->addWidget(conceptos);
    buttons->addSpacing(30);
    buttons->addWidget(cmdSalir_);
    buttons->addStretch();
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(mail, &QToolButton::clicked, this, [inst] { openMail(inst.supportEmail); });
    connect(web, &QToolButton::clicked, this, [inst] { openWeb(inst.makerWeb); });
    connect(conceptos, &QToolButton::clicked, this, [] {
        // The data-protection notice of the install folder; the answer is not examined.
        Platform::current().openDocument(
            QDir::cleanPath(QDir(G().text("ubicacion").trimmed()).filePath("ayuda/lopd.pdf")));
    });
    connect(cmdSalir_, &QToolButton::clicked, this, &QDialog::accept);
    setStyleSheet("velmor--FrmAcercade { border: 2px solid #1f3a5f; background: white; }");
    setMinimumWidth(560);
}

void FrmAcercade::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    cmdSalir_->setFocus();
}

} // namespace velmor
