/*
 * Tests the report engine from template text to finished output. Layouts are parsed into
 * templates, a Report is given values and rows, and the result is read back as HTML, as a PDF
 * through the programs pdftotext, pdfinfo, pdfimages and pdftoppm, or from the preview dialog.
 * Later tests compare the quicker ways of drawing with the slower ones they stand in for: row
 * bands with ordinary text, width bounds with shaped text, cells rendered from fields with the
 * template library, and replayed headers with their documents. Most listings share one fixture,
 * whose amounts and dates follow from the row number.
 */
#include "core/decimal.h"
#include "core/format.h"
#include "report/partpicture.h"
#include "report/report.h"
#include "report/reporterror.h"
#include "report/reportfont.h"
#include "report/rowband.h"
#include "support/fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>
#include <random>

namespace velmor {
namespace {

// The program's layouts with the ones made for these tests.
const QString layouts = velmor::test::testLayouts();

// Runs a program and returns its standard output. It uses EXPECT and not ASSERT because a function
// that returns a value cannot leave through ASSERT; after a failure the caller goes on with
// whatever was printed, so its own checks may fail too.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf) { return run("pdftotext", {"-layout", pdf, "-"}); }

// The page count according to pdfinfo. Output without a "Pages:" line gives -1, which can never
// equal a real count, so the comparison in the test fails.
int pdfPages(const QString& pdf) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The rows of the example listing: one customer per row, amounts as money text.
Report::RowSet customers(int n) {
    // Values grow with the row number so that a test can work out any row. Row 120 is dated 120
    // days after 1 January 2025, which is 1 May, and its amount is 120 × 1.234,56 = 148.147,20.
    Report::RowSet rows;
    for (int i = 1; i <= n; ++i)
        rows.append({{"codigo", i},
                     {"nombre", QString("CLIENTE %1 S.L.").arg(i)},
                     {"poblacion", "ZARAGOZA"},
                     {"telefono", "976000000"},
                     {"fecha", QDate(2025, 1, 1).addDays(i)},
                     {"importe", fmt::money(Decimal::fromStored(i * 123456, 2))}});
    return rows;
}

// Gives each test a filled listing and a temporary folder. GoogleTest builds a new fixture per
// test, so file names may repeat between tests without clashing, and the folder goes when the
// fixture is destroyed.
class ReportTest : public ::testing::Test {
protected:
    Report listing(int rows) {
        Report r = Report::load(layouts, "llistado_ejemplo");
        r.setValue("empresa", QVariantMap{{"nomtien", "TALLERES MORENO"},
                                          {"cif", "B50123456"},
                                          {"direcion", "CALLE MAYOR, 12"},
                                          {"c_postal", "50001"},
                                          {"poblacion", "ZARAGOZA"},
                                          {"provincia", "ZARAGOZA"},
                                          {"telefono1", "976123456"}});
        r.setValue("titulo", "Listado de Clientes");
        r.setRows("filas", customers(rows));
        r.setValue("registros", rows);
        // The sum of 1 to n times 1.234,56: for 120 rows, 123456 × 7260 = 896290560 hundredths, or
        // 8.962.905,60. The LL keeps the product in 64 bits; in a 32-bit int it would overflow
        // from 132 rows on.
        r.setValue("total", fmt::money(Decimal::fromStored(123456LL * rows * (rows + 1) / 2, 2)));
        return r;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ReportTest, LongListingSpansPagesWithHeaderFooterAndPageCountOnEach) {
    const Report r = listing(120);
    const int pages = r.pageCount();
    ASSERT_GT(pages, 1);
    r.writePdf(path("lista.pdf"));
    EXPECT_EQ(pdfPages(path("lista.pdf")), pages);

    const QString text = pdfText(path("lista.pdf"));
    // pdftotext ends each page with a form feed, so the text splits into pages there. Skipping
    // empty parts drops the piece after the last one, which would otherwise count as a page more.
    const QStringList pageTexts = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    for (int i = 0; i < pages; ++i) {
        const QString& t = pageTexts[i];
        EXPECT_TRUE(t.contains(QString("Página %1 / %2").arg(i + 1).arg(pages))) << i + 1;
        EXPECT_TRUE(t.contains("TALLERES MORENO")) << "membrete en la página " << i + 1;
        EXPECT_TRUE(t.contains("Listado de Clientes")) << i + 1;
        EXPECT_TRUE(t.contains("Importe")) << "cabecera de tabla en la página " << i + 1;
    }
    EXPECT_TRUE(text.contains("C.I.F.: B50123456"));
    EXPECT_TRUE(text.contains("CLIENTE 1 S.L."));
    EXPECT_TRUE(text.contains("CLIENTE 120 S.L."));
    EXPECT_TRUE(text.contains("02/01/2025")); // the date of row 1
    EXPECT_TRUE(text.contains("01/05/2025")); // row 120
    EXPECT_TRUE(text.contains("1.234,56 €"));
    EXPECT_TRUE(text.contains("148.147,20 €")); // row 120
    EXPECT_TRUE(text.contains("Total importe"));
    EXPECT_TRUE(pageTexts.last().contains("8.962.905,60 €")); // the total, on the last page
    // Each row is printed once: none is lost or repeated at a page break.
    EXPECT_EQ(text.count(QRegularExpression("CLIENTE \\d+ S\\.L\\.")), 120);
}

TEST_F(ReportTest, EmptyRowSetPrintsItsNoticeOnOnePage) {
    const Report r = listing(0);
    EXPECT_EQ(r.pageCount(), 1);
    r.writePdf(path("vacio.pdf"));
    const QString text = pdfText(path("vacio.pdf"));
    EXPECT_TRUE(text.contains("No hay datos que listar."));
    EXPECT_TRUE(text.contains("Página 1 / 1"));
    // The total of no rows is still printed, as a formatted zero.
    EXPECT_TRUE(text.contains("0,00 €"));
}

TEST_F(ReportTest, ValuesAreEscapedUnlessRaw) {
    Report r = listing(1);
    Report::RowSet rows = customers(1);
    // Holds every character that HTML escaping touches: angle brackets, ampersand, double and
    // single quotes. The second setRows replaces the row that listing() put in.
    rows[0]["nombre"] = "<b>PÉREZ & HIJOS</b> \"EL 'RÁPIDO'\"";
    r.setRows("filas", rows);
    const QString html = r.bodyHtml();
    EXPECT_TRUE(
        html.contains("&lt;b&gt;PÉREZ &amp; HIJOS&lt;/b&gt; &quot;EL &#39;RÁPIDO&#39;&quot;"));
    EXPECT_FALSE(html.contains("<b>PÉREZ"));
    r.writePdf(path("escapado.pdf"));
    // In the PDF the escapes are gone again: the HTML reader turned them back into the characters
    // the user typed, and no bold was applied.
    EXPECT_TRUE(pdfText(path("escapado.pdf")).contains("<b>PÉREZ & HIJOS</b>"));

    // Two braces escape the value and turn a line break into a br tag; three braces, or an
    // ampersand after two, insert it as it is.
    const Template t = Template::parse("{{a}}|{{{a}}}|{{&a}}|{{n}}", "prueba");
    EXPECT_EQ(t.render({{"a", "<i>x</i>"}, {"n", "una\ndos"}}),
              "&lt;i&gt;x&lt;/i&gt;|<i>x</i>|<i>x</i>|una<br>dos");
}

TEST_F(ReportTest, LogoIsLoadedFromItsFilePath) {
    QDir(dir.path()).mkpath("Logo con espacios");
    const QString logo = path("Logo con espacios/logotipo.png");
    QImage img(200, 80, QImage::Format_RGB32);
    img.fill(QColor("#1f3a5f"));
    ASSERT_TRUE(img.save(logo));

    // Writes the report and counts the different image objects in the PDF, not the times they are
    // drawn. simplified() reduces the padding between columns to one space, so that field 10,
    // counting from zero, is the object number on every line.
    auto images = [&](const Report& r, const QString& pdf) {
        r.writePdf(pdf);
        // pdfimages -list: two header lines, then one line per image drawn on a page; the
        // images embedded are the distinct object numbers.
        QSet<QString> objects;
        const QStringList lines = run("pdfimages", {"-list", pdf}).trimmed().split(u'\n');
        for (qsizetype i = 2; i < lines.size(); ++i)
            objects.insert(lines[i].simplified().section(u' ', 10, 10));
        return int(objects.size());
    };
    Report without = listing(3);
    EXPECT_EQ(images(without, path("sin.pdf")), 0);
    // Drawn on the header of every page, decoded and embedded once.
    Report with = listing(120);
    // The company is one nested map, so it is taken out, given its logo and set again whole;
    // setting a map with the logo alone would lose the name and address.
    QVariantMap empresa = with.values()["empresa"].toMap();
    empresa["logo"] = logo;
    with.setValue("empresa", empresa);
    // With several pages, several headers show the logo, so a count of 1 proves that they share
    // one object.
    ASSERT_GT(with.pageCount(), 2);
    EXPECT_EQ(images(with, path("con.pdf")), 1);
}

// Each case renders one template with its values. A section is skipped for a missing name, false,
// zero, blank text or an empty list, and its inverted twin is printed instead. Over a list it
// repeats per row: with rows a and b, _fila counts 1 and 2, _par holds only for the second, and t,
// absent from the rows, comes from outside, giving "1a!,2pb!,".
TEST(Template, SectionsFlagsAndLookup) {
    struct Case {
        const char* text;
        QVariantMap values;
        const char* expected;
    } cases[] = {
        {"{{#f}}sí{{/f}}{{^f}}no{{/f}}", {{"f", true}}, "sí"},
        {"{{#f}}sí{{/f}}{{^f}}no{{/f}}", {{"f", false}}, "no"},
        {"{{#f}}sí{{/f}}{{^f}}no{{/f}}", {}, "no"},
        {"{{#f}}sí{{/f}}{{^f}}no{{/f}}", {{"f", " "}}, "no"}, // a resting blank text
        {"{{#f}}sí{{/f}}{{^f}}no{{/f}}", {{"f", 0}}, "no"},
        {"{{#f}}sí{{/f}}{{^f}}no{{/f}}", {{"f", QVariant::fromValue(Decimal())}}, "no"},
        {"{{#f}}{{f}}{{/f}}", {{"f", QVariant::fromValue(Decimal::fromStored(-150, 2))}}, "-1,50"},
        {"{{d}}", {{"d", QDate(2024, 2, 29)}}, "29/02/2024"},
        {"{{d}}", {{"d", QDate()}}, ""},
        {"{{#r}}{{_fila}}{{#_par}}p{{/_par}}{{x}}{{t}},{{/r}}",
         {{"t", "!"}, {"r", QVariantList{QVariantMap{{"x", "a"}}, QVariantMap{{"x", "b"}}}}},
         "1a!,2pb!,"},
        {"{{#e}}{{nombre}} ({{cif}}){{/e}}{{e.nombre}}",
         {{"e", QVariantMap{{"nombre", "TALLER"}, {"cif", "B1"}}}},
         "TALLER (B1)TALLER"},
        {"{{#r}}x{{/r}}{{^r}}vacío{{/r}}", {{"r", QVariant::fromValue(Report::RowSet())}}, "vacío"},
        {"a{{! nota }}b{{desconocido}}c", {}, "abc"},
        // A value prints as handed over, while its section follows the truth of the value.
        {"{{f}}{{#f}}x{{/f}}{{^f}}-{{/f}}",
         {{"f", QVariant::fromValue(Decimal::fromStored(0, 2))}},
         "0,00-"},
        {"{{f}}{{#f}}x{{/f}}{{^f}}-{{/f}}", {{"f", false}}, "No-"},
        {"{{#e.t}}x{{/e.t}}{{^e.t}}-{{/e.t}}", {{"e", QVariantMap{{"t", " "}}}}, "-"},
        // The innermost scope decides, also for a false value of the same name outside.
        {"{{#r}}{{#p}}{{p}}{{/p}}{{^p}}_{{/p}},{{/r}}",
         {{"p", ""},
          {"r", QVariant::fromValue(Report::RowSet{{{"p", "A"}}, {{"p", 0}}, {{"x", 1}}})}},
         "A,_,_,"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Template::parse(QString::fromUtf8(c.text), "prueba").render(c.values),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(Template, ErrorsNameTheLayoutAndLine) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"uno\n{{#filas}}dos", "línea 2: la sección «filas» no se cierra"},
        {"{{#a}}{{/b}}", "cierre «b» donde se esperaba el de «a»"},
        {"\n\n{{/a}}", "línea 3: cierre «a» sin su apertura"},
        {"{{nombre", "falta el cierre"},
        {"{{}}", "etiqueta sin nombre"},
        {"{{> noexiste}}", "no existe el parcial «noexiste»"},
        {"{{> bucle}}", "demasiados parciales anidados"},
    };
    // Stands in for the folder of partials. "bucle" includes itself, so only the limit on nesting
    // ends its parsing; any other name returns an empty string, which the parser reports as a
    // partial that does not exist.
    const Template::PartialLoader partials = [](const QString& name) {
        return name == "bucle" ? QStringLiteral("x{{> bucle}}") : QString();
    };
    for (const auto& c : cases) {
        try {
            Template::parse(c.text, "lprueba", partials);
            // Reached only when parse returns without throwing. ADD_FAILURE records the failure
            // and lets the remaining cases run.
            ADD_FAILURE() << "sin error: " << c.text;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains("«lprueba»")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mentions)))
                << e.message().toStdString();
        }
    }
}

