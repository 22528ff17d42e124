#pragma once

#include <QString>

namespace velmor {

// Settings of one installation, read from "velmor.ini" in the install folder. Every key has a
// neutral default, so a missing file or key is never an error.
struct Installation {
    QString initialUserName = "ADMIN"; // [cuenta] nombre: the account of a new database
    QString initialPassword = "ADMIN"; // [cuenta] clave
    QString makerName = "Velmor Software";
    QString makerSlogan = "Gestión integral para talleres de reparación";
    QString rightsNotice = "Todos los derechos reservados.";
    QString supportPhone = "900 000 000";
    QString supportFax = "900 000 001";
    QString supportEmail = "soporte@velmor.example";
    QString makerWeb = "www.velmor.example";
    QString browserHome = "www.velmor.example";
    QString featuresPage = "www.velmor.example/caracteristicas"; // pages of the Help screen
    QString videosPage = "www.velmor.example/videotutoriales";
    QString remotePage = "www.velmor.example/soporte-remoto";
    QString chatPage = "www.velmor.example";

    // Reads the settings of the install folder (the folder is remembered for current()).
    static Installation load(const QString& installFolder);
    static Installation current();
    static void setCurrent(const Installation& inst);
};

} // namespace velmor
