#pragma once

#include "report/report.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace velmor {

// The one print sequence every document, card, listing and label goes through.
//
//   PrintJob job{"lcliente"};
//   job.values = {{"cliente", customerRow}};
//   job.rows["vehiculos"] = vehicleRows;
//   PrintService::run(parent, job);            // page-count run, printer and logo tests, preview
//
// The company record (`empresa`, with its logo path) is added to the values as "empresa";
// PGN (the page count of the first pass) is set in the global values and handed to the layout.
enum class PrintPurpose { Listing, Ticket, Label };

struct PrintJob {
    PrintJob() = default;
    // PrintJob job{"lcliente"}: the layout's name, every other member at its default.
    PrintJob(QString layoutName) : layout(std::move(layoutName)) {}

    QString layout;                      // the layout's name in informes/
    QVariantMap values;                  // named values
    QHash<QString, Report::RowSet> rows; // named row sets
    QHash<QString, QImage> images;       // named images (<img src="{{name}}">)
    PrintPurpose purpose = PrintPurpose::Listing;
    bool needsLogo = true;    // refuse while the company logo is not set
    bool preview = true;      // false: print directly without preview
    bool pageCountRun = true; // run once without output first (PGN)
    QString noPrinterText;    // the notice when the printer is not configured; empty: the
                              // purpose's own (noPrinterText(purpose))
    // The report printed that many times without preview: each copy a print of its own on a
    // printer (a label printer takes one label a print), one file holding every copy for PDF
    // output, told once.
    int copies = 1;
};

enum class PrintOutcome {
    Shown,     // previewed or printed
    NoPrinter, // the printer for the purpose is not configured (notice shown)
    NoLogo,    // the company logo is not set (notice shown)
    Failed     // the engine failed (its text shown)
};

namespace PrintService {
// Runs the sequence; `cleanup` always runs at the end (e.g. deleting scratch rows).
//  1. IMPRIMIR = the printer of the purpose (impresoras.listados, .tickets, .etiquetas,
//     trimmed); empty: the notice of that printer (4000 ms), nothing is printed.
//  2. A layout that needs the logo with empresa.logo empty: "No ha configurado el Logo de la
//     Empresa" (4000 ms), nothing is printed.
//  3. The values get "empresa" (unless the job brings its own); the page-count run sets PGN.
//  4. Preview on that printer, or direct print. The printer named pdfPrinter ("PDF", unless a
//     printer of that name is installed) is PDF output: previews open on a PDF printer, direct
//     prints are written into the data folder's "PDF" folder (the path is shown). A preview
//     whose printer is not installed on this workstation opens on a PDF printer after a
//     notice; a direct print to a printer that is not installed fails with the engine's text.
PrintOutcome run(QWidget* parent, const PrintJob& job, const std::function<void()>& cleanup = {});

// The same sequence writing the report into a PDF file instead of a printer: no printer is
// needed (the logo test, the company values and PGN are as in run()). The engine's or the
// store's text is shown on failure.
PrintOutcome writePdf(QWidget* parent, const PrintJob& job, const QString& path,
                      const std::function<void()>& cleanup = {});

// The report of a job as run() fills it (values, rows, "empresa", PGN), without the printer
// and logo tests and without output. Throws ReportError or StoreError.
Report fill(const PrintJob& job);

// The printer name that the settings give for a purpose, trimmed ("" when not configured).
QString printerFor(PrintPurpose purpose);

// The notice shown when the printer of a purpose is not configured.
QString noPrinterText(PrintPurpose purpose);
inline const QString noLogoText = QStringLiteral("No ha configurado el Logo de la Empresa");
// The printer name that stands for PDF output (the printer settings offer it when this
// workstation has no printer installed).
inline const QString pdfPrinter = QStringLiteral("PDF");
// Where a direct print to pdfPrinter goes: <data folder>/PDF/<layout> <date and time>.pdf.
QString pdfOutputPath(const QString& layout);

// Tests put this in place of the preview and the printer: it receives the filled report and
// the printer name that would have been used.
using Sink = std::function<void(const Report& report, const QString& printerName)>;
void setSink(Sink sink); // empty restores the real preview and printing
} // namespace PrintService

} // namespace velmor
