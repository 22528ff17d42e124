/*
 * Reads an installation's settings from an ini file and keeps one set for the whole process.
 * load() also publishes what it read through setCurrent(); before either has run, current() gives
 * the struct's defaults.
 */
#include "core/installation.h"

#include <QDir>
#include <QSettings>

namespace velmor {

namespace {
Installation& stored() {
    static Installation inst;
    return inst;
}
} // namespace

Installation Installation::load(const QString& installFolder) {
    Installation d;
    QSettings s(QDir(installFolder).filePath("velmor.ini"), QSettings::IniFormat);
    // The field's present value is the fallback, so an absent key keeps the default, while a key
    // present with no text makes the field empty.
    auto get = [&](const char* key, QString& field) { field = s.value(key, field).toString(); };
    get("cuenta/nombre", d.initialUserName);
    get("cuenta/clave", d.initialPassword);
    get("fabricante/nombre", d.makerName);
    get("fabricante/lema", d.makerSlogan);
    get("fabricante/derechos", d.rightsNotice);
    get("fabricante/telefono", d.supportPhone);
    get("fabricante/fax", d.supportFax);
    get("fabricante/email", d.supportEmail);
    get("fabricante/web", d.makerWeb);
    get("fabricante/navegador", d.browserHome);
    get("fabricante/caracteristicas", d.featuresPage);
    get("fabricante/videos", d.videosPage);
    get("fabricante/remoto", d.remotePage);
    get("fabricante/chat", d.chatPage);
    setCurrent(d);
    return d;
}

// Returns a copy, which a later setCurrent() does not change.
Installation Installation::current() { return stored(); }
void Installation::setCurrent(const Installation& inst) { stored() = inst; }

} // namespace velmor
