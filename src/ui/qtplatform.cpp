#include "ui/qtplatform.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <pwd.h>
#include <unistd.h>

namespace velmor {

namespace {
QtPlatform qtPlatform;
Platform* currentPlatform = nullptr;
} // namespace

Platform& Platform::current() { return currentPlatform ? *currentPlatform : qtPlatform; }
void Platform::setCurrent(Platform* p) { currentPlatform = p; }

QString Platform::workstation() { return machineName() + "\\" + userName(); }

QString webUrl(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.isEmpty()) return t;
    const QUrl u(t);
    if (!u.scheme().isEmpty() && t.contains("://")) return t;
    return "http://" + t;
}

bool QtPlatform::openDocument(const QString& pathOrMailto) {
    if (pathOrMailto.startsWith("mailto:")) {
        if (!mailAddressOpens(pathOrMailto.mid(7))) return false;
        return QDesktopServices::openUrl(QUrl(pathOrMailto));
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrMailto));
}

bool QtPlatform::openWebPage(const QString& url) {
    const QString u = webUrl(url);
    if (!webAddressOpens(u)) return false;
    return QDesktopServices::openUrl(QUrl(u, QUrl::StrictMode));
}

bool QtPlatform::startCalculator() {
    // The first calculator found on the path; arguments are fixed, nothing typed is passed.
    for (const char* exe : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc",
                            "qalculate-gtk", "calc.exe"}) {
        const QString path = QStandardPaths::findExecutable(exe);
        if (!path.isEmpty()) return QProcess::startDetached(path, {});
    }
    return false;
}

QString QtPlatform::choosePrinter(QWidget* parent, const QString& current) {
    // A plain list of the printers the system knows, and "PDF" (reports written to files);
    // the name is what the settings keep.
    QDialog d(parent);
    d.setWindowTitle("Velmor");
    auto* label = new QLabel("Seleccione la impresora:", &d);
    auto* list = new QListWidget(&d);
    list->setObjectName("lstImpresoras");
    QStringList names;
    for (const QString& n : printerNames())
        if (!n.trimmed().isEmpty()) names << n;
    if (!names.contains("PDF")) names << "PDF";
    list->addItems(names);
    const auto found = list->findItems(current.trimmed(), Qt::MatchExactly);
    list->setCurrentItem(found.isEmpty() ? list->item(0) : found.first());
    auto* buttons = new QDialogButtonBox(&d);
    buttons->addButton("Aceptar", QDialogButtonBox::AcceptRole);
    buttons->addButton("Cancelar", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(label);
    lay->addWidget(list);
    lay->addWidget(buttons);
    if (d.exec() != QDialog::Accepted || !list->currentItem()) return {};
    return list->currentItem()->text();
}

QStringList QtPlatform::printerNames() {
    QStringList names;
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        if (!n.trimmed().isEmpty()) names << n;
    return names;
}

QString QtPlatform::chooseFile(QWidget* parent, const QString& caption, const QString& startDir,
                               const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, startDir, filter);
}

QString QtPlatform::chooseFolder(QWidget* parent, const QString& caption, const QString& startDir) {
    return QFileDialog::getExistingDirectory(parent, caption, startDir);
}

QString QtPlatform::machineName() { return QSysInfo::machineHostName(); }

QString QtPlatform::userName() {
    const auto env = QProcessEnvironment::systemEnvironment();
    QString u = env.value("USER");
    if (u.isEmpty()) u = env.value("USERNAME");
    if (u.isEmpty()) {
        // Without the variables, the account the program runs as.
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
            u = QString::fromLocal8Bit(pw->pw_name);
    }
    return u;
}

} // namespace velmor
