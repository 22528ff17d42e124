/*
 * Follows a print job from its rows to its end: the printer chosen by purpose, the logo test, the
 * page count, the preview or PDF, and the clean-up that runs afterwards. The fixture puts a sink
 * in the place of the preview and the printer and keeps what it receives in `got`; tests that need
 * the real output remove that sink first. Printers and company are database rows, so a test
 * changes them before it runs a job. The later tests cover the scratch table, whose rows are
 * written, read into a job and removed by the job's clean-up.
 */
#include "core/decimal.h"
#include "core/format.h"
#include "core/scratch.h"
#include "support/fixture.h"
#include "ui/printservice.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTimer>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// Reads a PDF back as text: "-layout" keeps the columns in place and "-" sends the text to
// standard output. If the tool cannot be started, the wait fails and so does the test.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the sink received in place of the preview or the printer.
struct Received {
    // Stays at zero when a job is refused before any output, which is how the tests tell a stopped
    // print from a finished one.
    int calls = 0;
    QString printer;
    QString body, lastFooter;
    int pages = 0;
    QVariantMap values;
};

} // namespace

// Fixture with a complete company, three printers with different names and a sink in place of real
// output. `got` is filled by the sink, so a test that runs several jobs resets it between them.
class PrintServiceTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(velmor::test::testLayouts());
        // The sink keeps a pointer to this fixture, so it must be removed before the fixture is
        // destroyed; TearDown does that first.
        PrintService::setSink([this](const Report& r, const QString& printer) {
            ++got.calls;
            got.printer = printer;
            got.body = r.bodyHtml();
            got.pages = r.pageCount();
            // The footer is asked for as page n of n, so a wrong total shows up in it.
            got.lastFooter = r.footerHtml(got.pages, got.pages);
            got.values = r.values();
        });
        setCompany(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png");
        // Three different names let a test see which of the printers a job was sent to.
        setPrinters("TICKETERA", "ETIQUETADORA", "LASER OFICINA");
    }
    void TearDown() override {
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    void setCompany(const QString& logo) {
        run(libres(),
            "UPDATE empresa SET nomtien = 'TALLERES MORENO', cif = 'B50123456', "
            "direcion = 'CALLE MAYOR, 12', c_postal = '50001', poblacion = 'ZARAGOZA', "
            "provincia = 'ZARAGOZA', telefono1 = '976123456', logo = :l WHERE id = 1",
            {{"l", logo}});
    }
    // The update has no condition, so it applies to whatever rows the table holds. The arguments
    // go in the order tickets, labels, listings.
    void setPrinters(const QString& t, const QString& e, const QString& l) {
        run(libres(), "UPDATE impresoras SET tickets = :t, etiquetas = :e, listados = :l",
            {{"t", t}, {"e", e}, {"l", l}});
    }
    // A one-page ticket, printed straight to the ticket printer without a logo.
    static PrintJob ticket() {
        // Layout and rows are those of the one-page listing; only the purpose and the two flags
        // change.
        PrintJob job = listing(1);
        job.purpose = PrintPurpose::Ticket;
        job.preview = false;
        job.needsLogo = false;
        return job;
    }
    // Runs a preview of the one-page listing and gives whether its dialog was shown (it is
    // closed at once).
    static bool previewShown() {
        bool previewed = false;
        // The preview blocks its caller, so the look at it is queued beforehand and runs in the
        // preview's event loop. If no preview is up by then, the result stays false.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                previewed = true;
                d->reject();
            }
        });
        // Closing the preview without printing still counts as shown.
        EXPECT_EQ(PrintService::run(nullptr, listing(1)), PrintOutcome::Shown);
        return previewed;
    }
    // The test listing with one block per page.
    static PrintJob listing(int pages) {
        PrintJob job{"lprueba"};
        job.values["titulo"] = "LISTADO DE PRUEBA";
        Report::RowSet blocks;
        // `salto` is false for the first block and true for the later ones, so the page breaks
        // fall between blocks and three blocks give three pages.
        for (int p = 0; p < pages; ++p) {
            QVariantList lines;
            for (int i = 1; i <= 3; ++i)
                lines << QVariantMap{{"concepto", QString("CONCEPTO %1.%2").arg(p + 1).arg(i)},
                                     {"fecha", QDate(2025, 3, i)},
                                     {"importe", fmt::money(Decimal::fromStored(123456 * i, 2))}};
            blocks.append({{"salto", p > 0}, {"lineas", lines}});
        }
        job.rows["paginas"] = blocks;
        return job;
    }
    Received got;
};

