/*
 * Previews the invoice, receipt and summary prints and checks what was captured of each: layout,
 * values, print rows and HTML body. The fixture stores one invoice over two delivery notes with
 * payments of 30,00 and 20,00. The invoice preview takes a key, writes its lines to the table
 * impresion, prints and then marks them deleted; the receipt and summary previews take the loaded
 * Document. Account and surname values pass through the globals, which keep them from one print to
 * the next.
 */
#include "core/format.h"
#include "core/globals.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "invoicing/invoiceprint.h"
#include "invoicingfixture.h"
#include "support/printcapture.h"
#include "ui/printservice.h"

#include <QDir>
#include <QRegularExpression>

using namespace velmor;
using velmor::test::Printed;

namespace {

// Amounts are stored as whole cents, so euros(3000) is 30,00.
Decimal euros(qint64 cents) { return Decimal::fromStored(cents, 2); }

} // namespace

class InvoicePrintTest : public test::InvoicingTest {
protected:
    void SetUp() override {
        InvoicingTest::SetUp();
        // Both settings are on by default here because a missing printer or logo stops all three
        // prints.
        printing(true, true);
        // The workshop's account differs from the customer's below, so the account line test can
        // tell which one was printed.
        run(libres(), "UPDATE empresa SET cuenta = 'ES11TALLER', bic = 'BICTALLER'");
        run(db(), "UPDATE cliente SET apellido1 = 'LOPEZ', apellido2 = 'RUIZ', "
                  "cuenta = 'ES7600000000000000000001', bic = 'BICCLI' WHERE cod_cliente = 5");
        // Vehicle 45 is the one deliveryNote gives to customer 5 (40 + 5); its plate and model are
        // looked for in the printed body.
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 45},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
        // Note 1: two parts and 1 h 30 of labour at 40,00; note 2: one part.
        deliveryNote(1, 5, 15000);
        deliveryNote(2, 5, 2000);
        // Two at 10,00 make 20,00; the discount of 1000 is 10,00 %, which leaves the 1800 passed
        // as total.
        part(1, "FILTRO DE ACEITE", 1000, 2, 1000, 1800);
        part(1, "PASTILLAS DE FRENO", 4550, 1, 0, 4550);
        labour(1, "CAMBIO DE FRENOS", 4000, 1, 30);
        part(2, "ESCOBILLAS", 2000, 1, 0, 2000);
        // Rows of earlier prints, deleted but not purged yet.
        insertRow(db(), "impresion", {{"co_imp", 50}, {"coduso", 1}, {"deleted", 1}});
    }
    void printing(bool printer, bool logo) { test::setPrinting(libres(), printer, logo); }
    // The total is stored as given, not worked out, so the caller has to pass one that fits price,
    // quantity and discount. The fixed short text CORTA lets a test check that the print uses the
    // long one.
    void part(qint64 note, const char* venta, qint64 precio, qint64 cantidad, qint64 dto,
              qint64 total) {
        insertRow(db(), "repuestosa",
                  {{"codalb", note},
                   {"venta", venta},
                   {"corta", "CORTA"},
                   {"precio", precio},
                   {"cantidad", cantidad},
                   {"descuento", dto},
                   {"pretotal", total},
                   {"codveh", 45}});
    }
    // Multiplies before dividing because the arithmetic is in integers: 4000 * 90 / 60 gives 6000,
    // whereas 30 / 60 on its own would drop the half hour.
    void labour(qint64 note, const char* text, qint64 precio, qint64 horas, qint64 minutos) {
        insertRow(db(), "manoobraa",
                  {{"codalb", note},
                   {"descripcio", text},
                   {"precio", precio},
                   {"horas", horas},
                   {"minutos", minutos},
                   {"total", precio * (horas * 60 + minutos) / 60}, // printed as stored
                   {"codveh", 45}});
    }
    // The stored invoice of customer 5 with both notes and payments of 30,00 and 20,00.
    Document stored(const QString& fpago = "CONTADO") {
        Document d = invoiceFor(5, {1, 2});
        // Set after the customer has been taken, so the method asked for is the one that gets
        // saved.
        d.header["fpago"] = fpago;
        // add returns the position of the new payment, which setAmount takes; position 0 is
        // therefore the 30,00 and position 1 the 20,00.
        InvoiceCollections::setAmount(d, InvoiceCollections::add(d, today), euros(3000));
        InvoiceCollections::setAmount(d, InvoiceCollections::add(d, today), euros(2000));
        CustomerInvoice::save(db(), d);
        return d;
    }
    // Deleting a print row sets its flag and keeps the row, so rows still in use have to be told
    // apart by that flag.
    Rows live() { return rows(db(), "SELECT * FROM impresion WHERE deleted = 0 ORDER BY co_imp"); }
    qint64 firstPayment(const Document& d) { return InvoiceCollections::at(d, 0).id; }

    // Collects prints for the whole test; a test that previews in several rounds clears it before
    // counting again.
    test::PrintCapture printed;
};

