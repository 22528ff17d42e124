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
    QString layout;                      // the layout's name in informes/
    QVariantMap values;                  // named values
    QHash<QString, Report::RowSet> rows; // named row sets
    PrintPurpose purpose = PrintPurpose::Listing;
    bool needsLogo = true;    // refuse while the company logo is not set
    bool preview = true;      // false: print directly without preview
    bool pageCountRun = true; // run once without output first (PGN)
};

enum class PrintOutcome {
    Shown,     // previewed or printed
    NoPrinter, // the printer for the purpose is not configured (notice shown)
    NoLogo,    // the company logo is not set (notice shown)
    Failed     // the engine failed (its text shown)
};

namespace PrintService {
// Runs the sequence; `cleanup` always runs at the end (e.g. deleting scratch rows).
PrintOutcome run(QWidget* parent, const PrintJob& job, const std::function<void()>& cleanup = {});

// Tests put this in place of the preview and the printer: it receives the filled report and
// the printer name that would have been used.
using Sink = std::function<void(const Report& report, const QString& printerName)>;
void setSink(Sink sink); // empty restores the real preview and printing
} // namespace PrintService

} // namespace velmor
