#include "ui/qtspanish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmor {

namespace {

// The texts of Qt's file and folder choosers that the system's Spanish translation lacks (the
// names of the kinds of entry moved to another context in Qt 6) or has wrong; asked before
// that translation, it answers only these.
class Missing : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        struct Text {
            const char* context;
            const char* source;
            const char* spanish;
        };
        static const Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "File Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "Drive", "Unidad"},
            {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
            {"QAbstractFileIconProvider", "File", "Archivo"},
            {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
            {"QFileDialog", "Go to the parent directory", "Ir al directorio superior"},
            {"QFileSystemModel", "Date Modified", "Modificado"},
        };
        for (const Text& t : texts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(source, t.source) == 0)
                return QString::fromUtf8(t.spanish);
        return {};
    }
};

} // namespace

bool QtSpanish::install(QCoreApplication& app) {
    auto* t = new QTranslator(&app);
    if (!t->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qt"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    // The last one installed is asked first.
    return QCoreApplication::installTranslator(t) &&
           QCoreApplication::installTranslator(new Missing(&app));
}

} // namespace velmor
