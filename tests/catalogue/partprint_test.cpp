/*
 * Runs the print choice of a catalogue part from its dialogs to the finished label, poster or
 * sheet, and checks what comes out. The fixture stores one part and sets a print sink that copies
 * each report into a list, so most tests judge layout, printer and text without a real printer.
 * The dialog replies are queued before the preview call, because the dialogs come up during that
 * call. The job builders are also called directly, where only their values matter, and the last
 * test removes the sink to look at the PDF file itself.
 */
#include "catalogue/frmetiquetas.h"
#include "catalogue/frmimprep.h"
#include "catalogue/partprint.h"
#include "core/credentials.h"
#include "core/document/productcode.h"
#include "support/fixture.h"
#include "ui/printservice.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;

namespace {

// One captured print. The report itself is kept beside the copied texts because page counting and
// bar decoding need it after the print call has returned.
struct Printed {
    QString layout, body, printer;
    QVariantMap values;
    Report report;
};

// The bars of a filled label as a scanner reads them: the label written as PDF, turned into
// a picture and decoded.
QString decodeBars(const Report& r, const QString& folder) {
    const QString pdf = folder + "/etiqueta.pdf";
    r.writePdf(pdf);
    QProcess ppm;
    // With -singlefile the picture is named etiqueta.png, without a page number, which is the name
    // zbarimg is given below. A failed tool is returned as text, so the caller's comparison shows
    // which one it was.
    ppm.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, folder + "/etiqueta"});
    if (!ppm.waitForFinished() || ppm.exitCode() != 0) return "pdftoppm failed";
    QProcess zbar;
    zbar.start("zbarimg", {"--quiet", "--raw", folder + "/etiqueta.png"});
    if (!zbar.waitForFinished()) return "zbarimg failed";
    // zbarimg ends the code with a line break, which has to go before the comparison. A picture
    // with no readable bars gives an empty text and fails there too.
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

class PartPrintTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        PrintService::setSink([this](const Report& r, const QString& printer) {
            printed.append({r.layout().name(), r.bodyHtml(), printer, r.values(), r});
        });
        printers("ZEBRA", "LASER", true);
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        // An offer part: 80,00 without VAT at 21 %; total cost 12,50.
        insertRow(db(), "producto",
                  {{"cod_producto", 10},
                   {"venta", "FILTRO DE ACEITE"},
                   {"cod_mod", 7},
                   {"impuestos", 2100},
                   {"costototal2", 1250},
                   {"precioms", 10000},
                   {"preciomc", 12100},
                   {"precioos", 8000},
                   {"preciooc", 9680},
                   {"precioys", 7000},
                   {"precioyc", 8470},
                   {"precioventa", "OFERTA"},
                   {"cod_barras", ProductCode::barras(10)}});
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture and is set for the whole process, so it must go
        // before the fixture does.
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // Both updates have no WHERE and replace the settings made in SetUp, so a test may call this
    // again for each case.
    void printers(const QString& labels, const QString& listings, bool logo) {
        run(libres(), "UPDATE impresoras SET etiquetas = :e, listados = :l",
            {{"e", labels}, {"l", listings}});
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", logo ? QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")
                        : QString("")}});
    }
    // The part as vrepuestos gives it.
    Row part(qint64 code = 10) {
        // The LEFT JOIN still gives the part when its model is not found, with the model columns
        // null. The row is read afresh on each call, so updates made by a test just before are
        // seen.
        return first(db(),
                     "SELECT p.*, m.marca, m.modelo, m.motor, m.año FROM producto p "
                     "LEFT JOIN modelo m ON m.cod_modelo = p.cod_mod WHERE p.cod_producto = :c",
                     {{"c", code}});
    }
    // The print choice answered with a button, then the label count (when labels).
    void answer(const char* choice, const QString& count = {}, const char* button = "cmdAceptar") {
        whenUp<FrmImpRep>([=](FrmImpRep* d) {
            drive(d).click(choice);
            // A null count means that no count window is expected. "0" is not null, so it still
            // answers that window.
            if (!count.isNull())
                whenUp<FrmEtiquetas>([=](FrmEtiquetas* e) {
                    EXPECT_EQ(drive(e).text("txtCantidad").trimmed(), "0");
                    drive(e).type("txtCantidad", count);
                    drive(e).click(button);
                });
        });
    }
    QList<Printed> printed;
};

