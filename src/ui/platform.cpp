#include "ui/platform.h"

#include "ui/messages.h"

#include <QDir>

namespace velmor {

bool openWebPageOrSay(QWidget* parent, const QString& url) {
    if (Platform::current().openWebPage(url)) return true;
    Msg::info(
        parent,
        QStringLiteral("No se ha podido abrir el navegador web con la dirección %1.").arg(url));
    return false;
}

bool openMailOrSay(QWidget* parent, const QString& mailto) {
    if (Platform::current().openDocument(mailto)) return true;
    QString address = mailto;
    address.remove(0, address.startsWith(QStringLiteral("mailto:")) ? 7 : 0);
    Msg::info(parent,
              QStringLiteral("No se ha podido abrir el programa de correo para escribir a %1.")
                  .arg(address));
    return false;
}

bool openDocumentOrSay(QWidget* parent, const QString& path) {
    if (Platform::current().openDocument(path)) return true;
    Msg::info(parent, QStringLiteral("No se ha podido abrir el documento %1.")
                          .arg(QDir::toNativeSeparators(path)));
    return false;
}

bool startCalculatorOrSay(QWidget* parent) {
    if (Platform::current().startCalculator()) return true;
    Msg::info(parent, QStringLiteral("No se ha podido iniciar la calculadora."));
    return false;
}

} // namespace velmor
