#include "shell/frmayuda.h"

#include "core/globals.h"
#include "core/installation.h"
#include "shell/atajos.h"
#include "shell/frmacercade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace velmor {

QString FrmAyuda::helpFile() {
    const QString rel = QStringLiteral("ayuda/ayuda.html");
    for (const QString& base : {G().text("ubicacion").trimmed(), QDir::currentPath(),
                                QCoreApplication::applicationDirPath()}) {
        if (base.isEmpty())
            continue;
        const QString p = QDir(base).filePath(rel);
        if (QFile::exists(p))
            return p;
    }
    return {};
}

FrmAyuda::FrmAyuda(QWidget* parent) : Screen(parent, "frmayuda", "AYUDA") {
    const Installation inst = Installation::current();
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(18, 14, 18, 14);

    auto* title = new QLabel(heading(), this);
    title->setObjectName("lblTitulo");
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet("font-size: 16pt; font-weight: bold; color: #1f3a5f;");
    lay->addWidget(title);

    auto* contact = new QGridLayout;
    auto* tel = new QLabel("TELEFONO: " + inst.supportPhone, this);
    tel->setObjectName("lblTelefono");
    auto* fax = new QLabel("FAX: " + inst.supportFax, this);
    fax->setObjectName("lblFax");
    auto* mail = linkLine(this, "lblCorreo", "CORREO: " + inst.supportEmail);
    mail->setToolTip(inst.supportEmail);
    contact->addWidget(tel, 0, 0);
    contact->addWidget(fax, 0, 1);
    contact->addWidget(mail, 0, 2);
    lay->addLayout(contact);

    doc_ = new QTextBrowser(this);
    doc_->setObjectName("txtAyuda");
    doc_->setOpenLinks(false);
    doc_->setMinimumSize(620, 360);
    const QString file = helpFile();
    if (!file.isEmpty()) {
        doc_->setSearchPaths({QFileInfo(file).absolutePath()});
        doc_->setSource(QUrl::fromLocalFile(file));
    } else {
        doc_->setVisible(false);
    }
    connect(doc_, &QTextBrowser::anchorClicked, this, &FrmAyuda::follow);
    lay->addWidget(doc_, 1);

    struct Link {
        const char* name;
        const char* caption;
        const char* tooltip;
        const char* icon;
        QString address;
    };
    const Link links[] = {
        {"cmdCaracteristicas", "CARACTERISTICAS", "CARACTERISTICAS", "iconos/caracteristicas.png",
         makerPage("caracteristicas")},
        {"cmdVideos", "VIDEO\nTUTORIALES", "VIDEOS DE DEMOSTRACION", "iconos/videos.png",
         makerPage("videotutoriales")},
        {"cmdRemoto", "CONTROL\nREMOTO", "Control Remoto", "iconos/remoto.png",
         makerPage("soporte-remoto")},
        {"cmdChat", "CHAT", "CHAT", "iconos/chat.png", inst.makerWeb},
    };
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const Link& l : links) {
        auto* b = pictureButton(this, l.name, l.tooltip, l.icon, 40, l.caption);
        const QString address = l.address;
        connect(b, &QToolButton::clicked, this, [address] { openWeb(address); });
        buttons->addWidget(b);
    }
    buttons->addSpacing(24);
    cmdSalir_ = pictureButton(this, "cmdSalir", "Salir", "iconos/salir.png", 40, "SALIR");
    buttons->addWidget(cmdSalir_);
    buttons->addStretch();
    lay->addLayout(buttons);

    connect(mail, &QToolButton::clicked, this, [inst] { openMail(inst.supportEmail); });
    connect(cmdSalir_, &QToolButton::clicked, this, &QDialog::accept);
    setStyleSheet("velmor--FrmAyuda { border: 2px solid #1f3a5f; background: white; }");
}

void FrmAyuda::follow(const QUrl& url) {
    // Pages of the help stay in the help; outside addresses go to the browser or the mail
    // program through the platform.
    const QString scheme = url.scheme().toLower();
    if (scheme == "mailto")
        openMail(url.path());
    else if (scheme == "http" || scheme == "https")
        openWeb(url.toString());
    else if (url.isRelative() || url.isLocalFile())
        doc_->setSource(url);
}

void FrmAyuda::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    cmdSalir_->setFocus();
}

} // namespace velmor
