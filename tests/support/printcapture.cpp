/*
 * Sets the printer and logo a print test needs, and replaces the print sink with one that copies
 * each report into the list.
 */
#include "support/printcapture.h"

#include "core/globals.h"
#include "ui/printservice.h"

namespace velmor::test {

void setPrinting(QSqlDatabase libres, bool printer, bool logo) {
    // Padded, as a fixed-width column may hold it: the print sequence trims it.
    run(libres, "UPDATE impresoras SET listados = :p", {{"p", printer ? " LASER " : "   "}});
    run(libres, "UPDATE empresa SET logo = :l",
        {{"l", logo ? QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")
                    : QString("")}});
}

PrintCapture::PrintCapture() {
    Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
    PrintService::setSink([this](const Report& r, const QString& printer) {
        const int pages = r.pageCount();
        // Everything is copied out during the call, because the globals and the scratch rows may
        // have changed by the next report.
        append({r.layout().name(), r.headerHtml(1, 1), r.bodyHtml(), r.footerHtml(1, pages),
                printer, G().num("PGN"), pages, r.values(),
                rows(Store::current().db(),
                     "SELECT * FROM impresion WHERE deleted = 0 ORDER BY co_imp")});
    });
}

// The sink holds `this`, so it is withdrawn before the list goes.
PrintCapture::~PrintCapture() { PrintService::setSink({}); }

} // namespace velmor::test