TEST_F(PrintServiceTest, PageCountRunHandsTheTotalToTheLayout) {
    // The single page comes after the three, so a total left over from the earlier run would be
    // noticed.
    for (int pages : {3, 1}) {
        SCOPED_TRACE(pages);
        got = {};
        bool cleaned = false;
        EXPECT_EQ(PrintService::run(nullptr, listing(pages), [&] { cleaned = true; }),
                  PrintOutcome::Shown);
        EXPECT_TRUE(cleaned);
        // Counting the pages must not reach the sink: one job gives one output.
        ASSERT_EQ(got.calls, 1);
        EXPECT_EQ(got.pages, pages);
        // The total is left in two places, the global values and the values of the report itself,
        // and both must agree with the pages laid out.
        EXPECT_EQ(G().num("PGN"), pages);
        EXPECT_EQ(got.values.value("PGN").toInt(), pages);
        EXPECT_TRUE(got.body.contains(QString("Total de páginas del listado: %1").arg(pages)));
        // One argument fills both "%1" marks, so three pages give "Página 3 / 3".
        EXPECT_TRUE(got.lastFooter.contains(QString("Página %1 / %1").arg(pages)));
        EXPECT_EQ(got.printer, "LASER OFICINA");
        EXPECT_EQ(G().text("IMPRIMIR"), "LASER OFICINA");
    }
    // The company record reaches the layout, with its logo path.
    const QVariantMap empresa = got.values.value("empresa").toMap();
    EXPECT_EQ(empresa.value("nomtien"), "TALLERES MORENO");
    EXPECT_TRUE(empresa.value("logo").toString().endsWith("LOGOTIPO.png"));
    // The stored number 2100 with two decimals is 21.00. The company update in this fixture does
    // not set it, so it comes from the record as it already was.
    EXPECT_EQ(empresa.value("iva").value<Decimal>(), Decimal::fromStored(2100, 2));
}