TEST(Layout, SectionsPageOptionsAndErrors) {
    const Layout l = Layout::fromText("nota\n<!--page size=A5 orientation=landscape margins=5-->\n"
                                      "<!--header-->C{{page}}<!--body-->\n\n{{a}}<!--footer-->P",
                                      layouts, "lprueba");
    EXPECT_EQ(l.page().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(l.page().orientation(), QPageLayout::Landscape);
    // A single number in margins applies to all four sides.
    EXPECT_EQ(l.page().margins(), QMarginsF(5, 5, 5, 5));
    EXPECT_TRUE(l.hasHeader());
    EXPECT_EQ(l.header().render({{"page", 2}}), "C2");
    EXPECT_EQ(l.footer().render({}), "P");

    try {
        Layout::fromText("<!--body-->\n\n{{#a}}<!--footer-->P", layouts, "lprueba");
        ADD_FAILURE();
    } catch (const ReportError& e) { // the line of the file, not of the section
        EXPECT_TRUE(e.message().contains("línea 3")) << e.message().toStdString();
    }
    // Refused options and structure: a page size that is not known, two margins given, and a
    // section that appears twice.
    EXPECT_THROW(Layout::fromText("<!--page size=B7-->", layouts, "x"), ReportError);
    EXPECT_THROW(Layout::fromText("<!--page margins=1,2-->", layouts, "x"), ReportError);
    EXPECT_THROW(Layout::fromText("<!--body-->a<!--body-->b", layouts, "x"), ReportError);
    try {
        Report::load(layouts, "lnoexiste");
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("No se encuentra el formato de informe «lnoexiste»"));
    }
}

