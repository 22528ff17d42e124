/*
 * Shows the support contacts, a local help document and a row of buttons that open the maker's
 * pages. The document is looked up once, while the screen is built; when it is not found the
 * viewer stays hidden and the rest still works. Links clicked inside the document do not navigate
 * by themselves: they pass through one handler, which decides between the viewer, the browser and
 * the mail program.
 */
#include "shell/frmayuda.h"

#include "core/globals.h"
#include "core/installation.h"
#include "shell/atajos.h"
#include "shell/screenlook.h"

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

// Tries the install folder, then the current folder, then the folder of the executable, and
// returns the first existing file. If the first two lack it and the program folder has it, that
// last one is used. An empty result means there is no help document, and callers must test for it.
QString FrmAyuda::helpFile() {
    const QString rel = QStringLiteral("ayuda/ayuda.html");
    for (const QString& base : {G().text("ubicacion").trimmed(), QDir::currentPath(),
                                QCoreApplication::applicationDirPath()}) {
        // An empty base would make QDir mean the current folder, which has its own turn in the
        // list.
        if (base.isEmpty()) continue;
        const QString p = QDir(base).filePath(rel);
        if (QFile::exists(p)) return p;
    }
    return {};
}

FrmAyuda::FrmAyuda(QWidget* parent) : Screen(parent, "frmayuda", "AYUDA") {
    const Installation inst = Installation::current();
    const auto [lay, top] = backdropColumn(this, "fondos/ayuda.png", {20, 102, 20, 6});
    top->addStretch();
    auto* contact = new QVBoxLayout;
    contact->setSpacing(0);
    auto* tel = new QLabel(
        QStringLiteral("TELEFONO: %1     FAX: %2").arg(inst.supportPhone, inst.supportFax), this);
    tel->setObjectName("lblTelefono");
    auto* mail = linkLine(this, "lblCorreo", "CORREO: " + inst.supportEmail);
    mail->setToolTip(inst.supportEmail);
    contact->addWidget(tel, 0, Qt::AlignRight);
    contact->addWidget(mail, 0, Qt::AlignRight);
    top->addLayout(contact);

    doc_ = new QTextBrowser(this);
    doc_->setObjectName("txtAyuda");
    // With setOpenLinks(false) the browser still emits anchorClicked but loads nothing, which
    // leaves the decision to follow().
    doc_->setOpenLinks(false);
    const QString file = helpFile();
    if (!file.isEmpty()) {
        // The folder of the document becomes the search path, so pictures and pages that it names
        // relatively are found.
        doc_->setSearchPaths({QFileInfo(file).absolutePath()});
        doc_->setSource(QUrl::fromLocalFile(file));
    } else {
        doc_->setVisible(false);
    }
    connect(doc_, &QTextBrowser::anchorClicked, this, &FrmAyuda::follow);
    lay->addWidget(doc_, 1);
    // The hidden viewer takes no room, so a stretch fills its place and keeps the buttons at the
    // bottom.
    if (file.isEmpty()) lay->addStretch(1);

    // The rows below are filled by position, so the order of these fields must match them. A new
    // page needs only a new row there.
    struct Link {
        const char* name;
        const char* caption;
        const char* tooltip;
        const char* icon;
        QString address;
    };
    const Link links[] = {
        {"cmdCaracteristicas", "CARACTERISTICAS", "CARACTERISTICAS", "iconos/caracteristicas.png",
         inst.featuresPage},
        {"cmdVideos", "VIDEO TUTORIALES", "VIDEOS DE DEMOSTRACION", "iconos/video.png",
         inst.videosPage},
        {"cmdRemoto", "CONTROL REMOTO", "Control Remoto", "iconos/control_remoto.png",
         inst.remotePage},
        {"cmdChat", "CHAT", "CHAT", "iconos/chat.png", inst.chatPage},
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    for (const Link& l : links) {
        auto* b = pictureButton(this, l.name, l.tooltip, l.icon, 28, l.caption);
        // The address is copied for the lambda, since the links array and the loop reference end
        // with the constructor.
        const QString address = l.address;
        connect(b, &QToolButton::clicked, this, [this, address] { openWeb(this, address); });
        buttons->addWidget(b);
    }
    buttons->addSpacing(16);
    cmdSalir_ = pictureButton(this, "cmdSalir", "Salir", "iconos/salir.png", 28, "SALIR");
    buttons->addWidget(cmdSalir_);
    buttons->addStretch();
    lay->addLayout(buttons);

    connect(mail, &QToolButton::clicked, this, [this, inst] { openMail(this, inst.supportEmail); });
    connect(cmdSalir_, &QToolButton::clicked, this, &QDialog::accept);
    setStyleSheet("velmor--FrmAyuda { border: 2px solid #1f3a5f; }"
                  "QToolButton { font-size: 8pt; }");
}

// Sorts a clicked address by its scheme, compared in lower case. Relative and file addresses
// replace the page in the viewer; a scheme that matches no branch, such as ftp, does nothing.
void FrmAyuda::follow(const QUrl& url) {
    // Pages of the help stay in the help; outside addresses go to the browser or the mail
    // program through the platform.
    const QString scheme = url.scheme().toLower();
    // For a mail link, path() is the part after the scheme and before any "?", so a subject given
    // in the link is not passed on.
    if (scheme == "mailto")
        openMail(this, url.path());
    else if (scheme == "http" || scheme == "https")
        openWeb(this, url.toString());
    else if (url.isRelative() || url.isLocalFile())
        doc_->setSource(url);
}

void FrmAyuda::showEvent(QShowEvent* e) {
    Screen::showEvent(e);
    cmdSalir_->setFocus();
}

} // namespace velmor
