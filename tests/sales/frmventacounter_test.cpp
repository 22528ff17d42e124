/*
 * Tests collecting a ticket, refunding it and adding parts through the scan box, all on the sales
 * screen. SetUp fixes the date and stores product 123 but builds no form: each test calls screen()
 * itself, before or after saving its ticket. ticket() saves a pending one, open() finds it in the
 * ticket list, and cobrar() prepares a handler for the dialog before clicking, since that click
 * returns only once the dialog has closed. Results are then read from the stored row, the stock,
 * the counter and the recorded messages.
 */
#include "core/clock.h"
#include "core/document/productcode.h"
#include "core/globals.h"
#include "core/series.h"
#include "sales/frmcobrar.h"
#include "sales/frmventa.h"
#include "sales/salesdocument.h"
#include "sales/ticketcollection.h"
#include "sales/ticketrefund.h"
#include "support/fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDriver;
using velmor::test::whenUp;
using State = DocumentForm::State;

namespace {} // namespace

// The counter: "Cobrar" with its dialog, "Devolver", and the scan box of the sales screen.
class FrmVentaCounterTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        // A fixed day lets the tests compare collection dates with 2026-03-09. The working year
        // below must agree with it, or the tickets would fall outside the year being listed.
        Clock::setToday(QDate(2026, 3, 9));
        G().setNum("EJER", 2026);
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "producto",
                  {{"cod_producto", 123},
                   {"cod_fisico", "F123"},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"pfinal", 2000},
                   {"actual", 10},
                   {"minima", 2}});
        Series::set(db(), Series::Kind::Ticket, {}, 40);
    }
    void TearDown() override {
        f.reset();
        // The clock is static, so the fixed day has to be cleared or it would carry over into the
        // next test.
        Clock::setToday({});
        DataFolderTest::TearDown();
    }
    // May be called again within a test. The driver is renewed each time because it would
    // otherwise still point at the previous form.
    void screen(FrmVenta::Options o = {}) {
        f = std::make_unique<FrmVenta>(nullptr, o);
        f->show();
        d = velmor::test::drive(f.get());
    }
    qint64 stock() {
        return scalar(db(), "SELECT actual FROM producto WHERE cod_producto = 123").toLongLong();
    }
    // A pending ticket of a part line of product 123 (20,00 × `cantidad`) with no VAT.
    qint64 ticket(qint64 cantidad = 1, qint64 precio = 2000) {
        // Set before the document is created, so that with no VAT the total is simply price times
        // quantity: 2000 × 3 is 6000, or 60,00.
        run(libres(), "UPDATE empresa SET iva = 0");
        Document d = SalesDocument::fresh(db(), libres(), 1, Clock::today());
        Line p;
        p.fields = {{"venta", "FILTRO"}, {"precio", precio}, {"cantidad", cantidad},
                    {"codpro", 123},     {"codveh", 1},      {"fecha", "2026-03-09"}};
        d.of(SalesDocument::parts) << p;
        // The save already takes the parts out of stock, before any collection: a ticket for two
        // leaves 8 of the 10.
        return SalesDocument::save(db(), d);
    }
    // The ticket shown from the ticket list.
    void open(qint64 code) {
        d.click("cmdBuscar");
        // Index 1 is the ticket list and key 0 the number, so the ticket is found by its tiket
        // value and not by its row code.
        d.chooseAt("cboEstado", 1);
        d.chooseAt("cboBuscar", 0);
        d.type("txtBuscar",
               QString::number(
                   scalar(db(), "SELECT tiket FROM albaran WHERE cod_alb = :c", {{"c", code}})
                       .toLongLong()));
        d.clickRow("list1", 0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    Row header(qint64 code) {
        return first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
    }
    // "Cobrar"; `inDialog` drives the dialog while it is up.
    void cobrar(const std::function<void(ScreenDriver&)>& inDialog) {
        // Has to be set up before the click, because no code after the click runs while the dialog
        // is up.
        whenUp<FrmCobrar>([inDialog](FrmCobrar* dialog) {
            ScreenDriver dlg(dialog);
            inDialog(dlg);
            // Closes a dialog that the test left open; otherwise the click on cmdCobrar would not
            // return.
            if (dialog->isVisible()) dlg.click("cmdCancelar");
        });
        d.click("cmdCobrar");
    }
    std::unique_ptr<FrmVenta> f;
    velmor::test::ScreenDriver d{nullptr};
};

TEST_F(FrmVentaCounterTest, TheChangeAtEveryKeystrokeAndWhatIsRecorded) {
    // change lists the text of txtCambio after each entry in typed. With a total of 60,00, typing
    // 100 gives 40,00 and going back to 60,00 gives 0,00. A point counts as the decimal sign: 75.5
    // is 75,50, which leaves 15,50 and is stored as 7550 and 1550.
    const struct {
        const char* what;
        QStringList typed; // typed one after the other into ENTREGADO
        QStringList change;
        qint64 entregado, devuelto;
    } cases[] = {
        {"the exact amount as it opens", {}, {}, 6000, 0},
        {"more, then back to exact", {"100", "60,00"}, {"40,00", "0,00"}, 6000, 0},
        {"more, with a point", {"75.5"}, {"15,50"}, 7550, 1550},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen();
        const qint64 code = ticket(3);
        open(code);
        QStringList changes;
        cobrar([&](ScreenDriver& dlg) {
            EXPECT_EQ(dlg.text("txtTotal"), "60,00");
            EXPECT_EQ(dlg.text("txtEntregado"), "60,00");
            EXPECT_EQ(dlg.text("txtCambio"), "0,00");
            // The focus starts in the amount box, so the cashier can type without a click.
            EXPECT_EQ(dlg.screen()->focusWidget(), dlg.find<QLineEdit>("txtEntregado"));
            for (const QString& t : c.typed) {
                dlg.type("txtEntregado", t);
                changes << dlg.text("txtCambio");
            }
            dlg.click("cmdAceptar");
        });
        EXPECT_EQ(changes, c.change);
        const Row h = header(code);
        EXPECT_EQ(h.value("estado").toString(), "COBRADO");
        // pagado is the ticket's total, not the money handed over: entregado less devuelto always
        // gives it, as in 7550 − 1550 = 6000.
        EXPECT_EQ(h.value("pagado").toLongLong(), 6000);
        EXPECT_EQ(h.value("entregado").toLongLong(), c.entregado);
        EXPECT_EQ(h.value("devuelto").toLongLong(), c.devuelto);
        EXPECT_EQ(h.value("fechfact").toString(), "2026-03-09");
        // After the collection: no second collection, printable, refundable, deletable.
        EXPECT_FALSE(d.enabled("cmdCobrar"));
        EXPECT_TRUE(d.enabled("cmdImprimir"));
        EXPECT_FALSE(d.enabled("cmdModificar"));
        EXPECT_TRUE(d.enabled("cmdBorrar"));
        EXPECT_TRUE(d.shown("cmdDevolver"));
        // Each round has its own form and ticket, so nothing shown in one case reaches the next.
        f.reset();
    }
}

TEST_F(FrmVentaCounterTest, TooLittleIsRefusedAndACancelledDialogLeavesThePendingTicket) {
    screen();
    const qint64 code = ticket(3);
    open(code);
    bool stillOpen = false;
    cobrar([&](ScreenDriver& dlg) {
        // One cent short of 60,00. The change stays at 0,00 instead of turning negative, and
        // accepting is refused.
        dlg.type("txtEntregado", "59,99");
        EXPECT_EQ(dlg.text("txtCambio"), "0,00");
        dlg.click("cmdAceptar");
        // Noted while the dialog is up, because it no longer exists when cobrar() has returned.
        stillOpen = dlg.screen()->isVisible();
        EXPECT_EQ(dlg.screen()->focusWidget(), dlg.find<QLineEdit>("txtEntregado"));
        dlg.click("cmdCancelar");
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown[0].text, "EL IMPORTE ENTREGADO ES INFERIOR AL IMPORTE TOTAL");
    EXPECT_EQ(msgs->shown[0].timeoutMs, 3000);
    EXPECT_EQ(header(code).value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(header(code).value("entregado").toLongLong(), 0);
    EXPECT_TRUE(d.enabled("cmdCobrar"));
    EXPECT_FALSE(d.shown("cmdDevolver"));
}

TEST_F(FrmVentaCounterTest, ATotalOfZeroIsCollectedWithoutTheDialog) {
    screen();
    // A price of 0 makes the total 0, so there is nothing to hand over or give back.
    const qint64 code = ticket(1, 0);
    open(code);
    bool dialog = false;
    // Guards against a dialog that should not appear. If one did open, its event loop would run
    // this timer, which records it and cancels it so that the click can return.
    QTimer::singleShot(0, [&dialog] {
        if (auto* up = qobject_cast<FrmCobrar*>(QApplication::activeModalWidget())) {
            dialog = true;
            ScreenDriver(up).click("cmdCancelar");
        }
    });
    d.click("cmdCobrar");
    // Without a dialog the timer is still waiting; it runs here, while the variable it refers to
    // still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog);
    const Row h = header(code);
    EXPECT_EQ(h.value("estado").toString(), "COBRADO");
    EXPECT_EQ(h.value("entregado").toLongLong(), 0);
    EXPECT_EQ(h.value("devuelto").toLongLong(), 0);
    // Collected here, "Devolver" is offered even for a total of 0; shown again from the list,
    // only for a total above 0.
    EXPECT_TRUE(d.shown("cmdDevolver"));
    open(code);
    EXPECT_FALSE(d.shown("cmdDevolver"));
}

TEST_F(FrmVentaCounterTest, CollectedOnAnotherWorkstationMeanwhileIsSaidAndShown) {
    screen();
    const qint64 code = ticket(3);
    open(code);
    // A second connection collects the ticket with 100,00 while this screen still shows it as
    // pending.
    auto other = second();
    TicketCollection::collect(other->db(), code, Decimal::fromStored(6000, 2),
                              Decimal::fromStored(10000, 2), Clock::today());
    cobrar([](ScreenDriver& dlg) { dlg.click("cmdAceptar"); });
    EXPECT_TRUE(msgs->texts().contains(QString::fromUtf8(TicketCollection::notPendingText)));
    // This screen offered the exact 60,00, so 10000 proves that the first collection was not
    // overwritten.
    EXPECT_EQ(header(code).value("entregado").toLongLong(), 10000); // the other's collection
    EXPECT_FALSE(d.enabled("cmdCobrar"));
}

TEST_F(FrmVentaCounterTest, ShowOneTicketCollectedThereMayBeDeletedButNotRefunded) {
    // Saved before the screen is built, as the form is opened directly on its code.
    const qint64 code = ticket(3);
    G().setNum("CODVENTA", code);
    screen(FrmVenta::Options{code});
    EXPECT_FALSE(d.enabled("cmdBorrar"));
    cobrar([](ScreenDriver& dlg) { dlg.click("cmdAceptar"); });
    EXPECT_EQ(header(code).value("estado").toString(), "COBRADO");
    // Collecting turns Eliminar on here, whereas Devolver stays hidden, unlike for a ticket opened
    // from the list.
    EXPECT_TRUE(d.enabled("cmdBorrar"));
    EXPECT_TRUE(d.enabled("cmdImprimir"));
    EXPECT_FALSE(d.shown("cmdDevolver"));
}

TEST_F(FrmVentaCounterTest, DevolverShowsTheRefundAndASecondOneIsRefused) {
    screen();
    const qint64 code = ticket(2);
    ASSERT_EQ(stock(), 8);
    open(code);
    cobrar([](ScreenDriver& dlg) { dlg.click("cmdAceptar"); });
    ASSERT_TRUE(d.shown("cmdDevolver"));
    d.click("cmdDevolver");
    EXPECT_EQ(stock(), 10);
    EXPECT_TRUE(msgs->texts().contains(SalesDocument::stockBackText));
    const qint64 refund = TicketRefund::refundOf(db(), code);
    // 0 would mean that no refund exists for this ticket.
    ASSERT_NE(refund, 0);
    // The refund ticket alone on the screen, its print waiting for it to be chosen again.
    EXPECT_EQ(f->currentCode(), refund);
    EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 1);
    // The refund is a ticket of its own: it takes the next number, 41 after 40, and its total is
    // the negative of 2 × 20,00.
    EXPECT_EQ(d.text("txtTiket"), "41");
    EXPECT_EQ(d.text("txtTotal"), "-40,00 €");
    EXPECT_FALSE(d.shown("cmdDevolver"));
    EXPECT_FALSE(d.enabled("cmdImprimir"));
    EXPECT_FALSE(d.enabled("cmdModificar"));
    EXPECT_EQ(f->focusWidget(), d.find<QToolButton>("cmdNuevo"));
    open(refund);
    EXPECT_TRUE(d.enabled("cmdImprimir"));
    EXPECT_FALSE(d.shown("cmdDevolver"));

    // The refunded ticket again: "Devolver" is offered and refuses.
    open(code);
    ASSERT_TRUE(d.shown("cmdDevolver"));
    msgs->shown.clear();
    d.click("cmdDevolver");
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown[0].text, "El Ticket seleccionado ya ha sido devuelto");
    EXPECT_EQ(msgs->shown[0].timeoutMs, 3000);
    EXPECT_EQ(msgs->shown[0].kind, Msg::Kind::Info);
    // The refused attempt leaves no trace: two tickets, stock still 10, and 42 as the next number
    // after 40 and 41.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM albaran").toInt(), 2);
    EXPECT_EQ(stock(), 10);
    EXPECT_EQ(Series::peek(db(), Series::Kind::Ticket), 42);
}

TEST_F(FrmVentaCounterTest, TheScanBoxAndItsThreeMessages) {
    // Three stock situations: 124 has none, 125 stands exactly at its minimum of 2, and 126 has
    // none either but carries existn 1, which lets it be sold without a message.
    insertRow(db(), "producto", {{"cod_producto", 124}, {"venta", "AGOTADO"}, {"actual", 0}});
    insertRow(db(), "producto",
              {{"cod_producto", 125}, {"venta", "MINIMO"}, {"actual", 2}, {"minima", 2}});
    insertRow(db(), "producto",
              {{"cod_producto", 126}, {"venta", "SIN GESTION"}, {"actual", 0}, {"existn", 1}});
    // The product code is the six digits after the first two: 1900012399999 gives 000123, so 123,
    // and the remaining digits play no part. Codes of the wrong length or with a leading 0 are
    // ignored silently. Sold out stock blocks the line, while stock at the minimum only warns and
    // still adds it.
    const struct {
        const char* typed;
        int lines;
        Msg::Kind kind;
        QString message;
    } cases[] = {
        {"1900012399999", 1, Msg::Kind::Info, ""}, // characters 3 to 8: product 123
        {"190001239999", 0, Msg::Kind::Info, ""},  // twelve digits
        {"0900012399999", 0, Msg::Kind::Info, ""}, // a leading 0
        {"1900012400000", 0, Msg::Kind::Warning,
         "El Repuesto de Inventario seleccionado se encuentra en Existencias Agotadas"},
        {"1900012500000", 1, Msg::Kind::Warning,
         "El Repuesto de Inventario seleccionado se encuentra en Existencias Mínimas =2"},
        {"1900012600000", 1, Msg::Kind::Info, ""},
        {"1900099900000", 0, Msg::Kind::Info,
         "El Repuesto seleccionado no se encuentra dado de alta en el Inventario"},
    };
    screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        d.click("cmdNuevo");
        ASSERT_TRUE(d.chooseTab("tabPaginas", "Conceptos"));
        // Cleared just before the scan, so that only its own messages are counted.
        msgs->shown.clear();
        auto* box = d.find<QLineEdit>("txtBarras");
        d.type("txtBarras", c.typed);
        // Return hands in the typed code.
        d.key("txtBarras", Qt::Key_Return);
        const auto& lines = f->document().lines.value(SalesDocument::parts);
        EXPECT_EQ(lines.size(), c.lines);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs->shown.isEmpty());
        } else {
            ASSERT_EQ(msgs->shown.size(), 1);
            EXPECT_EQ(msgs->shown[0].text, c.message);
            EXPECT_EQ(msgs->shown[0].kind, c.kind);
        }
        if (c.lines == 1) {
            EXPECT_EQ(lines[0].value("codpro").toLongLong(),
                      QString(c.typed).mid(2, 6).toLongLong());
            // After an added line the box is empty and keeps the focus, ready for the next scan.
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_EQ(f->focusWidget(), box);
        }
        // Cancelled without saving, so neither stock nor counter moves and the next case starts
        // from an empty document.
        d.click("cmdCancelar");
    }
}
