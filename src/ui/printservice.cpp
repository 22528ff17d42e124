/*
 * Turns a print job into a filled report and sends it to a preview, a printer, a PDF file or the
 * test sink. Both run() and writePdf() work inside guarded(), which converts failures into
 * messages and then does the caller's cleanup. They share refusal() for the settings tests and
 * fill() for the data, but run() fills before testing and writePdf() tests before filling. The
 * page count and the printer name also go into the global values, which outlive the call.
 */
#include "ui/printservice.h"

#include "core/settingsviews.h"

#include "core/decimal.h"
#include "core/globals.h"
#include "core/masterviews.h"
#include "core/store.h"
#include "report/reporterror.h"
#include "ui/messages.h"

#include <QDateTime>
#include <QDir>
#include <QPrinterInfo>
#include <QWidget>
#include <optional>

namespace velmor {

namespace {

// The sink is a local static, created empty on first use. An empty function tests false, which is
// how run() knows to produce real output.
PrintService::Sink& sinkRef() {
    static PrintService::Sink sink;
    return sink;
}

constexpr int noticeMs = 4000;

const char* printerColumn(PrintPurpose purpose) {
    switch (purpose) {
    case PrintPurpose::Ticket: return "tickets";
    case PrintPurpose::Label: return "etiquetas";
    case PrintPurpose::Listing: break;
    }
    return "listados";
}

// The company record as the layouts read it: the texts as stored, the VAT percentage as a
// Decimal, and the workshop's bank (when it has one) as "banco".
QVariantMap companyValues() {
    QVariantMap out;
    if (!Store::hasCurrent()) return out;
    const Row r = SettingsViews::company(Store::current().libres());
    for (auto it = r.begin(); it != r.end(); ++it)
        out.insert(it.key(), it.value());
    // This replaces the raw integer that the loop has just copied under "iva", so it must come
    // after the loop.
    out["iva"] = QVariant::fromValue(Decimal::fromStored(r.value("iva").toLongLong(), 2));
    const qint64 bank = r.value("codban").toLongLong();
    // Code 0 means no bank. A code whose record comes back empty also leaves "banco" out, so a
    // layout sees the same absence in both cases.
    if (bank != 0) {
        const Row b = MasterViews::bank(Store::current().db(), bank);
        if (!b.isEmpty()) out["banco"] = b;
    }
    return out;
}

QString companyLogo() {
    if (!Store::hasCurrent()) return {};
    return SettingsViews::company(Store::current().libres()).value("logo").toString().trimmed();
}

// Runs a step of the sequence, turning the engine's and the store's failures into their text
// shown to the user; `cleanup` runs afterwards whatever happened.
PrintOutcome guarded(QWidget* parent, const std::function<PrintOutcome()>& step,
                     const std::function<void()>& cleanup) {
    // Starting at Failed means a caught exception needs no assignment of its own: the step never
    // returned, so the value stands.
    PrintOutcome outcome = PrintOutcome::Failed;
    try {
        outcome = step();
    } catch (const ReportError& e) {
        Msg::info(parent, e.message());
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
    }
    // Cleanup runs after the step's error message, and its own store error is shown without
    // changing the outcome. A report that was printed still returns Shown when deleting its
    // scratch rows fails.
    if (cleanup) {
        try {
            cleanup();
        } catch (const StoreError& e) {
            Msg::info(parent, e.message());
        }
    }
    return outcome;
}

// Steps 1 and 2 of the sequence: the printer and the logo. Shows the notice and gives the
// outcome when the print must stop.
std::optional<PrintOutcome> refusal(QWidget* parent, const PrintJob& job, bool needPrinter,
                                    QString* printer) {
    // The printer pointer is used only inside this branch, so a caller passing needPrinter as
    // false may give nullptr.
    if (needPrinter) {
        *printer = PrintService::printerFor(job.purpose);
        // The global is written before the emptiness test, so a refused print replaces the
        // previous printer name with the blank value instead of leaving it behind.
        G().setText("IMPRIMIR", printer->isEmpty() ? QString(Globals::blank) : *printer);
        if (printer->isEmpty()) {
            Msg::info(parent,
                      job.noPrinterText.isEmpty() ? PrintService::noPrinterText(job.purpose)
                                                  : job.noPrinterText,
                      noticeMs);
            return PrintOutcome::NoPrinter;
        }
    }
    // The logo is tested second, so when both settings are missing the user gets just the printer
    // notice.
    if (job.needsLogo && companyLogo().isEmpty()) {
        Msg::info(parent, PrintService::noLogoText, noticeMs);
        return PrintOutcome::NoLogo;
    }
    return std::nullopt;
}

} // namespace

namespace PrintService {

QString printerFor(PrintPurpose purpose) {
    // Without an open store the answer is empty, which refusal() treats the same as a printer that
    // was not configured.
    if (!Store::hasCurrent()) return {};
    return SettingsViews::printers(Store::current().libres())
        .value(QLatin1String(printerColumn(purpose)))
        .toString()
        .trimmed();
}

QString noPrinterText(PrintPurpose purpose) {
    switch (purpose) {
    case PrintPurpose::Ticket: return QStringLiteral("No ha configurado la Impresora para Tickets");
    case PrintPurpose::Label:
        return QStringLiteral("No ha configurado la Impresora para Etiquetas");
    case PrintPurpose::Listing: break;
    }
    return QStringLiteral("No ha configurado la Impresora para Listados");
}

Report fill(const PrintJob& job) {
    Report report = Report::load(job.layout);
    QVariantMap values = job.values;
    // A job that brings its own "empresa" keeps it, and the company record is then not read at
    // all.
    if (!values.contains(QStringLiteral("empresa")))
        values.insert(QStringLiteral("empresa"), companyValues());
    report.setValues(values);
    for (auto it = job.rows.begin(); it != job.rows.end(); ++it)
        report.setRows(it.key(), it.value());
    for (auto it = job.images.begin(); it != job.images.end(); ++it)
        report.setImage(it.key(), it.value());
    // The page-count run: PGN is 0 while it runs and the total page count afterwards.
    qint64 pages = 0;
    G().setNum("PGN", 0);
    report.setValue(QStringLiteral("PGN"), 0);
    // The count depends on the content, so values, rows and images must already be in the report.
    // With three pages, PGN reads 0 during the count and 3 afterwards; a job that skips the count
    // keeps 0 in both places.
    if (job.pageCountRun) {
        pages = report.pageCount();
        G().setNum("PGN", pages);
    }
    report.setValue(QStringLiteral("PGN"), pages);
    return report;
}

PrintOutcome run(QWidget* parent, const PrintJob& job, const std::function<void()>& cleanup) {
    return guarded(
        parent,
        [&] {
            // The page-count run comes first, so PGN holds the total also when a printer or
            // logo test then stops the print.
            const Report report = fill(job);
            QString printer;
            if (auto stop = refusal(parent, job, true, &printer)) return *stop;
            const bool installed = QPrinterInfo::availablePrinterNames().contains(printer);
            // The installed test comes first, so a real printer with this name is used as a
            // printer. The name is otherwise compared without regard to case, so "pdf" also
            // selects PDF output.
            const bool toPdf = !installed && printer.compare(pdfPrinter, Qt::CaseInsensitive) == 0;
            // A preview is produced once whatever the job asks for, and a direct print at least
            // once: copies of 0 or -2 both give 1.
            const int copies = job.preview ? 1 : std::max(1, job.copies);
            // The sink is tested ahead of the other branches, so it replaces previews as well as
            // direct output. It is called once per copy, even where PDF output would put the
            // copies in one file.
            if (const Sink& sink = sinkRef()) {
                for (int i = 0; i < copies; ++i)
                    sink(report, printer);
            } else if (toPdf && !job.preview) {
                const QString path = pdfOutputPath(job.layout);
                report.writePdf(path, copies);
                Msg::info(parent,
                          QStringLiteral("El documento se ha guardado en PDF: %1")
                              .arg(QDir::toNativeSeparators(path)),
                          noticeMs);
            } else if (!job.preview) {
                // An uninstalled printer is not filtered out here: the name goes to print() as
                // configured, and a ReportError from it reaches the user through guarded().
                for (int i = 0; i < copies; ++i)
                    report.print(printer);
            } else if (installed) {
                report.preview(parent, printer);
            } else if (toPdf) {
                report.previewAsPdf(parent);
            } else {
                Msg::info(parent,
                          QStringLiteral("La impresora «%1» no está instalada en este equipo. "
                                         "El informe se muestra para guardarlo como PDF.")
                              .arg(printer),
                          noticeMs);
                report.previewAsPdf(parent);
            }
            return PrintOutcome::Shown;
        },
        cleanup);
}

PrintOutcome writePdf(QWidget* parent, const PrintJob& job, const QString& path,
                      const std::function<void()>& cleanup) {
    return guarded(
        parent,
        [&] {
            // The test precedes fill(), so a missing logo returns before the layout is loaded and
            // leaves PGN as it was.
            if (auto stop = refusal(parent, job, false, nullptr)) return *stop;
            fill(job).writePdf(path);
            return PrintOutcome::Shown;
        },
        cleanup);
}

QString pdfOutputPath(const QString& layout) {
    const QString folder =
        Store::hasCurrent() ? Store::current().path("PDF") : QDir::current().filePath("PDF");
    // The folder is created on demand, since a first PDF print may find none.
    QDir().mkpath(folder);
    // Milliseconds keep two prints of one layout within the same second from sharing a file name,
    // and hyphens stand in for colons, which Windows does not accept in file names.
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh-mm-ss-zzz");
    return QDir(folder).filePath(QStringLiteral("%1 %2.pdf").arg(layout, stamp));
}

void setSink(Sink sink) { sinkRef() = std::move(sink); }

} // namespace PrintService

} // namespace velmor