// Measuring and writing must both refuse a header that leaves no room for the body, and the failed
// export may leave no file behind, not even an empty one.
TEST_F(ReportTest, HeaderTooTallForThePageIsAnError) {
    Report r(Layout::fromText("<!--page size=80x60 margins=5--><!--header-->"
                              "<p style='font-size:60pt'>A<br>B</p><!--body-->x",
                              layouts, "ltiket"));
    EXPECT_THROW(r.pageCount(), ReportError);
    EXPECT_THROW(r.writePdf(path("no.pdf")), ReportError);
    EXPECT_FALSE(QFile::exists(path("no.pdf")));
}

TEST_F(ReportTest, PrintingOnAPrinterThatIsNotThereFails) {
    const Report r = listing(2);
    try {
        r.print("IMPRESORA INEXISTENTE");
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), "La impresora «IMPRESORA INEXISTENTE» no está disponible en este "
                               "equipo.");
    }
    // A name of blanks is refused as well; it does not fall back to some default printer.
    EXPECT_THROW(r.print("  "), ReportError);
    // The check on the printer has to come before the dialog opens. preview is modal, so a dialog
    // shown here would wait for someone to close it.
    EXPECT_THROW(r.preview(nullptr, "IMPRESORA INEXISTENTE"), ReportError);
    // The folder of the target is not created on demand; a path that cannot be written is an
    // error.
    EXPECT_THROW(r.writePdf(path("no/existe/lista.pdf")), ReportError);
}

