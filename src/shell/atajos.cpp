/*
 * Prepares each address and leaves the launch, and the message on failure, to the platform
 * helpers.
 */
#include "shell/atajos.h"

#include "core/installation.h"
#include "ui/platform.h"

namespace velmor {

void calculadora(QWidget* parent) { startCalculatorOrSay(parent); }

void navegador(QWidget* parent) { openWeb(parent, Installation::current().browserHome); }

void openWeb(QWidget* parent, const QString& address) {
    const QString url = webUrl(address);
    // An empty result from webUrl means there is nothing to open, so no message appears.
    if (!url.isEmpty()) openWebPageOrSay(parent, url);
}

void openMail(QWidget* parent, const QString& address) {
    const QString a = address.trimmed();
    if (!a.isEmpty()) openMailOrSay(parent, "mailto:" + a);
}

} // namespace velmor