TEST_F(PrintServiceTest, MissingPrinterOrLogoStopsThePrintAndStillCleansUp) {
    // The first four texts are written to the settings before the job runs. An empty `notice`
    // means that the job is expected to go through.
    struct Case {
        const char* what;
        QString tickets, labels, listings, logo;
        PrintPurpose purpose;
        bool needsLogo;
        PrintOutcome outcome;
        QString notice;
    };
    const QString logo = VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png";
    // The first row shows that a name made of blanks counts as no printer. The row lacking both
    // printer and logo fixes the order of the two tests, and the last one shows that only the
    // printer for the job's own purpose has to be set.
    const QList<Case> cases = {
        {"listings printer empty", "T", "E", "  ", logo, PrintPurpose::Listing, true,
         PrintOutcome::NoPrinter, "No ha configurado la Impresora para Listados"},
        {"label printer empty", "T", "", "L", logo, PrintPurpose::Label, false,
         PrintOutcome::NoPrinter, "No ha configurado la Impresora para Etiquetas"},
        {"ticket printer empty", "", "E", "L", logo, PrintPurpose::Ticket, false,
         PrintOutcome::NoPrinter, "No ha configurado la Impresora para Tickets"},
        {"logo empty", "T", "E", "L", "", PrintPurpose::Listing, true, PrintOutcome::NoLogo,
         "No ha configurado el Logo de la Empresa"},
        {"no printer and no logo: the printer first", "T", "E", "", "", PrintPurpose::Listing, true,
         PrintOutcome::NoPrinter, "No ha configurado la Impresora para Listados"},
        {"poster without logo", "T", "E", "L", "", PrintPurpose::Listing, false,
         PrintOutcome::Shown, ""},
        {"listing while the ticket printer is empty", "", "E", "L", logo, PrintPurpose::Listing,
         true, PrintOutcome::Shown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPrinters(c.tickets, c.labels, c.listings);
        setCompany(c.logo);
        msgs->shown.clear();
        got = {};
        PrintJob job = listing(1);
        job.purpose = c.purpose;
        job.needsLogo = c.needsLogo;
        // Listings go through the preview, labels and tickets straight to the printer, so the
        // printer test is covered on both ways.
        job.preview = c.purpose == PrintPurpose::Listing;
        int cleaned = 0;
        EXPECT_EQ(PrintService::run(nullptr, job, [&] { ++cleaned; }), c.outcome);
        // A counter instead of a flag, so that a clean-up run twice fails as well.
        EXPECT_EQ(cleaned, 1);
        if (c.notice.isEmpty()) {
            EXPECT_EQ(got.calls, 1);
            EXPECT_TRUE(msgs->shown.isEmpty());
        } else {
            // A refused job never gets to the sink and leaves exactly one notice, which closes by
            // itself after four seconds.
            EXPECT_EQ(got.calls, 0);
            ASSERT_EQ(msgs->shown.size(), 1);
            EXPECT_EQ(msgs->shown[0].text, c.notice);
            EXPECT_EQ(msgs->shown[0].kind, Msg::Kind::Info);
            EXPECT_EQ(msgs->shown[0].timeoutMs, 4000);
        }
    }
}

TEST_F(PrintServiceTest, EngineFailureIsShownAndCleansUp) {
    // No layout of this name is expected to be found, and the message has to name it so that the
    // user can tell which one failed.
    PrintJob job{"lnoexiste"};
    bool cleaned = false;
    EXPECT_EQ(PrintService::run(nullptr, job, [&] { cleaned = true; }), PrintOutcome::Failed);
    EXPECT_TRUE(cleaned);
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.contains("lnoexiste"));
    // A failing clean-up is shown too, and does not escape.
    msgs->shown.clear();
    // The outcome stays `Shown` because the output was already made when the clean-up threw; the
    // text of the exception becomes a message.
    EXPECT_EQ(PrintService::run(nullptr, listing(1), [] { throw StoreError("BORRADO FALLIDO"); }),
              PrintOutcome::Shown);
    EXPECT_EQ(msgs->texts(), QStringList{"BORRADO FALLIDO"});
}

TEST_F(PrintServiceTest, PdfNeedsNoPrinter) {
    setPrinters("", "", "");
    // Without the sink the job goes to the real PDF writer.
    PrintService::setSink({});
    const QString pdf = dir.filePath("listado.pdf");
    EXPECT_EQ(PrintService::writePdf(nullptr, listing(2), pdf), PrintOutcome::Shown);
    // The second page and its total are looked for, so the file must hold the whole listing and
    // the result of the page count.
    const QString text = pdfText(pdf);
    for (const char* s :
         {"TALLERES MORENO", "B50123456", "LISTADO DE PRUEBA", "CONCEPTO 2.3", "3.703,68 €",
          "03/03/2025", "Página 2 / 2", "Total de páginas del listado: 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // The logo test holds for PDF output as well.
    setCompany("");
    EXPECT_EQ(PrintService::writePdf(nullptr, listing(1), dir.filePath("b.pdf")),
              PrintOutcome::NoLogo);
    // The refusal has to come before the file is created, or an empty PDF would be left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("b.pdf")));
}

TEST_F(PrintServiceTest, PreviewOnAPrinterThisWorkstationLacksOpensAsPdf) {
    // The real preview is needed here, since a sink would take the report before any dialog
    // opened.
    PrintService::setSink({});
    setPrinters("T", "E", "IMPRESORA QUE NO EXISTE");
    // The missing printer does not stop a preview: it opens all the same and one message names the
    // printer.
    EXPECT_TRUE(previewShown());
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.contains("IMPRESORA QUE NO EXISTE"));
    // A direct print cannot go anywhere: the engine's text.
    msgs->shown.clear();
    EXPECT_EQ(PrintService::run(nullptr, ticket()), PrintOutcome::Failed);
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.contains("«T»")) << msgs->shown[0].text.toStdString();
}

