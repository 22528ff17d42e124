/*
 * Carries out the program's desktop services through Qt: opening documents and web pages, starting
 * a calculator, choosing printers, files and folders, and naming the machine and user. Callers
 * reach them through Platform::current(), which gives the object set with setCurrent or else the
 * instance held here. Mail and web addresses pass a check before they go to the desktop. The file
 * and folder choosers share one dialog routine, and a cancelled choice gives an empty string.
 */
#include "ui/qtplatform.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <pwd.h>
#include <unistd.h>

namespace velmor {

namespace {
QtPlatform qtPlatform;
Platform* currentPlatform = nullptr;
} // namespace

// Calling setCurrent with nullptr brings qtPlatform back. The pointer is not owned, so the object
// set must outlive its use here.
Platform& Platform::current() { return currentPlatform ? *currentPlatform : qtPlatform; }
void Platform::setCurrent(Platform* p) { currentPlatform = p; }

// Both parts are virtual calls, so overriding either changes the result: machine PC1 and user ana
// give PC1\ana.
QString Platform::workstation() { return machineName() + "\\" + userName(); }

QString webUrl(const QString& stored) {
    const QString t = stored.trimmed();
    if (t.isEmpty()) return t;
    const QUrl u(t);
    // QUrl takes the host in a "host:8080" text for a scheme, so "://" is required as well;
    // without it the text gets the http prefix.
    if (!u.scheme().isEmpty() && t.contains("://")) return t;
    return "http://" + t;
}

bool QtPlatform::openDocument(const QString& pathOrMailto) {
    if (pathOrMailto.startsWith("mailto:")) {
        // mid(7) drops the seven characters of "mailto:", so the check gets the rest while openUrl
        // gets the whole string.
        if (!mailAddressOpens(pathOrMailto.mid(7))) return false;
        return QDesktopServices::openUrl(QUrl(pathOrMailto));
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrMailto));
}

bool QtPlatform::openWebPage(const QString& url) {
    const QString u = webUrl(url);
    if (!webAddressOpens(u)) return false;
    // Opens the same completed text that was checked. StrictMode makes QUrl reject malformed text
    // instead of repairing it.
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
    // "PDF" is listed even when no printer is, so item(0) exists; a current name that is blank or
    // no longer listed selects it.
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

namespace {

// The chooser's list as a Spanish desktop shows it: dates dd/mm/yyyy hh:mm and sizes in
// Spanish figures, whatever the language of the system the program runs on.
class SpanishFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Replaces only the display text of column 1 (size, for files) and column 3 (date modified);
    // everything else comes from the base class. The index must be mapped first, since
    // QFileSystemModel understands only its own.
    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(source), "dd/MM/yyyy HH:mm");
            // QLocale() is the program's default locale, so the decimal sign follows
            // QLocale::setDefault. The traditional format divides by 1024: 1536 bytes show as 1,5
            // kB under a Spanish default.
            if (index.column() == 1 && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source), 1,
                                                   QLocale::DataSizeTraditionalFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's own chooser (the same on every desktop, and wholly Spanish with the program's
// translations), wide enough for its columns.
QString choose(QWidget* parent, const QString& caption, const QString& startDir,
               const QString& filter, bool folder) {
    QFileDialog d(parent, caption, startDir, filter);
    // A native dialog would use neither the proxy model nor the tree view adjusted below.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setProxyModel(new SpanishFileList(&d));
    if (folder) {
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
    } else {
        d.setFileMode(QFileDialog::ExistingFile);
    }
    d.setViewMode(QFileDialog::Detail);
    d.resize(860, 500);
    // The tree is found by the object name Qt gives it inside the dialog; without such a child the
    // column widths are left alone. Column 0 takes the spare width.
    if (auto* tree = d.findChild<QTreeView*>("treeView")) {
        tree->header()->setMinimumSectionSize(60);
        tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < 4; ++c)
            tree->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

} // namespace

QString QtPlatform::chooseFile(QWidget* parent, const QString& caption, const QString& startDir,
                               const QString& filter) {
    return choose(parent, caption, startDir, filter, false);
}

QString QtPlatform::chooseFolder(QWidget* parent, const QString& caption, const QString& startDir) {
    return choose(parent, caption, startDir, {}, true);
}

QString QtPlatform::machineName() { return QSysInfo::machineHostName(); }

QString QtPlatform::userName() {
    // An empty variable counts as absent. If the account look-up fails too, the result is an empty
    // string.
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
