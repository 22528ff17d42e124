/*
 * Checks the two prints of a supplier invoice, the full one and the payment summary, from stored
 * rows to the text on the page. The fixture inserts one invoice with its links and payments
 * directly, SupplierInvoicePrint turns it into a job, and PrintService runs the job while
 * PrintCapture keeps the pages. Some results pass through the globals reached by G(), such as PGN,
 * CUENTA and ICU, which keep their values from one print to the next within a test.
 */
#include "core/globals.h"
#include "purchasing/supplierinvoiceprint.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/printcapture.h"

#include <QDir>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::PrintCapture;
using velmor::test::Printed;
using velmor::test::setPrinting;

class SupplierInvoicePrintTest : public DataFolderTest {
protected:
    // The company and the supplier have different accounts and BICs, so the account line tells
    // which of the two was taken.
    void SetUp() override {
        DataFolderTest::SetUp();
        run(libres(), "UPDATE empresa SET nomtien = 'TALLERES VELMOR', cuenta = 'ES11 2222 3333', "
                      "bic = 'BICTALLER'");
        // Printer and logo are both configured, so a print gets past the two checks unless a test
        // changes this.
        printing(true, true);
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3},
                   {"nombre", "RECAMBIOS SUR"},
                   {"nif", "B1234567"},
                   {"telefono1", "955000000"},
                   {"cuenta", "ES7600000000000000000001"},
                   {"bic", "BICPROV"}});
        // 150,00 − 10,00 = 140,00 + 21 % = 169,40, from two delivery notes.
        insertRow(db(), "facturap",
                  {{"cod_fac", 4},
                   {"numfact", "F-2026/17"},
                   {"fecha", "2026-03-04"},
                   {"codprov", 3},
                   {"codusu", 1},
                   {"fpago", "CONTADO"},
                   {"observ", "ENTREGA PARCIAL"},
                   {"subtotal", 15000},
                   {"descuento", 1000},
                   {"base", 14000},
                   {"iv", 2100},
                   {"iva", 2940},
                   {"total", 16940},
                   {"pagado", 10000},
                   {"estado", "PENDIENTE"}});
        // 9000 plus 21 % is 10890; with the 6050 of the second note it makes the 16940 of the
        // invoice.
        insertRow(db(), "facturaap",
                  {{"codfa", 4},
                   {"codped", 1},
                   {"albaran", 701},
                   {"fecha", "2026-02-10"},
                   {"subtotal", 10000},
                   {"des", 1000},
                   {"base", 9000},
                   {"total", 10890}});
        insertRow(db(), "facturaap",
                  {{"codfa", 4},
                   {"codped", 2},
                   {"albaran", 702},
                   {"fecha", "2026-02-20"},
                   {"subtotal", 5000},
                   {"base", 5000},
                   {"total", 6050}});
        // The later payment is inserted first, so that printing in date order differs from the
        // order of insertion. The two add up to 10000, the pagado of the invoice.
        insertRow(
            db(), "pagop",
            {{"codfa", 4}, {"fecha", "2026-03-20"}, {"nombre", "TRANSFERENCIA"}, {"precio", 6000}});
        insertRow(db(), "pagop",
                  {{"codfa", 4}, {"fecha", "2026-03-10"}, {"nombre", "CONTADO"}, {"precio", 4000}});
    }
    void printing(bool printer, bool logo) { setPrinting(libres(), printer, logo); }
    // Changes the stored invoice; it shows in the next print because print builds a new job each
    // time.
    void paidBy(const QString& method) {
        run(db(), "UPDATE facturap SET fpago = :m WHERE cod_fac = 4", {{"m", method}});
    }
    PrintOutcome print(bool summary) {
        return PrintService::run(nullptr, summary
                                              ? SupplierInvoicePrint::summary(db(), libres(), 4)
                                              : SupplierInvoicePrint::invoice(db(), libres(), 4));
    }

    // Belongs to the fixture object, which is new for each test, so no pages carry over between
    // tests. Within one test they pile up until cleared.
    PrintCapture printed;
};