// The count first, then the label printer; the label printed that many times on it.
TEST_F(PartPrintTest, LabelsCountThenPrinterThenThatManyDirectPrints) {
    struct Case {
        QString labelPrinter, count;
        const char* button;
        int prints;
        QString notice;
    };
    // A count of 0 and a cancelled count of 5 both print nothing and say nothing. A printer name
    // of spaces counts as none, and the last row shows that the missing printer is told even when
    // the count is 0.
    const Case cases[] = {
        {"ZEBRA", "3", "cmdAceptar", 3, ""},
        {"ZEBRA", "0", "cmdAceptar", 0, ""},
        {"ZEBRA", "5", "cmdCancelar", 0, ""},
        {"  ", "3", "cmdAceptar", 0, "No ha configurado la Impresora para Etiquetas"},
        {"", "0", "cmdAceptar", 0, "No ha configurado la Impresora para Etiquetas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.labelPrinter + "/" + c.count + "/" + c.button).toStdString());
        printers(c.labelPrinter, "LASER", false); // labels need no logo
        printed.clear();
        msgs->shown.clear();
        answer("cmdEtiquetas", c.count, c.button);
        PartPrint::vistaPreliminar(nullptr, part());
        ASSERT_EQ(printed.size(), c.prints);
        for (const Printed& p : printed) {
            EXPECT_EQ(p.layout, "etiqueta");
            EXPECT_EQ(p.printer, "ZEBRA");
        }
        EXPECT_EQ(msgs->texts(), c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(msgs->shown.first().timeoutMs, 4000);
        }
    }
    const PrintJob job = PartPrint::labelJob(part(), "MURCIELAGO", nullptr);
    EXPECT_FALSE(job.preview);
    EXPECT_EQ(job.purpose, PrintPurpose::Label);
}

// The label: the VAT-inclusive price of the default kind, the cost code of the total cost,
// and bars that read back as the part's EAN-13.
TEST_F(PartPrintTest, LabelPriceCostCodeAndBarsThatScan) {
    answer("cmdEtiquetas", "1");
    PartPrint::vistaPreliminar(nullptr, part());
    ASSERT_EQ(printed.size(), 1);
    const Printed& p = printed[0];
    EXPECT_TRUE(p.body.contains("96,80 €")) << p.body.toStdString();
    // The letters M-U-R-C-I-E-L-A-G-O stand for 1 to 9 and then 0, so 12.50 becomes MU.IO.
    EXPECT_TRUE(p.body.contains("MU.IO")); // 12.50 with MURCIELAGO
    EXPECT_TRUE(p.body.contains("FILTRO DE ACEITE"));
    EXPECT_EQ(p.report.pageCount(), 1);
    // The stored code has twelve digits, 190000100909, and the scanner reads thirteen. The last is
    // the check digit: 2 + 3 × 27 = 83, so 7 brings it to 90.
    EXPECT_EQ(decodeBars(p.report, dir.path()), ProductCode::ean13(10));

    // The cost code of the total cost, of any size.
    struct Cost {
        qint64 cents;
        QString code;
    };
    // Zero keeps one whole digit and two decimals, O.OO, and 1234567 cents are 12345.67, MURCI.EL,
    // with no thousands mark. Only the row in memory is changed.
    for (const Cost& c : {Cost{0, "O.OO"}, Cost{98765, "GAL.EI"}, Cost{1234567, "MURCI.EL"}}) {
        Row r = part();
        r["costototal2"] = c.cents;
        EXPECT_EQ(PartPrint::labelJob(r, "MURCIELAGO", nullptr).values.value("cote").toString(),
                  c.code)
            << c.cents;
    }
}

// A stored bar code that is not twelve digits: the notice, and labels without bars.
TEST_F(PartPrintTest, LabelOfABadBarCodeGoesWithoutBars) {
    run(db(), "UPDATE producto SET cod_barras = '1900001' WHERE cod_producto = 10");
    answer("cmdEtiquetas", "2");
    PartPrint::vistaPreliminar(nullptr, part());
    ASSERT_EQ(printed.size(), 2);
    // Two labels are printed but the notice comes once, so it belongs to the request and not to
    // each label.
    EXPECT_EQ(msgs->texts(), QStringList{QString::fromUtf8(ean13LengthMessage)});
    EXPECT_FALSE(printed[0].body.contains("<img"));
    EXPECT_TRUE(printed[0].body.contains("96,80 €"));
}

// The poster by the default price kind; the sheet; the logo needed by the sheet only; the
// listings printer by both; the close area prints nothing.
TEST_F(PartPrintTest, PosterBySaleKindAndSheetWithTheirChecks) {
    struct Kind {
        QString precioventa, layout, price;
        bool ver;
    };
    // The default kind picks the price with VAT: 7000 gives 84,70, 8000 gives 96,80 and 10000
    // gives 121,00. MINIMO alone uses the layout cartelv, and VER is true for OFERTA alone, which
    // is also when that word is printed.
    for (const Kind& k :
         {Kind{"MINIMO", "cartelv", "84,70 €", false}, Kind{"OFERTA", "cartel", "96,80 €", true},
          Kind{"MAXIMO", "cartel", "121,00 €", false}}) {
        SCOPED_TRACE(k.precioventa.toStdString());
        run(db(), "UPDATE producto SET precioventa = :k", {{"k", k.precioventa}});
        printed.clear();
        answer("cmdCartel");
        PartPrint::vistaPreliminar(nullptr, part());
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed[0].layout, k.layout);
        EXPECT_EQ(printed[0].printer, "LASER");
        EXPECT_EQ(Template::isTrue(printed[0].values.value("VER")), k.ver);
        EXPECT_TRUE(printed[0].body.contains(k.price));
        EXPECT_EQ(printed[0].body.contains("OFERTA"), k.ver);
        EXPECT_EQ(printed[0].report.pageCount(), 1);
    }

    struct Case {
        const char* choice;
        QString listings;
        bool logo;
        QString layout, notice;
    };
    // The fourth row lacks both the printer and the logo, yet only the printer notice is expected,
    // so the printer is tested first. The third row prints a poster without a logo. An empty
    // layout means that nothing may be printed.
    const Case cases[] = {
        {"cmdRepuesto", "LASER", true, "lrepuesto", ""},
        {"cmdRepuesto", "LASER", false, "", "No ha configurado el Logo de la Empresa"},
        {"cmdCartel", "LASER", false, "cartel", ""},
        {"cmdRepuesto", " ", false, "", "No ha configurado la Impresora para Listados"},
        {"cmdCartel", "", true, "", "No ha configurado la Impresora para Listados"},
        {"cmdCerrar", "LASER", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + c.notice.toStdString());
        printers("ZEBRA", c.listings, c.logo);
        printed.clear();
        msgs->shown.clear();
        answer(c.choice);
        PartPrint::vistaPreliminar(nullptr, part());
        ASSERT_EQ(printed.size(), c.layout.isEmpty() ? 0 : 1);
        if (!c.layout.isEmpty()) {
            EXPECT_EQ(printed[0].layout, c.layout);
        }
        EXPECT_EQ(msgs->texts(), c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
    }
}

// The part sheet shows the part's data and prices.
TEST_F(PartPrintTest, PartSheet) {
    insertRow(db(), "proveedor", {{"co_proveedor", 3}, {"nombre", "RECAMBIOS EBRO"}});
    // This must come before part() is read. The row then carries only the supplier's code, since
    // its query does not join proveedor, so the name on the sheet has to come from the database
    // handed to sheetJob.
    run(db(), "UPDATE producto SET cod_pro = 3, actual = 4, ubicacion = 'ESTANTE 2'");
    const Report r = PrintService::fill(PartPrint::sheetJob(db(), part()));
    const QString body = r.bodyHtml();
    for (const char* t : {"FILTRO DE ACEITE", "SEAT", "IBIZA", "96,80 €", "121,00 €",
                          "RECAMBIOS EBRO", "ESTANTE 2", "190000100909"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(r.pageCount(), 1);
}

// Labels printed to the "PDF" printer: the labels of one request in one file, a page each,
// told once.
TEST_F(PartPrintTest, LabelsToPdfGoIntoOneFileToldOnce) {
    PrintService::setSink({}); // the real output
    printers("PDF", "LASER", false);
    answer("cmdEtiquetas", "3");
    PartPrint::vistaPreliminar(nullptr, part());
    const QDir pdfs(store->path("PDF"));
    const QStringList files = pdfs.entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
    QFile f(pdfs.filePath(files.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns every byte into one character, so the binary parts of the PDF do not upset the
    // text search.
    const QString pdf = QString::fromLatin1(f.readAll());
    // Counts the page objects only: the word boundary and the lookahead keep out /Type /Pages, the
    // node that groups them.
    EXPECT_EQ(pdf.count(QRegularExpression("/Type\\s*/Page\\b(?!s)")), 3);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().startsWith("El documento se ha guardado en PDF: "));
    EXPECT_TRUE(msgs->texts().first().endsWith(files.first()));
}