// The invoice's print rows: each note's parts, then its labour with hours, minutes and the
// worked-out total, tagged with the note; above every key in the table; none left afterwards.
TEST_F(InvoicePrintTest, InvoiceRowsPartsBeforeLabourPerNoteAndNoneLeftAfterwards) {
    const Document d = stored();
    const qint64 code = d.header.value("cod_fac").toLongLong();
    // Key of the deleted row that SetUp leaves in the table. New rows must go above it even though
    // it no longer counts as live.
    qint64 highest = 50;
    // The second round prints the same invoice again with highest carried over, so its keys must
    // also pass those of the first round's deleted rows.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        printed.clear();
        EXPECT_TRUE(InvoicePrint::previewInvoice(nullptr, code));
        ASSERT_EQ(printed.size(), 1) << msgs->texts().join("|").toStdString();
        const Printed& p = printed[0];
        EXPECT_EQ(p.layout, "lfactura");
        EXPECT_EQ(p.pgn, 1);
        // These are the rows as they stood while printing; by now the preview has marked them
        // deleted, as the check on live() below confirms.
        const Rows& s = p.scratch;
        ASSERT_EQ(s.size(), 4);
        QStringList texts;
        for (const Row& r : s) {
            texts << r.value("descripcio").toString();
            EXPECT_GT(r.value("co_imp").toLongLong(), highest);
            highest = r.value("co_imp").toLongLong();
            EXPECT_EQ(r.value("codveh").toLongLong(), 45);
        }
        EXPECT_EQ(texts, (QStringList{"FILTRO DE ACEITE", "PASTILLAS DE FRENO", "CAMBIO DE FRENOS",
                                      "ESCOBILLAS"}));
        for (int i : {0, 1, 2})
            EXPECT_EQ(s[i].value("coduso").toLongLong(), 1);
        // In these rows coduso carries the note's key: 1 for the first three lines and 2 for the
        // last.
        EXPECT_EQ(s[3].value("coduso").toLongLong(), 2);
        EXPECT_EQ(s[0].value("descu").toLongLong(), 1000);
        EXPECT_EQ(s[0].value("total").toLongLong(), 1800);
        // Labour puts its hours in canthor and its minutes in mi, with no discount; the total is
        // 40,00 * 1,5 = 60,00, held as 6000.
        EXPECT_EQ(s[2].value("canthor").toLongLong(), 1);
        EXPECT_EQ(s[2].value("mi").toLongLong(), 30);
        EXPECT_EQ(s[2].value("descu").toLongLong(), 0);
        EXPECT_EQ(s[2].value("total").toLongLong(), 6000);
        EXPECT_TRUE(live().isEmpty());

        // The layout prints each note's lines under it, the labour after the parts.
        EXPECT_TRUE(p.header.contains("Factura B Nº 1"));
        // deliveryNote numbers a note 100 + its key, so notes 1 and 2 print as 101 and 102.
        const qsizetype n1 = p.body.indexOf("Albarán Nº 101");
        const qsizetype brakes = p.body.indexOf("PASTILLAS DE FRENO");
        const qsizetype work = p.body.indexOf("CAMBIO DE FRENOS");
        const qsizetype n2 = p.body.indexOf("Albarán Nº 102");
        // indexOf gives -1 for a missing text. Since the chain starts at zero or more and each
        // position must exceed the one before, it fails for a missing text as well as for a wrong
        // order.
        EXPECT_TRUE(n1 >= 0 && n1 < brakes && brakes < work && work < n2 &&
                    n2 < p.body.indexOf("ESCOBILLAS"))
            << p.body.toStdString();
        // One table row with its cells in order: price, hours, minutes, discount, total. The
        // discount of zero has to print as an empty cell; the pattern lets the cells carry any
        // attributes.
        EXPECT_TRUE(p.body.contains(QRegularExpression(
            "CAMBIO DE FRENOS</td><td[^>]*>40,00</td><td[^>]*>1</td><td[^>]*>30</td>"
            "<td[^>]*></td><td[^>]*>60,00<")));
        for (const char* t : {"CLIENTE 5 LOPEZ RUIZ", "1234ABC", "SEAT IBIZA"})
            EXPECT_TRUE(p.body.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(p.body.contains("CORTA"));
    }
    // The old row plus two rounds of four lines, 1 + 2 * 4 = 9, since deleted rows stay in the
    // table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM impresion"), 9);
}

