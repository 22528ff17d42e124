// The customer listing at 2,000 and 20,000 customers, each measured beside a minimal painter
// that writes the same rows to a PDF file: the listing to PDF (the page-count run and the PDF)
// and the listing previewed (the page-count run and the preview's pages). Each iteration runs
// the painter and then the listing; the counter "ratio" is the listing's time over the
// painter's, summed over the iterations.
//
//   cd build/release && ./bench_listing      # the layouts are found from the build folder
//
// With VELMOR_LISTADO_PDF naming a folder, the PDF of each size is kept there as
// listado-<customers>.pdf, for looking at its pages.
#include "core/globals.h"
#include "core/store.h"
#include "records/frmlclientes.h"
#include "ui/messages.h"
#include "ui/printservice.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace velmor;

namespace {

// The source tree, whose layouts the listing prints.
const QString sourceDir = QStringLiteral(VELMOR_SOURCE_DIR);

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    explicit Fixture(int customers) {
        store = Store::open(dir.path());
        G().resetAll();
        Report::setDefaultFolder(sourceDir + "/informes");
        const char* names[] = {
            "ANTONIO",          "MARIA JOSE", "TRANSPORTES EBRO S.L.", "JOSE LUIS", "CARMEN",
            "FRANCISCO JAVIER", "LUCIA",      "AUTOCARES ARAGON S.A."};
        const char* surnames[] = {"GARCIA", "MARTINEZ", "", "LOPEZ", "SANCHEZ", "PEREZ"};
        {
            QSqlQuery e(store->libres());
            e.prepare("UPDATE empresa SET nomtien = 'TALLERES MORENO', cif = 'B50123456', "
                      "direcion = 'CALLE MAYOR, 12', c_postal = '50001', poblacion = 'ZARAGOZA', "
                      "provincia = 'ZARAGOZA', telefono1 = '976123456', logo = ? WHERE id = 1");
            e.addBindValue(sourceDir + "/fotos e iconos/muestras/LOGOTIPO.png");
            e.exec();
        }
        WriteTxn t(store->db());
        QSqlQuery q(store->db());
        q.prepare("INSERT INTO cliente (cod_cliente, nombre, apellido1, apellido2, dni, "
                  "direccion, c_postal, poblacion, provincia, telefono, movil, email) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Customer 1 comes with the database.
        for (int i = 2; i <= customers; ++i) {
            q.addBindValue(i);
            q.addBindValue(names[i % 8]);
            q.addBindValue(surnames[i % 6]);
            q.addBindValue(surnames[(i + 2) % 6]);
            q.addBindValue(QString("%1Z").arg(20000000 + i * 7919));
            q.addBindValue(QString("AVENIDA DE CATALUÑA, %1").arg(i));
            q.addBindValue("50014");
            q.addBindValue("ZARAGOZA");
            q.addBindValue("ZARAGOZA");
            q.addBindValue(QString::number(976000000 + i));
            q.addBindValue(QString::number(600000000 + i));
            q.addBindValue(QString("cliente%1@correo.es").arg(i));
            q.exec();
        }
        t.commit();
    }
};

std::map<int, std::unique_ptr<Fixture>>& fixtures() {
    static std::map<int, std::unique_ptr<Fixture>> all;
    return all;
}

Fixture& fixture(int customers) {
    auto& f = fixtures()[customers];
    if (!f) f = std::make_unique<Fixture>(customers);
    Store::setCurrent(f->store.get());
    return *f;
}

// The bare reference: the rows read as the listing reads them and drawn line by line with
// QPainter on A4 landscape, a title and a page number on each page.
double painterSeconds(Fixture& f) {
    QElapsedTimer timer;
    timer.start();
    const PrintJob job = FrmLClientes::listing();
    const Report::RowSet& rows = job.rows["filas"];
    const QString file = f.dir.filePath("painter.pdf");
    QPdfWriter writer(file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    writer.setResolution(300);
    QPainter p(&writer);
    QFont font("DejaVu Sans");
    font.setPointSizeF(8);
    p.setFont(font);
    const QRect area = p.viewport();
    const int line = p.fontMetrics().height() + 4;
    const int perPage = area.height() / line - 4;
    const int cols[] = {0, 5, 25, 33, 50, 64, 73, 80, 87};
    const char* fields[] = {"cod_cliente", "nombre",   "dni",   "direccion", "poblacion",
                            "provincia",   "telefono", "movil", "email"};
    int page = 1;
    int y = 3 * line;
    p.drawText(0, line, QStringLiteral("Listado de Clientes"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if ((i % perPage) == 0 && i > 0) {
            p.drawText(0, area.height() - line, QStringLiteral("Página %1").arg(page++));
            writer.newPage();
            p.drawText(0, line, QStringLiteral("Listado de Clientes"));
            y = 3 * line;
        }
        for (int c = 0; c < 9; ++c)
            p.drawText(area.width() * cols[c] / 100, y, rows[i].value(fields[c]).toString());
        y += line;
    }
    p.drawText(0, area.height() - line, QStringLiteral("Página %1").arg(page));
    p.end();
    return timer.nsecsElapsed() / 1e9;
}

void report(benchmark::State& state, double listing, double painter, qint64 bytes) {
    const double n = double(state.iterations());
    state.counters["listing_s"] = listing / n;
    state.counters["painter_s"] = painter / n;
    state.counters["ratio"] = listing / painter;
    if (bytes > 0) state.counters["pdf_kB"] = double(bytes) / 1024;
}

// The listing written to PDF as the print sequence does it: the rows read, the layout filled,
// the page-count run, then the PDF; each time beside the painter, one after the other.
void BM_ListingPdf(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    const QString file = f.dir.filePath("listado.pdf");
    double listing = 0, painter = 0;
    for (auto _ : state) {
        painter += painterSeconds(f);
        QElapsedTimer timer;
        timer.start();
        const Report r = PrintService::fill(FrmLClientes::listing());
        r.writePdf(file);
        const double s = timer.nsecsElapsed() / 1e9;
        listing += s;
        state.SetIterationTime(s);
    }
    report(state, listing, painter, QFileInfo(file).size());
    if (const QString keep = qEnvironmentVariable("VELMOR_LISTADO_PDF"); !keep.isEmpty()) {
        const QString kept =
            QDir(keep).filePath(QStringLiteral("listado-%1.pdf").arg(state.range(0)));
        QFile::remove(kept);
        QFile::copy(file, kept);
    }
}
BENCHMARK(BM_ListingPdf)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

// The listing previewed: the rows read, the layout filled, the page-count run and every page
// of the preview drawn (the preview widget the preview dialog shows, on a high-resolution
// printer); each time beside the painter.
void BM_ListingPreview(benchmark::State& state) {
    Fixture& f = fixture(int(state.range(0)));
    double listing = 0, painter = 0;
    int pages = 0;
    for (auto _ : state) {
        painter += painterSeconds(f);
        QElapsedTimer timer;
        timer.start();
        const Report r = PrintService::fill(FrmLClientes::listing());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(r.layout().page());
        QPrintPreviewWidget widget(&printer);
        QObject::connect(&widget, &QPrintPreviewWidget::paintRequested,
                         [&r](QPrinter* p) { r.paint(*p); });
        widget.updatePreview();
        pages = widget.pageCount();
        const double s = timer.nsecsElapsed() / 1e9;
        listing += s;
        state.SetIterationTime(s);
    }
    report(state, listing, painter, 0);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ListingPreview)
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::Script quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Store::setCurrent(nullptr);
    fixtures().clear(); // the databases close while the application still runs
    return 0;
}