TEST_F(SupplierInvoicePrintTest, TheInvoicePrintsItsNotesTotalsAndPayments) {
    ASSERT_EQ(print(false), PrintOutcome::Shown) << msgs->texts().join("|").toStdString();
    ASSERT_EQ(printed.size(), 1);
    const Printed& p = printed[0];
    EXPECT_EQ(p.layout, "lfacturap");
    EXPECT_EQ(p.printer, "LASER");
    EXPECT_EQ(p.pgn, 1);
    EXPECT_TRUE(p.header.contains("F-2026/17"));
    EXPECT_TRUE(p.header.contains("04/03/2026"));
    // Stored cents come out as euros with a decimal comma, so 10890 is "108,90 €", and the rate
    // 2100 as "21 %". The 69,40 is what is left to pay: 169,40 less 100,00.
    for (const char* t :
         {"RECAMBIOS SUR", "B1234567", "701", "702", "10/02/2026", "108,90 €", "60,50 €",
          "150,00 €", "10,00 €", "140,00 €", "21 %", "29,40 €", "169,40 €", "ENTREGA PARCIAL",
          "100,00 €", "69,40 €", "TRANSFERENCIA", "PENDIENTE"})
        EXPECT_TRUE(p.body.contains(QString::fromUtf8(t))) << t;
    // The payments in date order.
    EXPECT_LT(p.body.indexOf("10/03/2026"), p.body.indexOf("20/03/2026"));
    // The invoice is paid by CONTADO, a method without an account line.
    EXPECT_FALSE(p.body.contains("Cuenta de Pago"));
}

TEST_F(SupplierInvoicePrintTest, TheSummaryPrintsThePaymentsWithTotalPaidAndLeft) {
    ASSERT_EQ(print(true), PrintOutcome::Shown);
    ASSERT_EQ(printed.size(), 1);
    const Printed& p = printed[0];
    EXPECT_EQ(p.layout, "lresumenp");
    EXPECT_EQ(p.pgn, 1);
    EXPECT_TRUE(p.header.contains("F-2026/17"));
    for (const char* t : {"RECAMBIOS SUR", "40,00 €", "60,00 €", "169,40 €", "100,00 €", "69,40 €"})
        EXPECT_TRUE(p.body.contains(QString::fromUtf8(t))) << t;
    // The job is only built here, not run, to read the values it hands to the layout: RTB carries
    // the total and RTI the amount paid.
    const PrintJob job = SupplierInvoicePrint::summary(db(), libres(), 4);
    EXPECT_EQ(job.values.value("RTB").toString(), QString::fromUtf8("169,40 €"));
    EXPECT_EQ(job.values.value("RTI").toString(), QString::fromUtf8("100,00 €"));
}

TEST_F(SupplierInvoicePrintTest, TheAccountLineFollowsThePaymentMethod) {
    struct Case {
        const char* method;
        const char* line; // nullptr: no line, ICU as the previous print left it
    };
    // A known starting value, so that the first case can show that ICU is left alone when there is
    // no line.
    G().setText("ICU", "ANTERIOR");
    for (bool summary : {false, true}) {
        // Transfers print the account of the company and direct debits that of the supplier, each
        // in two spellings, with two spaces before the BIC. CONTADO comes again after the
        // transfers to show that an account left in ICU is not printed.
        for (const Case& c :
             {Case{"CONTADO", nullptr}, Case{"TRANSFERENCIA", "ES11 2222 3333  BICTALLER"},
              Case{"TRANSFERIR", "ES11 2222 3333  BICTALLER"}, Case{"CONTADO", nullptr},
              Case{"DOMICILIACION", "ES7600000000000000000001  BICPROV"},
              Case{"DOMICIALIZAR", "ES7600000000000000000001  BICPROV"}, Case{"CHEQUE", nullptr}}) {
            const QString before = G().text("ICU");
            paidBy(c.method);
            // Without this the page read below would be the one from the first case.
            printed.clear();
            ASSERT_EQ(print(summary), PrintOutcome::Shown);
            const QString& body = printed.value(0).body;
            if (c.line) {
                // The flag works in reverse: false when the account line is printed, true when it
                // is left out.
                EXPECT_FALSE(G().flag("CUENTA")) << c.method;
                EXPECT_EQ(G().text("ICU"), c.line) << c.method;
                EXPECT_TRUE(body.contains("Cuenta de Pago")) << c.method;
                EXPECT_TRUE(body.contains(c.line)) << c.method;
            } else {
                EXPECT_TRUE(G().flag("CUENTA")) << c.method;
                EXPECT_EQ(G().text("ICU"), before) << c.method;
                EXPECT_FALSE(body.contains("Cuenta de Pago")) << c.method;
            }
        }
    }
}