TEST_F(PrintServiceTest, ThePdfPrinterWritesDirectPrintsIntoFilesAndPreviewsAsPdf) {
    PrintService::setSink({});
    // "PDF" is set for tickets and for listings, because the ticket below is printed directly and
    // the listing afterwards is previewed.
    setPrinters("PDF", "E", "PDF");
    EXPECT_EQ(PrintService::run(nullptr, ticket()), PrintOutcome::Shown);
    // The file goes to a "PDF" folder under the test's data folder, and its name starts with that
    // of the layout.
    const QStringList written = QDir(dir.filePath("PDF")).entryList({"lprueba *.pdf"});
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(pdfText(dir.filePath("PDF/" + written[0])).contains("CONCEPTO 1.3"));
    ASSERT_EQ(msgs->shown.size(), 1);
    // The user is told the name of the file, as no paper or dialog shows where the print went.
    EXPECT_TRUE(msgs->shown[0].text.contains(written[0])) << msgs->shown[0].text.toStdString();

    // A preview on it opens without the notice of a missing printer.
    msgs->shown.clear();
    EXPECT_TRUE(previewShown());
    EXPECT_TRUE(msgs->shown.isEmpty());
}

// The print scratch table.
class ScratchTest : public PrintServiceTest {
protected:
    // Takes whole cents, so 1250 is 12.50.
    static Decimal euros(qint64 cents) { return Decimal::fromStored(cents, 2); }
    // Removed rows stay in the table with `deleted` set, so they have to be filtered out to see
    // what is still in use.
    Rows liveRows(QSqlDatabase d) {
        return rows(d, "SELECT * FROM impresion WHERE deleted = 0 ORDER BY co_imp");
    }
};

TEST_F(ScratchTest, LinesAreWrittenInOrderWithTheirTotals) {
    Scratch s(db());
    // The totals are handed in ready-made and agree with the figures: 2 × 12.50 less 10 % is
    // 22.50, 1 h 30 min at 40.00 is 60.00, and 20 min at 33.33 is 11.11. The last two numbers are
    // the document, 7, and the vehicle, 3.
    s.write({Scratch::partLine("FILTRO DE ACEITE", euros(1250), 2, euros(1000), euros(2250), 7, 3),
             Scratch::labourLine("CAMBIO DE ACEITE", euros(4000), 1, 30, euros(6000), 7, 3),
             Scratch::labourLine("DIAGNOSIS", euros(3333), 0, 20, euros(1111), 7, 3)});
    const Rows r = s.document(7);
    ASSERT_EQ(r.size(), 3);
    // The key has to rise in the order of writing, because the lines are printed in that order.
    EXPECT_LT(r[0].value("co_imp").toLongLong(), r[1].value("co_imp").toLongLong());
    EXPECT_LT(r[1].value("co_imp").toLongLong(), r[2].value("co_imp").toLongLong());
    // A part line keeps its discount and its stored net total.
    EXPECT_EQ(r[0].value("descu").toLongLong(), 1000);
    EXPECT_EQ(r[0].value("total").toLongLong(), 2250);
    EXPECT_EQ(r[0].value("mi").toLongLong(), 0);
    // A labour line keeps its hours, minutes and stored total.
    EXPECT_EQ(r[1].value("total").toLongLong(), 6000);
    EXPECT_EQ(r[1].value("canthor").toLongLong(), 1);
    EXPECT_EQ(r[1].value("mi").toLongLong(), 30);
    EXPECT_EQ(r[2].value("total").toLongLong(), 1111);
    // The same three rows are found by document, by vehicle and as the whole session; a number
    // that was not written finds none.
    EXPECT_EQ(s.vehicle(3).size(), 3);
    EXPECT_EQ(s.rows().size(), 3);
    EXPECT_TRUE(s.document(8).isEmpty());
    EXPECT_TRUE(s.vehicle(0).isEmpty());
}