// The account line by the invoice's payment method, in the three layouts, and the surname
// flag; a method without account line leaves ICU as the print before left it.
TEST_F(InvoicePrintTest, AccountLineAndSurnameFlag) {
    struct Case {
        const char* fpago;
        const char* surnames[2];
        // True for a method without an account line; the body must then not contain the account,
        // although ICU still holds one.
        bool cuenta;
        QString icu;
        bool apel;
    };
    const QString customer = "ES7600000000000000000001  BICCLI";
    const QString workshop = "ES11TALLER  BICTALLER";
    // The order of the cases matters, because CONTADO expects what the case before it left in ICU.
    // The second case still finds the customer's account from DOMICILIACION, while the fourth
    // finds the workshop's from TRANSFERIR. Both direct debit spellings give the customer's
    // account and both transfer spellings the workshop's. The last field is true as soon as one of
    // the two surnames is filled.
    const Case cases[] = {
        {"DOMICILIACION", {"LOPEZ", "RUIZ"}, false, customer, true},
        {"CONTADO", {"", "RUIZ"}, true, customer, true},
        {"TRANSFERIR", {"", ""}, false, workshop, false},
        {"CONTADO", {"LOPEZ", ""}, true, workshop, true},
        {"DOMICIALIZAR", {"", ""}, false, customer, false},
        {"TRANSFERENCIA", {"LOPEZ", "RUIZ"}, false, workshop, true},
    };
    // A stale value that the first case has to replace, since its method does have an account
    // line.
    G().setText("ICU", "ANTERIOR");
    Document d = stored();
    const qint64 code = d.header.value("cod_fac").toLongLong();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fpago);
        run(db(), "UPDATE cliente SET apellido1 = :a, apellido2 = :b WHERE cod_cliente = 5",
            {{"a", c.surnames[0]}, {"b", c.surnames[1]}});
        run(db(), "UPDATE factura SET fpago = :f WHERE cod_fac = :c",
            {{"f", c.fpago}, {"c", code}});
        // The updates went straight to the tables, so the document is loaded again for the receipt
        // and the summary; the invoice preview gets just the key.
        d = CustomerInvoice::load(db(), code);
        printed.clear();
        InvoicePrint::previewInvoice(nullptr, code);
        InvoicePrint::previewReceipt(nullptr, d, firstPayment(d));
        InvoicePrint::previewSummary(nullptr, d);
        ASSERT_EQ(printed.size(), 3) << msgs->texts().join("|").toStdString();
        for (const Printed& p : printed) {
            SCOPED_TRACE(p.layout.toStdString());
            EXPECT_EQ(p.values.value("CUENTA").toBool(), c.cuenta);
            EXPECT_EQ(p.values.value("ICU").toString(), c.icu);
            EXPECT_EQ(p.values.value("APEL").toBool(), c.apel);
            // The account has to be in the body exactly when CUENTA is off, so a leftover ICU must
            // not be printed.
            EXPECT_EQ(p.body.contains(c.icu), !c.cuenta);
            QStringList name{"CLIENTE 5"};
            for (const char* s : c.surnames)
                if (*s) name << s;
            // Empty surnames leave no extra space: with only RUIZ filled the name is "CLIENTE 5
            // RUIZ". The closing "<" requires the name to end there, which catches a trailing
            // space or a surname left from the case before.
            EXPECT_TRUE(p.body.contains(name.join(' ') + "<")) << p.body.toStdString();
        }
        // The globals keep these values after printing, and the next case relies on that.
        EXPECT_EQ(G().flag("CUENTA"), c.cuenta);
        EXPECT_EQ(G().text("ICU"), c.icu);
        EXPECT_EQ(G().flag("APEL"), c.apel);
    }
}

