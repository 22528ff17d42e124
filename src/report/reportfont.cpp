/*
 * Adds the font files of the first "fuentes" folder that holds the report family to Qt's
 * application fonts.
 */
#include "report/reportfont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace velmor {

QString ReportFont::family() { return QStringLiteral("DejaVu Sans"); }

bool ReportFont::registerCarried() {
    bool found = false;
    for (const QString& base : {QCoreApplication::applicationDirPath(), QDir::currentPath()}) {
        const QDir dir(QDir(base).filePath(QStringLiteral("fuentes")));
        const QStringList files =
            dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
        for (const QString& f : files) {
            // A refused file gives -1, and only a file listing the family counts.
            const int id = QFontDatabase::addApplicationFont(dir.filePath(f));
            if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family()))
                found = true;
        }
        // The current folder is searched only when the program's own gave no such file.
        if (found) return true;
    }
    return false;
}

} // namespace velmor