TEST_F(ScratchTest, RowsAreGoneAfterThePrintAlsoWhenItIsRefused) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        setPrinters("T", "E", refused ? "" : "L");
        Scratch s(db());
        s.write({Scratch::labourLine("PINTURA", euros(4000), 1, 30, euros(6000), 7, 3)});
        PrintJob job = listing(1);
        // The rows are read into the job before it runs, and the clean-up given to `run` removes
        // them from the table whether the job prints or is refused.
        job.rows["lineas"] = s.document(7);
        const PrintOutcome o = PrintService::run(nullptr, job, [&] { s.remove(); });
        EXPECT_EQ(o, refused ? PrintOutcome::NoPrinter : PrintOutcome::Shown);
        EXPECT_TRUE(liveRows(db()).isEmpty());
    }
    // The next print numbers above the rows of the earlier ones (deleted, not yet purged).
    const qint64 highest = scalar(db(), "SELECT max(co_imp) FROM impresion").toLongLong();
    // The highest number was taken over all rows, deleted ones included, so a new line cannot
    // reuse the key of a row that is still in the table.
    Scratch next(db());
    next.write({Scratch::labourLine("PINTURA", euros(4000), 1, 0, euros(4000), 7, 3)});
    EXPECT_GT(next.document(7).value(0).value("co_imp").toLongLong(), highest);
}

TEST_F(ScratchTest, PrintsAtTheSameMomentSeeOnlyTheirOwnRows) {
    // A second connection stands for the other workstation; the session number is what keeps the
    // two sets of rows apart.
    auto other = second();
    Scratch mine(db());
    Scratch theirs(other->db());
    EXPECT_NE(mine.session(), theirs.session());
    // The same document and vehicle printed on two workstations at once.
    mine.write({Scratch::labourLine("MIA", euros(1000), 1, 0, euros(1000), 7, 3)});
    // Document 7 and vehicle 3 are the same as above, so a search by those numbers alone would
    // return three rows instead of one and two.
    theirs.write({Scratch::labourLine("SUYA 1", euros(1000), 2, 0, euros(2000), 7, 3),
                  Scratch::labourLine("SUYA 2", euros(1000), 3, 0, euros(3000), 7, 3)});
    ASSERT_EQ(mine.document(7).size(), 1);
    EXPECT_EQ(mine.document(7)[0].value("descripcio"), "MIA");
    EXPECT_EQ(mine.vehicle(3).size(), 1);
    EXPECT_EQ(theirs.document(7).size(), 2);
    mine.remove();
    EXPECT_EQ(theirs.document(7).size(), 2); // the other print's rows stay until it ends
    theirs.remove();
    EXPECT_TRUE(liveRows(db()).isEmpty());
}

TEST_F(ScratchTest, AnInterruptedPrintLeavesNoLiveRows) {
    try {
        // The exception leaves the scope without a call to `remove`, so it is the destructor that
        // has to clear the rows.
        Scratch s(db());
        s.write({Scratch::labourLine("PINTURA", euros(4000), 1, 0, euros(4000), 7, 3)});
        throw StoreError("interrumpida");
    } catch (const StoreError&) {
    }
    EXPECT_TRUE(liveRows(db()).isEmpty());
    // One deleted row proves that the line had really been written and was then marked, not that
    // nothing was stored.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM impresion WHERE deleted = 1").toInt(), 1);
}