// The receipt prints the payment asked for with everything collected so far; the summary
// every active payment; both with the invoice's total.
TEST_F(InvoicePrintTest, ReceiptAndSummaryAmounts) {
    const Document d = stored();
    // The second payment is asked for, so a receipt that simply took the first one would show
    // 30,00 and fail below.
    InvoicePrint::previewReceipt(nullptr, d, InvoiceCollections::at(d, 1).id);
    InvoicePrint::previewSummary(nullptr, d);
    ASSERT_EQ(printed.size(), 2);
    const QString total = fmt::money(InvoiceCollections::total(d));
    const Printed& r = printed[0];
    EXPECT_EQ(r.layout, "lrecivo");
    EXPECT_EQ(r.values.value("BTB").toString(), total);
    // Collected so far is 30,00 + 20,00 = 50,00, not just the 20,00 of this receipt.
    EXPECT_EQ(r.values.value("BTI").toString(), fmt::money(euros(5000)));
    EXPECT_TRUE(r.body.contains(fmt::money(euros(2000))));
    EXPECT_FALSE(r.body.contains(fmt::money(euros(3000))));
    // What remains is worked out from the document's total, so the check does not depend on the
    // tax rate of the fixture.
    EXPECT_TRUE(r.body.contains(fmt::money(InvoiceCollections::total(d) - euros(5000))));
    // Only the invoice goes through impresion; a receipt finds no rows there.
    EXPECT_TRUE(r.scratch.isEmpty());
    const Printed& s = printed[1];
    EXPECT_EQ(s.layout, "lresumen");
    EXPECT_EQ(s.values.value("RTB").toString(), total);
    EXPECT_EQ(s.values.value("RTI").toString(), fmt::money(euros(5000)));
    EXPECT_TRUE(s.body.contains(fmt::money(euros(3000))));
    EXPECT_TRUE(s.body.contains(fmt::money(euros(2000))));

    // A payment deleted meanwhile on another workstation prints no receipt.
    run(db(), "UPDATE pago SET deleted = 1");
    msgs->shown.clear();
    // d still holds the payment as active in memory, so the refusal has to come from looking it up
    // in the database.
    InvoicePrint::previewReceipt(nullptr, d, InvoiceCollections::at(d, 0).id);
    // Still the two prints from above; the refused receipt added none.
    EXPECT_EQ(printed.size(), 2);
    EXPECT_EQ(msgs->texts(), QStringList{InvoicePrint::paymentNotFoundText});
}

// With the listings printer or the logo not configured nothing prints, and the invoice's
// print rows are deleted all the same.
TEST_F(InvoicePrintTest, PrinterAndLogoRefusals) {
    const Document d = stored();
    const qint64 code = d.header.value("cod_fac").toLongLong();
    struct Case {
        bool printer, logo;
        QString notice;
    };
    // With both settings missing the notice is the printer's alone, so the printer is checked
    // before the logo.
    for (const Case& c : {Case{false, true, "No ha configurado la Impresora para Listados"},
                          Case{false, false, "No ha configurado la Impresora para Listados"},
                          Case{true, false, "No ha configurado el Logo de la Empresa"}}) {
        SCOPED_TRACE(c.notice.toStdString());
        printing(c.printer, c.logo);
        msgs->shown.clear();
        // A refusal for lack of setup still returns true; false is kept for failures that must
        // cancel the screen.
        EXPECT_TRUE(InvoicePrint::previewInvoice(nullptr, code));
        InvoicePrint::previewReceipt(nullptr, d, firstPayment(d));
        InvoicePrint::previewSummary(nullptr, d);
        EXPECT_TRUE(printed.isEmpty());
        EXPECT_EQ(msgs->texts(), (QStringList{c.notice, c.notice, c.notice}));
        EXPECT_TRUE(live().isEmpty());
    }
    // One row from SetUp plus four invoice lines in each of three cases, 13 in all. The rows are
    // thus written even when the print is then refused, while the receipt and the summary add
    // none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM impresion WHERE deleted = 1"), 1 + 3 * 4);
}

