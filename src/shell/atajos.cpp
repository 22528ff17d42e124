#include "shell/atajos.h"

#include "core/installation.h"
#include "ui/platform.h"

namespace velmor {

void calculadora() { Platform::current().startCalculator(); }

void navegador() { openWeb(Installation::current().browserHome); }

void openWeb(const QString& address) {
    const QString url = webUrl(address);
    if (!url.isEmpty()) Platform::current().openWebPage(url);
}

void openMail(const QString& address) {
    const QString a = address.trimmed();
    if (!a.isEmpty()) Platform::current().openDocument("mailto:" + a);
}

} // namespace velmor