TEST_F(SupplierInvoicePrintTest, ThePrinterIsCheckedBeforeTheLogo) {
    struct Case {
        bool printer, logo;
        const char* notice;
        PrintOutcome outcome;
    };
    for (bool summary : {false, true})
        for (const Case& c :
             {Case{false, false, "No ha configurado la Impresora para Listados",
                   PrintOutcome::NoPrinter},
              Case{false, true, "No ha configurado la Impresora para Listados",
                   PrintOutcome::NoPrinter},
              Case{true, false, "No ha configurado el Logo de la Empresa", PrintOutcome::NoLogo}}) {
            printing(c.printer, c.logo);
            // Empties the earlier notices, because the comparison below expects exactly one.
            msgs->shown.clear();
            printed.clear();
            EXPECT_EQ(print(summary), c.outcome);
            EXPECT_TRUE(printed.isEmpty());
            EXPECT_EQ(msgs->texts(), QStringList{c.notice});
            // The page-count run came first all the same.
            EXPECT_EQ(G().num("PGN"), 1);
        }
}

TEST_F(SupplierInvoicePrintTest, AnInvoiceDeletedElsewhereIsNotPrinted) {
    run(db(), "UPDATE facturap SET deleted = 1 WHERE cod_fac = 4");
    // The refusal comes while the job is being built, before PrintService takes part.
    EXPECT_THROW(SupplierInvoicePrint::invoice(db(), libres(), 4), StoreError);
    EXPECT_THROW(SupplierInvoicePrint::summary(db(), libres(), 4), StoreError);
}

// The two prints as PDF files for a person to look at. Runs only when VELMOR_SHOTS names a
// folder.
TEST_F(SupplierInvoicePrintTest, Pictures) {
    const QString out = qEnvironmentVariable("VELMOR_SHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "set VELMOR_SHOTS to a folder to take pictures";
    QDir().mkpath(out);
    run(db(), "UPDATE proveedor SET direccion = 'POLIGONO EL PINO, NAVE 4', poblacion = 'SEVILLA', "
              "c_postal = '41016', provincia = 'SEVILLA', fax = '955000001'");
    // The links were inserted without VAT; this gives 1890 and 1050, which add up to the 2940 of
    // the invoice.
    run(db(), "UPDATE facturaap SET iva = base * 21 / 100");
    // A direct debit, so that the pictures include the account line.
    paidBy("DOMICILIACION");
    // Sends the reports to PDF files named after their layouts, lfacturap.pdf and lresumenp.pdf.
    // The lambda holds out by reference, so it may only be called while this test is running.
    PrintService::setSink([&](const Report& r, const QString&) {
        r.writePdf(QDir(out).filePath(r.layout().name() + ".pdf"));
    });
    EXPECT_EQ(print(false), PrintOutcome::Shown);
    EXPECT_EQ(print(true), PrintOutcome::Shown);
}