// A print row that cannot be written or deleted: the engine's text, and false so that the
// screen cancels; an invoice deleted meanwhile prints nothing.
TEST_F(InvoicePrintTest, ScratchFailuresAndAVanishedInvoice) {
    const Document d = stored();
    const qint64 code = d.header.value("cod_fac").toLongLong();
    run(db(), "CREATE TRIGGER falla BEFORE INSERT ON impresion "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // The rows are written before printing, so a failed insert leaves nothing printed.
    EXPECT_FALSE(InvoicePrint::previewInvoice(nullptr, code));
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts()[0].contains("disco lleno"));
    run(db(), "DROP TRIGGER falla");

    // Deleting a print row is an update of its flag, so a trigger on UPDATE is what makes the
    // clean-up fail.
    run(db(), "CREATE TRIGGER falla BEFORE UPDATE ON impresion "
              "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    msgs->shown.clear();
    EXPECT_FALSE(InvoicePrint::previewInvoice(nullptr, code));
    // The print was already out when the clean-up failed: one capture, yet the result is false.
    EXPECT_EQ(printed.size(), 1);
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts()[0].contains("bloqueado"));
    run(db(), "DROP TRIGGER falla");

    CustomerInvoice::remove(db(), code);
    msgs->shown.clear();
    printed.clear();
    // The key is still passed, but the invoice behind it is gone; this too counts as a failure and
    // returns false.
    EXPECT_FALSE(InvoicePrint::previewInvoice(nullptr, code));
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(msgs->texts(), QStringList{InvoicePrint::notFoundText});
}

// The three prints as PDF files for a person to look at. Runs only when VELMOR_SHOTS names a
// folder.
TEST_F(InvoicePrintTest, Pictures) {
    const QString out = qEnvironmentVariable("VELMOR_SHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "set VELMOR_SHOTS to a folder to take pictures";
    QDir().mkpath(out);
    run(db(),
        "UPDATE cliente SET direccion = 'C/ MAYOR 12', poblacion = 'TOLEDO', "
        "c_postal = '45001', provincia = 'TOLEDO', telefono = '925000000' WHERE cod_cliente = 5");
    run(libres(), "UPDATE empresa SET nomtien = 'TALLERES EJEMPLO', cif = 'B00000000', "
                  "direcion = 'POLIGONO SUR 4', poblacion = 'TOLEDO', c_postal = '45007'");
    Document d = stored("DOMICILIACION");
    // Needs no WHERE because the test has a single invoice. It bypasses the document, hence the
    // reload that follows.
    run(db(), "UPDATE factura SET observ = 'Entrega del vehículo el lunes.'");
    d = CustomerInvoice::load(db(), d.header.value("cod_fac").toLongLong());
    // From here each print is written to a PDF named after its layout, such as lfactura.pdf,
    // replacing one from an earlier run. The lambda refers to out, so it must not be called after
    // this test ends.
    PrintService::setSink([&](const Report& r, const QString&) {
        r.writePdf(QDir(out).filePath(r.layout().name() + ".pdf"));
    });
    InvoicePrint::previewInvoice(nullptr, d.header.value("cod_fac").toLongLong());
    InvoicePrint::previewReceipt(nullptr, d, firstPayment(d));
    InvoicePrint::previewSummary(nullptr, d);
    // A notice would mean that one of the files was not produced.
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join("|").toStdString();
}
