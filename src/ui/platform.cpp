/*
 * Checks what a user asked to open, hands it to the current platform service and reports a refusal
 * or a failed start in a message box. Web and mail addresses are normalised first, and the
 * normalised text is what gets tested and passed on. Document paths and the calculator go straight
 * to the platform.
 */
#include "ui/platform.h"

#include "ui/messages.h"

#include <QDir>
#include <QUrl>

namespace velmor {

bool webAddressOpens(const QString& url) {
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !u.host().isEmpty();
}

bool mailAddressOpens(const QString& address) {
    if (address.isEmpty()) return false;
    for (const QChar c : address)
        if (c == u'?' || c == u'&' || c == u'%' || c.isSpace() ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool openWebPageOrSay(QWidget* parent, const QString& url) {
    // The scheme is completed before the test because webAddressOpens() refuses an address without
    // one.
    const QString u = webUrl(url);
    if (!webAddressOpens(u)) {
        // A web address that is not well formed (blanks, no server) is told as such.
        const bool web = u.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                         u.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
        Msg::info(parent, (web ? QStringLiteral("No se abre la dirección %1: no es una dirección "
                                                "web válida (va sin espacios, como www.taller.es).")
                               : QStringLiteral("No se abre la dirección %1: solo se abren páginas "
                                                "web (direcciones http:// o https://)."))
                              .arg(url.trimmed()));
        return false;
    }
    if (Platform::current().openWebPage(u)) return true;
    Msg::info(parent,
              QStringLiteral("No se ha podido abrir el navegador web con la dirección %1.").arg(u));
    return false;
}

bool openMailOrSay(QWidget* parent, const QString& mailto) {
    QString address = mailto.trimmed();
    // The prefix is removed in whatever case it was typed and put back once below, so "MAILTO:
    // ana" is tested as "ana" and opened as "mailto:ana". Without this step a bare address and a
    // prefixed one would need separate handling.
    if (address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        address = address.mid(7).trimmed();
    if (!mailAddressOpens(address)) {
        Msg::info(parent, QStringLiteral("No se abre el correo para %1: la dirección de correo "
                                         "va sola, sin espacios ni «?», «&» o «%».")
                              .arg(address));
        return false;
    }
    if (Platform::current().openDocument(QStringLiteral("mailto:") + address)) return true;
    Msg::info(parent,
              QStringLiteral("No se ha podido abrir el programa de correo para escribir a %1.")
                  .arg(address));
    return false;
}

bool openDocumentOrSay(QWidget* parent, const QString& path) {
    if (Platform::current().openDocument(path)) return true;
    // Native separators are for the message alone; the platform receives the path as given.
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
