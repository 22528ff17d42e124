/*
 * Prints sales documents through the sales form and checks what reached the printer capture,
 * except for the greetings test, which fills the report directly. The fixture stores a customer, a
 * vehicle, the accounts of customer and company and the printer settings; each form test then goes
 * through stored, open and press. What a print used is read from printed, whose scratch holds the
 * rows of impresion as they stood during the print, while live counts those still not deleted
 * afterwards.
 */
#include "core/clock.h"
#include "core/globals.h"
#include "core/series.h"
#include "sales/frmventa.h"
#include "sales/salesdocument.h"
#include "sales/salesprint.h"
#include "sales/salesviews.h"
#include "support/fixture.h"
#include "support/printcapture.h"
#include "ui/printservice.h"

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::PrintCapture;
using velmor::test::Printed;
using State = DocumentForm::State;

// The delivery-note preview and the ticket print of the sales screen.
class SalesPrintTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        Clock::setToday(QDate(2026, 3, 9));
        G().setNum("EJER", 2026);
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5},
                   {"nombre", "GARCIA"},
                   {"apellido1", "LOPEZ"},
                   {"cuenta", "ES7620770024003102575766"},
                   {"bic", "CAHMESMMXXX"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9}, {"cod_cliente", 5}, {"matricula", "1234ABC"}});
        // The customer and the company get different accounts, so the account line shows which of
        // the two was chosen.
        run(libres(),
            "UPDATE empresa SET cuenta = 'ES9121000418450200051332', bic = 'CAIXESBBXXX'");
        printers("LASER", "TIQUETERA", true);
        f = std::make_unique<FrmVenta>(nullptr);
        f->show();
    }
    void TearDown() override {
        f.reset();
        // The date set in Clock is static and would otherwise stay at 9 March 2026 for later tests
        // in the same process.
        Clock::setToday({});
        DataFolderTest::TearDown();
    }
    void printers(const QString& listados, const QString& tickets, bool logo) {
        run(libres(), "UPDATE impresoras SET listados = :l, tickets = :t",
            {{"l", listados}, {"t", tickets}});
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", logo ? QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")
                        : QString("")}});
    }
    // A stored note of vehicle 9 (or a ticket) with `parts` part lines and a labour line.
    qint64 stored(bool ticket, int parts = 1) {
        Document d = SalesDocument::fresh(db(), libres(), 1, Clock::today());
        // The vehicle makes it a note; without one it stays a ticket. It has to be taken before
        // the loop, which copies codveh from the header to each part.
        if (!ticket) SalesDocument::takeVehicle(d, SalesViews::vehicle(db(), 9));
        for (int i = 0; i < parts; ++i) {
            Line p;
            // Amounts are in hundredths: 2 x 20,00 is 40,00, and the discount of 10,00 % leaves
            // 36,00, seen as 3600 in the scratch rows.
            p.fields = {{"venta", QStringLiteral("REPUESTO %1").arg(i + 1)},
                        {"precio", 2000},
                        {"cantidad", 2},
                        {"descuento", 1000},
                        {"codveh", d.header.value("codveh")}};
            d.of(SalesDocument::parts) << p;
        }
        Line m;
        // One and a half hours at 30,00 give 45,00, or 4500.
        m.fields = {{"tipo", "GENERAL"},
                    {"descripcio", "MANO DE OBRA"},
                    {"precio", 3000},
                    {"horas", 1},
                    {"minutos", 30}};
        d.of(SalesDocument::labour) << m;
        return SalesDocument::save(db(), d);
    }
    // Finds the document through the form's own search, by its number and not its code. Tests that
    // change the row straight in the database call this afterwards, so that the form loads the new
    // values.
    void open(qint64 code) {
        const bool ticket = SalesDocument::isTicket(SalesDocument::load(db(), code));
        auto d = velmor::test::drive(f.get());
        d.click("cmdBuscar");
        d.chooseAt("cboEstado", ticket ? 1 : 0);
        d.chooseAt("cboBuscar", 0);
        // The sum yields the number whichever of the two columns holds it, as long as the other is
        // 0.
        d.type(
            "txtBuscar",
            QString::number(scalar(db(), "SELECT tiket + albaran FROM albaran WHERE cod_alb = :c",
                                   {{"c", code}})
                                .toLongLong()));
        d.clickRow("list1", 0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    void press(const char* button) {
        auto d = velmor::test::drive(f.get());
        // Checked first so that a hidden or disabled button fails here under its own name and not
        // later as a missing print.
        ASSERT_TRUE(d.find(button)->isVisible() && d.enabled(button)) << button;
        d.click(button);
    }
    // Printing flags its rows as deleted and does not remove them, so 0 here means cleaned up even
    // though the table still has rows.
    int live() { return scalar(db(), "SELECT count(*) FROM impresion WHERE deleted = 0").toInt(); }

    std::unique_ptr<FrmVenta> f;
    PrintCapture printed;
};

TEST_F(SalesPrintTest, TheNoteWithItsRowsAccountLineInvoicedMarkAndSurnames) {
    const qint64 code = stored(false);
    // DOMICILIACION and DOMICIALIZAR bring the customer's account, TRANSFERENCIA and TRANSFERIR
    // the company's, CONTADO none.
    const struct {
        const char* fpago;
        const char* account; // "" = no account line
    } accounts[] = {
        {"DOMICILIACION", "ES7620770024003102575766  CAHMESMMXXX"},
        {"DOMICIALIZAR", "ES7620770024003102575766  CAHMESMMXXX"},
        {"TRANSFERENCIA", "ES9121000418450200051332  CAIXESBBXXX"},
        {"TRANSFERIR", "ES9121000418450200051332  CAIXESBBXXX"},
        {"CONTADO", ""},
    };
    for (const auto& c : accounts) {
        SCOPED_TRACE(c.fpago);
        run(db(), "UPDATE albaran SET fpago = :p", {{"p", c.fpago}});
        open(code);
        press("cmdVista");
        ASSERT_FALSE(printed.isEmpty());
        const Printed& p = printed.last();
        EXPECT_EQ(p.layout, "lalbaran");
        EXPECT_EQ(p.printer, "LASER");
        // CUENTA is true when the account line is left out, the opposite of what its name
        // suggests.
        EXPECT_EQ(p.values.value("CUENTA").toBool(), QString(c.account).isEmpty());
        EXPECT_EQ(p.body.contains("Cuenta de Pago"), !QString(c.account).isEmpty());
        if (*c.account) {
            EXPECT_TRUE(p.body.contains(c.account));
        }
        EXPECT_TRUE(p.body.contains("PENDIENTE DE FACTURAR"));
        EXPECT_TRUE(p.body.contains("GARCIA LOPEZ"));
        // Both line tables are printed, each with its rows.
        EXPECT_TRUE(p.body.contains("REPUESTO 1"));
        EXPECT_TRUE(p.body.contains("MANO DE OBRA"));
        // The rows of the note were in the scratch table while it ran: parts, then labour.
        ASSERT_EQ(p.scratch.size(), 2);
        EXPECT_EQ(p.scratch[0].value("descripcio").toString(), "REPUESTO 1");
        EXPECT_EQ(p.scratch[0].value("total").toLongLong(), 3600);
        EXPECT_EQ(p.scratch[1].value("canthor").toLongLong(), 1);
        EXPECT_EQ(p.scratch[1].value("mi").toLongLong(), 30);
        EXPECT_EQ(p.scratch[1].value("total").toLongLong(), 4500);
        EXPECT_EQ(live(), 0);
    }

    // Invoiced, for a company without surnames.
    run(db(), "UPDATE albaran SET estado = 'COBRADO', codfact = 3, fechfact = '2026-03-09'");
    run(db(), "UPDATE cliente SET nombre = 'TALLERES SA', apellido1 = '' WHERE cod_cliente = 5");
    open(code);
    press("cmdVista");
    const Printed& p = printed.last();
    // FACTU false goes with FACTURADO in the body, and APEL false, here with apellido1 empty, goes
    // with Empresa.
    EXPECT_FALSE(p.values.value("FACTU").toBool());
    EXPECT_FALSE(p.values.value("APEL").toBool());
    EXPECT_TRUE(p.body.contains("FACTURADO"));
    EXPECT_FALSE(p.body.contains("PENDIENTE DE FACTURAR"));
    EXPECT_TRUE(p.body.contains("Empresa"));
}

TEST_F(SalesPrintTest, AMultiPageNoteGetsItsTruePageCount) {
    open(stored(false, 70));
    press("cmdVista");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_GE(printed[0].pages, 2);
    // The footer of page 1 already names the total, so the count in pgn has to be that of the
    // whole layout.
    EXPECT_EQ(printed[0].pgn, printed[0].pages);
    EXPECT_TRUE(printed[0].footer.contains(QStringLiteral("Página 1 / %1").arg(printed[0].pages)));
    EXPECT_EQ(live(), 0);
}

TEST_F(SalesPrintTest, TheTicketByItsDiscountStraightToTheTicketPrinter) {
    // Both tickets have a part with its own 10,00 % discount; only descn and de on the document,
    // set below, tell the layouts apart.
    const qint64 plain = stored(true);
    const qint64 discounted = stored(true);
    run(db(), "UPDATE albaran SET descn = 0, de = 0 WHERE cod_alb = :c", {{"c", plain}});
    run(db(), "UPDATE albaran SET descn = 1000, de = 1000 WHERE cod_alb = :c", {{"c", discounted}});
    printers("   ", "TIQUETERA", false); // neither the listings printer nor the logo is needed
    for (const auto& [code, layout] :
         {std::pair{plain, "ltiket"}, std::pair{discounted, "ltiketd"}}) {
        SCOPED_TRACE(layout);
        open(code);
        press("cmdImprimir");
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(printed.last().layout, layout);
        EXPECT_EQ(printed.last().printer, "TIQUETERA");
        EXPECT_EQ(printed.last().scratch.size(), 2);
        EXPECT_EQ(printed.last().values.value("AD").toString(), "ADMIN");
        EXPECT_EQ(live(), 0);
    }
    EXPECT_TRUE(printed.last().body.contains("Descuento 10,00 %"));
    EXPECT_TRUE(msgs->shown.isEmpty());
}

TEST_F(SalesPrintTest, NoPrinterNoPrintAndNoRowsLeft) {
    const qint64 note = stored(false);
    const qint64 ticket = stored(true);
    // Each case removes one setting and leaves the others in place, so its notice has a single
    // possible cause. A printer name made of blanks counts as none.
    const struct {
        const char* what;
        qint64 code;
        const char* button;
        QString listados, tickets;
        bool logo;
        const char* notice;
    } cases[] = {
        {"note, no listings printer", note, "cmdVista", "  ", "TIQUETERA", true,
         "No ha configurado la Impresora para Listados"},
        {"note, no logo", note, "cmdVista", "LASER", "TIQUETERA", false,
         "No ha configurado el Logo de la Empresa"},
        {"ticket, no ticket printer", ticket, "cmdImprimir", "LASER", "", true,
         "No ha configurado la Impresora para Listados"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printers(c.listados, c.tickets, c.logo);
        open(c.code);
        // Cleared after open, so only notices raised by the button are counted.
        msgs->shown.clear();
        press(c.button);
        EXPECT_TRUE(printed.isEmpty());
        ASSERT_EQ(msgs->shown.size(), 1);
        EXPECT_EQ(msgs->shown[0].text, c.notice);
        EXPECT_EQ(msgs->shown[0].timeoutMs, 4000);
        EXPECT_EQ(live(), 0);
        // Rows were written and then deleted, not never written.
        EXPECT_GT(scalar(db(), "SELECT count(*) FROM impresion").toInt(), 0);
    }
}

TEST_F(SalesPrintTest, TheSeasonsGreetingsByDate) {
    // In this table fe is false from 15 December to 6 January, across the year end, and fes only
    // on 14 February. Each false selects its greeting, and with both true the thanks are printed.
    // 14 December and 7 January pin the first range at both ends.
    const struct {
        QDate day;
        bool fe, fes;
        const char* greeting;
    } days[] = {
        {{2026, 12, 14}, true, true, "¡Gracias por su visita!"},
        {{2026, 12, 15}, false, true, "Felices Fiestas"},
        {{2026, 12, 20}, false, true, "Felices Fiestas"},
        {{2027, 1, 3}, false, true, "Felices Fiestas"},
        {{2027, 1, 6}, false, true, "Felices Fiestas"},
        {{2027, 1, 7}, true, true, "¡Gracias por su visita!"},
        {{2027, 2, 14}, true, false, "San Valentín"},
        {{2027, 2, 15}, true, true, "¡Gracias por su visita!"},
    };
    // One ticket serves all the days because ticketJob takes the day as an argument; the date set
    // in Clock plays no part in the expected greeting.
    const Document t = SalesDocument::load(db(), stored(true));
    for (const auto& d : days) {
        SCOPED_TRACE(d.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(SalesPrint::fe(d.day), d.fe);
        EXPECT_EQ(SalesPrint::fes(d.day), d.fes);
        const Report r = PrintService::fill(SalesPrint::ticketJob(db(), t, {}, d.day));
        EXPECT_TRUE(r.bodyHtml().contains(QString::fromUtf8(d.greeting)));
    }
}