TEST_F(ReportTest, PreviewShowsEveryPage) {
    const Report r = listing(120);
    const int pages = r.pageCount();
    int shown = -1;
    // preview does not return until its dialog closes, so the inspection is queued first and runs
    // inside the dialog's own event loop. reject() then closes the dialog; without it the test
    // would wait for ever.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* widget = dlg->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        // Counted by the preview widget itself, so it tests the pages really handed to the dialog,
        // not the report's own figure.
        shown = widget->pageCount();
        dlg->reject();
    });
    r.preview(nullptr);
    EXPECT_EQ(shown, pages);
}

TEST_F(ReportTest, PreviewFromASmallDialogOpensAtTheMainWindowsSize) {
    // The launcher is a small fixed dialog whose parent is the main window. The preview is given
    // only the launcher, so it must find the larger window through it to open at 1300 × 740.
    QWidget main;
    main.resize(1300, 740);
    QDialog launcher(&main);
    launcher.setFixedSize(480, 320);
    const Report r = listing(3);
    QSize opened;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        opened = dlg->size();
        dlg->reject();
    });
    r.preview(&launcher);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // On a screen smaller than the main window the expected size is cut to the space available, so
    // the test also holds on small displays.
    EXPECT_EQ(opened, QSize(1300, 740).boundedTo(screen));
    EXPECT_GT(opened.width(), 480);
    EXPECT_GT(opened.height(), 320);
}

// One report is reused for all the cases, so a body kept from the previous value would show up as
// the wrong text. The section follows the truth of the value while the tag prints it as given: 0
// yields "no0", an empty text just "no".
TEST_F(ReportTest, AValueChangedAfterTheFirstOutputIsReadAnew) {
    Report r(Layout::fromText("{{#a}}sí{{/a}}{{^a}}no{{/a}}{{a}}", layouts, "lprueba"));
    struct Case {
        QVariant value;
        const char* expected;
    } cases[] = {{0, "no0"},
                 {1, "sí1"},
                 {"", "no"},
                 {"X", "síX"},
                 {QVariant::fromValue(Decimal::fromStored(0, 2)), "no0,00"}};
    for (const Case& c : cases) {
        r.setValue("a", c.value);
        EXPECT_EQ(r.bodyHtml().toStdString(), c.expected);
    }
}

} // namespace
} // namespace velmor

namespace velmor {
namespace {

// A listing whose rows are a band: drawn by the engine, page after page, with the text before
// and after them; a band that is not one table of one row is laid out as ordinary text.
TEST_F(ReportTest, RowBandListsEveryRowInOrderOverThePages) {
    // The same page around either kind of band, so both must give the same text. The inverted
    // section after the rows prints its notice only when there are none.
    auto layout = [&](const QString& band) {
        return Layout::fromText(
            "<!--page size=A5 margins=10--><!--style-->{{> estilo}}"
            "<!--header--><p>Cabecera {{page}}</p><!--body--><p>Antes</p><!--rows filas-->" +
                band +
                "<!--after-->{{^filas}}<p>Ninguna</p>{{/filas}}<p>Total {{registros}}</p>"
                "<!--footer--><p>Página {{page}} / {{PGN}}</p>",
            layouts, "lbanda");
    };
    const QString oneRow =
        "<table class=\"lineas\" width=\"100%\"><tr{{#_par}} class=\"par\"{{/_par}}>"
        "<td width=\"20%\" class=\"num\">{{codigo}}</td><td width=\"80%\">"
        "{{nombre}}</td></tr></table>";
    // Two table rows per record, so this one cannot be drawn as a band and takes the path of
    // ordinary text.
    const QString twoRows = "<table width=\"100%\"><tr><td>{{codigo}}</td></tr><tr><td>"
                            "{{nombre}}</td></tr></table>";
    for (const QString& band : {oneRow, twoRows}) {
        // No rows, a single row, and enough rows to need several pages.
        for (int n : {0, 1, 150}) {
            Report r(layout(band));
            Report::RowSet rows = customers(n);
            if (n > 0) rows[0]["nombre"] = "PÉREZ & HIJOS <S.L.>";
            // 400 characters that must wrap, making row 2 much taller than its neighbours. It also
            // replaces the name "CLIENTE 2", which is why the check on the order starts at row 3.
            if (n > 1) rows[1]["nombre"] = QString("MUY LARGO ").repeated(40);
            r.setRows("filas", rows);
            r.setValue("registros", n);
            const int pages = r.pageCount();
            // The footer prints this total, which is known only once pageCount has laid the report
            // out. It is set afterwards, and writePdf must show it without changing the number of
            // pages.
            r.setValue("PGN", pages);

            const QString pdf = path(QString("banda%1.pdf").arg(n));
            r.writePdf(pdf);
            // simplified() turns line ends and form feeds into single spaces, so a phrase is found
            // even where the output breaks it over two lines.
            const QString text = pdfText(pdf).simplified();
            // Names the case in the failure messages, since the same checks run for six
            // combinations of band and row count.
            SCOPED_TRACE(QString("%1 filas, %2")
                             .arg(n)
                             .arg(band == oneRow ? "banda" : "texto")
                             .toStdString());
            EXPECT_EQ(pdfPages(pdf), pages);
            EXPECT_EQ(pages > 1, n == 150);
            // arg replaces both marks with the same number, so this looks for the footer of the
            // last page, such as "Página 4 / 4" in a report of four.
            EXPECT_TRUE(text.contains(QString("Página %1 / %1").arg(pages)));
            EXPECT_TRUE(text.contains("Antes"));
            EXPECT_TRUE(text.contains(QString("Total %1").arg(n)));
            EXPECT_EQ(text.contains("Ninguna"), n == 0);
            EXPECT_EQ(text.contains("PÉREZ & HIJOS <S.L.>"), n > 0);
            // A value changed after the report was laid out shows in the next output.
            r.setValue("registros", 999);
            r.writePdf(pdf);
            EXPECT_TRUE(pdfText(pdf).contains("Total 999"));
            if (n == 150) {
                // Every row once, in order, the last one on the last page.
                qsizetype at = 0;
                for (int i = 3; i <= n; ++i) {
                    // Each search starts at the row found before it. A row that is missing, or
                    // printed earlier than its turn, gives -1 and fails the comparison. The ending
                    // " S.L." keeps row 15 from matching row 150.
                    const qsizetype next = text.indexOf(QString("CLIENTE %1 S.L.").arg(i), at);
                    ASSERT_GT(next, at) << i;
                    at = next;
                }
                EXPECT_GT(text.indexOf(QString("Página %1 / %1").arg(pages)), at);
            }
        }
    }
}

// The band's shading and rules, drawn a page at a time: every row ruled at its foot, the even
// rows shaded, none drawn twice or off its row.
TEST_F(ReportTest, RowBandShadesTheEvenRowsAndRulesEveryRow) {
    Report r(Layout::fromText(
        "<!--page size=A5 margins=10--><!--style-->{{> estilo}}<!--body--><!--rows filas-->"
        "<table class=\"lineas\" width=\"100%\"><tr{{#_par}} class=\"par\"{{/_par}}>"
        "<td width=\"20%\">{{codigo}}</td><td "
        "width=\"80%\">{{nombre}}</td></tr></table><!--after-->",
        layouts, "lbanda"));
    r.setRows("filas", customers(7));
    const QString pdf = path("rayas.pdf");
    r.writePdf(pdf);
    // A5 is 148 mm wide, about 874 pixels at 150 dots per inch. -singlefile leaves the page number
    // out of the name, so the image is exactly rayas.png.
    run("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, path("rayas")});
    const QImage page(path("rayas.png"));
    ASSERT_FALSE(page.isNull());
    // Down a column at the right of the second cell, clear of its text.
    const int x = qRound(page.width() * (10 + 0.95 * 128) / 148);
    int rules = 0, shaded = 0, length = 0;
    char previous = 'w';
    // Walks down the column and gathers pixels of one kind into runs: 'r' for a rule, 's' for
    // shading, 'w' for white. The loop takes one step past the last row, with white as its value,
    // so that a rule or shading touching the bottom edge is closed and counted.
    for (int y = 0; y <= page.height(); ++y) {
        const int gray = y < page.height() ? qGray(page.pixel(x, y)) : 255;
        const char kind = gray < 236 ? 'r' : gray < 252 ? 's' : 'w';
        if (kind == previous) {
            ++length;
            continue;
        }
        if (previous == 'r') ++rules;
        // A run is judged when it ends. Shading must last more than 10 pixels, so the pale pixels
        // at the softened edge of a rule are not taken for a shaded row.
        if (previous == 's' && length > 10) ++shaded;
        previous = kind;
        length = 1;
    }
    EXPECT_EQ(rules, 7);
    // Rows 2, 4 and 6 of the seven.
    EXPECT_EQ(shaded, 3);
}

} // namespace
} // namespace velmor

namespace velmor {
namespace {

// What a row band takes as the width of a text on one line without shaping it is never less
// than the width of the text shaped, in the carried fonts (kerning that widens a pair too):
// a row is never laid out on fewer lines than its texts are drawn on.
TEST(RowBandWidths, AreNeverLessThanTheShapedWidth) {
    // A one-pixel image that serves only to carry a resolution: font metrics read the dots per
    // inch from their device, here 1200, given in dots per metre as Qt asks.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(1200 / 0.0254));
    device.setDotsPerMeterY(qRound(1200 / 0.0254));
    QTextOption option;
    option.setUseDesignMetrics(true);
    QString latin;
    for (char16_t c = 0x20; c <= 0xff; ++c)
        if (QChar(c).isPrint()) latin += QChar(c);
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    std::mt19937 random(43);
    // Both ends of the distribution are included, hence size minus one for the last index. Texts
    // are from 1 to 40 characters long.
    std::uniform_int_distribution<int> pick(0, int(latin.size()) - 1), length(1, 40);
    QStringList texts{"-J", "C-", "«Æ", "AVENIDA DE CATALUÑA, 12", "TRANSPORTES EBRO S.L."};
    for (int i = 0; i < 2000; ++i) {
        QString t;
        for (int n = length(random); n > 0; --n)
            t += latin[pick(random)];
        texts << t;
    }
    for (const bool bold : {false, true})
        for (const qreal size : {6.5, 8.0, 11.0}) {
            QFont font(ReportFont::family());
            font.setPointSizeF(size);
            font.setBold(bold);
            // Widths depend on family, size, weight and device, so each of the six fonts gets an
            // object of its own and measures all 2005 texts.
            RowBand::Widths widths(font, &device, option);
            const QFontMetricsF metrics(font, &device);
            for (const QString& t : texts)
                EXPECT_GE(widths.bound(t) + 0.01, metrics.horizontalAdvance(t, option))
                    << t.toStdString() << (bold ? " bold " : " ") << size;
            // A negative result means that there is no bound for this text, so it must not be
            // compared as a width.
            EXPECT_LT(widths.bound(QString::fromUcs4(U"\u0416")), 0); // beyond Latin-1
        }
}

// A band cell made of text and plain values renders from the rows themselves as the
// template library renders it, in every layout of the program that has a band: values
// escaped, line breaks, a field the row lacks read from the report's values.
TEST(RowBandCells, RenderFromTheRowsAsTheLibraryDoes) {
    int checked = 0;
    for (const QString& file : QDir(VELMOR_SOURCE_DIR "/informes").entryList({"l*.html"})) {
        const Layout l = Layout::load(VELMOR_SOURCE_DIR "/informes", QFileInfo(file).baseName());
        if (l.rowsName().isEmpty()) continue;
        QVariantMap row, top{{"hoy", QDate(2026, 3, 5)}, {"titulo", "Título & <otro>"}};
        int i = 0;
        for (const QString& name : l.reads()) {
            // Deals the kinds of value out in turn over the names the layout reads: text with a
            // line break and characters to escape, a negative amount, a date, and a null. Every
            // fifth name is left out of the row, which is not the same as null: that field has to
            // be looked up in the report's values.
            switch (i++ % 5) {
            case 0: row[name] = QString("O'BRIEN & \"HIJOS\" <S.L.>\nSEGUNDA"); break;
            case 1: row[name] = QVariant::fromValue(Decimal::fromStored(-123456, 2)); break;
            case 2: row[name] = QDate(2025, 12, 31); break;
            case 3: row[name] = QVariant(); break;
            default: break; // read from the report's values, or nothing
            }
        }
        // The same data in the form the library expects: the report's values with a list of one
        // row under the name of the band, so that row 0 is the row rendered directly.
        const Template::Values values(
            QVariantMap{{"hoy", top["hoy"]},
                        {"titulo", top["titulo"]},
                        {l.rowsName(), QVariant::fromValue(Report::RowSet{row})}});
        for (const Template& cell : l.rowCells()) {
            // Empty for a cell that holds more than text and plain values; such a cell has no
            // direct form to compare.
            const auto direct = cell.renderFields(row, top);
            if (!direct) continue;
            EXPECT_EQ(*direct, cell.renderRow(values, l.rowsName(), 0)) << file.toStdString();
            ++checked;
        }
    }
    // Guards against a test that passes by skipping everything, for instance if the direct form
    // stopped being offered.
    EXPECT_GT(checked, 50);
}

// A header or footer replayed draws what its document draws: shapes, the image and every text
// at its place and in its colour; after its page number is set in place (a column that widens
// with it moves the other texts and rules, one that does not leaves them), it draws the new
// text and nothing of the old one.
TEST(PartPicture, ReplaysWhatItsDocumentDraws) {
    QImage direct(900, 240, QImage::Format_ARGB32_Premultiplied), replayed = direct;
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&direct);
    doc.setUseDesignMetrics(true);
    doc.setDefaultFont(QFont(ReportFont::family(), 9));
    // Covers what a header or footer may hold: a scaled image, coloured and styled text, a
    // background, borders and a page number aligned to the right, whose start moves when it gets
    // longer.
    doc.setHtml(QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\"><tr>"
        "<td><img src=\"" VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png\" "
        "height=\"48\"></td><td align=\"right\"><p style=\"color:#1f3a5f; "
        "font-size:15pt\"><b>TALLERES MORENO</b></p><p>CALLE MAYOR, 12<br>50001 ZARAGOZA</p>"
        "</td></tr></table><table width=\"100%\" cellspacing=\"0\" style=\"border-collapse:"
        "collapse\"><tr><td style=\"background-color:#d9e1ea; border-top: 1px solid "
        "#8c9aa8\">Impreso el <i>28/12/2026</i></td><td align=\"right\" style=\"color:#555555;"
        " border-top: 1px solid #8c9aa8\">Página 9 / 12</td></tr></table>"));
    doc.setTextWidth(880);
    const QRectF view(0, 0, 880, 230);
    // Both ways paint under the same conditions on a freshly whitened image, so nothing of the
    // previous pass can hide a difference. The offset of (10, 5) makes the replay respect the
    // painter's own transform.
    auto draw = [&](QImage& image, const std::function<void(QPainter&)>& paint) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(10, 5);
        paint(p);
    };
    PartPicture picture;
    picture.take(doc, view);
    // The first pass, with no text, replays the picture as taken. "10 / 12" is then a digit longer
    // than "9 / 12", and "11 / 12" has the same number of characters as the text it replaces.
    for (const QString& now : {QString(), QStringLiteral("10 / 12"), QStringLiteral("11 / 12")}) {
        if (!now.isEmpty()) {
            // The spaces around the slash keep the date 28/12/2026 from matching. The cursor has
            // the number selected, so insertText replaces it, and passing its own format keeps
            // colour and font.
            QTextCursor c = doc.find(QRegularExpression("\\d+ / 12"));
            ASSERT_FALSE(c.isNull());
            c.insertText(now, c.charFormat());
            // Must follow the edit: the picture was taken from the old text and would go on
            // drawing the old number.
            picture.retake(doc);
        }
        draw(direct, [&](QPainter& p) {
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = view;
            // Sets the colour of text that has none of its own, which would otherwise come from
            // the desktop's palette.
            ctx.palette.setColor(QPalette::Text, Qt::black);
            p.setClipRect(view);
            doc.documentLayout()->draw(&p, ctx);
        });
        draw(replayed, [&](QPainter& p) { picture.replay(p); });
        // Compares every pixel, with no tolerance: a text shifted or a trace of the old number is
        // enough to fail.
        EXPECT_EQ(replayed, direct) << "página " << now.toStdString();
    }
}

} // namespace
} // namespace velmor
