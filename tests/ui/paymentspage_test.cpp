#include "core/clock.h"
#include "core/format.h"
#include "support/fixture.h"
#include "support/screendriver.h"
#include "ui/linegrid.h"
#include "ui/paymentspage.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

using namespace velmor;
using velmor::test::ScreenDriver;
using Layout = PaymentsPage::Layout;

namespace {

// The payments of an invoice as the two invoices declare them: dropped by a change of party,
// hidden from the list (and a row outside it refused) or listed struck.
const PaymentLines& payments(PaymentLines::Dropped dropped) {
    const auto make = [](PaymentLines::Dropped d, PaymentLines::Outside o) {
        return PaymentLines{.kind = {.name = "pagos",
                                     .table = "pago",
                                     .key = "codpag",
                                     .link = "codfa",
                                     .columns = {"fecha", "nombre", "precio"},
                                     .orderBy = {}},
                            .dropped = d,
                            .outside = o};
    };
    static const PaymentLines hidden =
        make(PaymentLines::Dropped::Hidden, PaymentLines::Outside::Refused);
    static const PaymentLines struck =
        make(PaymentLines::Dropped::Struck, PaymentLines::Outside::Ignored);
    return dropped == PaymentLines::Dropped::Hidden ? hidden : struck;
}

const QList<Layout> layouts{Layout::Beside, Layout::Below};

QString eur(const char* amount) { return QString::fromUtf8(amount) + QString::fromUtf8(" €"); }

} // namespace

class PaymentsPageTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        doc.header = {{"cod_fac", 0}, {"total", 16940}, {"pagado", 0}, {"notas", ""}};
    }
    void TearDown() override {
        page.reset();
        DataFolderTest::TearDown();
    }
    void make(Layout layout, PaymentLines::Dropped dropped = PaymentLines::Dropped::Struck,
              bool choosing = false) {
        page.reset();
        PaymentsPage::Definition d;
        d.lines = &payments(dropped);
        d.methods = {"CONTADO", "TRANSFERENCIA"};
        d.columns = {{"Fecha", 110}, {"Forma de Pago", 240}, {"Pagado", 0}};
        d.prints = {{"cmdRecibo", "Recibo", "iconos/imprimir.png", "&Recibo",
                     [this] { printed << "Recibo"; }},
                    {"cmdResumen", "Resumen", "iconos/resumen.png", "R&esumen",
                     [this] { printed << "Resumen"; }}};
        d.choosing = choosing;
        d.layout = layout;
        page = std::make_unique<PaymentsPage>(nullptr, d, &doc);
        page->resize(900, 500);
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        page->showDocument();
    }
    ScreenDriver d() const { return ScreenDriver(page.get(), msgs.get()); }
    QString amounts() const {
        return d().text("txtTotalPagos") + " | " + d().text("txtPagado") + " | " +
               d().text("txtPorPagar");
    }
    // Types into a cell and confirms it with Enter, as a user does.
    void typeCell(int row, int col, const QString& text) {
        d().typeCell("grdPagos", row, col, text, Qt::Key_Return);
        velmor::test::settle();
    }
    QVariant field(int row, const char* f) const { return doc.of("pagos").value(row).value(f); }
    // Two stored payments of 30,00 and 20,00.
    void stored() {
        for (qint64 id : {7, 8}) {
            Line l;
            l.id = id;
            l.fields = {
                {"fecha", "2026-03-01"}, {"nombre", "CONTADO"}, {"precio", id == 7 ? 3000 : 2000}};
            doc.of("pagos") << l;
        }
        doc.header["pagado"] = 5000;
    }

    Document doc;
    std::unique_ptr<PaymentsPage> page;
    QStringList printed;
};

// While the invoice is edited: "Nuevo Pago" proposes what is still to pay, amounts and dates
// are typed, the method is chosen from the list only, a double click strikes and restores;
// "PAGADO" and "POR PAGAR" follow every change. Both layouts behave alike.
TEST_F(PaymentsPageTest, PaymentsAddedTypedStruckAndRestoredWhileEditing) {
    for (Layout layout : layouts) {
        SCOPED_TRACE(int(layout));
        doc.of("pagos").clear();
        doc.header["pagado"] = 0;
        make(layout);
        page->setEditing(true);
        EXPECT_EQ(d().enabledOf({"cmdNuevoPago", "cmdCalculadora", "txtNotas", "cmdRecibo"}),
                  (QStringList{"cmdNuevoPago", "cmdCalculadora", "txtNotas"}));
        EXPECT_EQ(amounts(), eur("169,40") + " | " + eur("0,00") + " | " + eur("169,40"));

        d().click("cmdNuevoPago");
        ASSERT_EQ(d().rows("grdPagos"), 1);
        EXPECT_EQ(d().cell("grdPagos", 0, 0), fmt::date(Clock::today()));
        EXPECT_EQ(d().cell("grdPagos", 0, 1), "CONTADO");
        EXPECT_EQ(field(0, "precio").toLongLong(), 16940);
        EXPECT_EQ(amounts(), eur("169,40") + " | " + eur("169,40") + " | " + eur("0,00"));

        typeCell(0, 2, "100");
        EXPECT_EQ(amounts(), eur("169,40") + " | " + eur("100,00") + " | " + eur("69,40"));
        typeCell(0, 2, "1x"); // no amount: it stays
        EXPECT_EQ(field(0, "precio").toLongLong(), 10000);
        typeCell(0, 0, "15/02/2026");
        EXPECT_EQ(field(0, "fecha").toString(), "2026-02-15");
        typeCell(0, 0, "31/02/2026"); // no such day: the date stays
        EXPECT_EQ(field(0, "fecha").toString(), "2026-02-15");

        QStringList offered;
        EXPECT_TRUE(d().chooseInCell("grdPagos", 0, 1, "TRANSFERENCIA", &offered));
        EXPECT_EQ(offered, (QStringList{"CONTADO", "TRANSFERENCIA"}));
        EXPECT_EQ(field(0, "nombre").toString(), "TRANSFERENCIA");
        auto* model = page->grid()->model();
        EXPECT_FALSE(model->setData(model->index(0, 1), "TRUEQUE", Qt::EditRole));

        d().click("cmdNuevoPago"); // what is left: 69,40
        EXPECT_EQ(field(1, "precio").toLongLong(), 6940);
        EXPECT_EQ(amounts(), eur("169,40") + " | " + eur("169,40") + " | " + eur("0,00"));

        d().doubleClickRow("grdPagos", 0, 2);
        EXPECT_FALSE(doc.of("pagos")[0].active);
        EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                  LineModel::struckColor);
        EXPECT_EQ(amounts(), eur("169,40") + " | " + eur("69,40") + " | " + eur("100,00"));
        EXPECT_EQ(QApplication::focusWidget(), d().find<QWidget>("cmdNuevoPago"));
        d().doubleClickRow("grdPagos", 0, 0);
        EXPECT_TRUE(doc.of("pagos")[0].active);
        EXPECT_EQ(amounts(), eur("169,40") + " | " + eur("169,40") + " | " + eur("0,00"));

        platform.calls.clear();
        d().click("cmdCalculadora");
        EXPECT_EQ(platform.calls, QStringList{"startCalculator"});
    }
}

// While browsing nothing is added, typed or struck, and no drop-down stands in the grid.
TEST_F(PaymentsPageTest, WhileBrowsingNothingTakesInput) {
    stored();
    for (Layout layout : layouts) {
        SCOPED_TRACE(int(layout));
        make(layout);
        page->setEditing(true);
        page->setEditing(false);
        velmor::test::settle();
        const Document was = doc;
        EXPECT_EQ(d().enabledOf({"cmdNuevoPago", "cmdCalculadora", "txtNotas"}), QStringList{});
        d().click("cmdNuevoPago");
        d().doubleClickRow("grdPagos", 0, 0);
        d().doubleClickRow("grdPagos", 1, 2);
        EXPECT_FALSE(d().takesTyping("grdPagos", 1, 2));
        EXPECT_FALSE(d().takesTyping("grdPagos", 1, 1));
        EXPECT_TRUE(page->grid()->findChildren<QComboBox*>().isEmpty());
        EXPECT_EQ(d().rows("grdPagos"), 2);
        EXPECT_EQ(doc.header, was.header);
        EXPECT_TRUE(doc.of("pagos")[0].active && doc.of("pagos")[1].active);
    }
}

// The prints are offered for a stored invoice shown once something is paid, never while it is
// edited; where the page chooses, a click on a payment chooses it for the first print (the
// first one until then) and puts the cursor on that print.
TEST_F(PaymentsPageTest, PrintsOfferedOnceSomethingIsPaidAndAClickChoosesThePayment) {
    stored();
    make(Layout::Beside, PaymentLines::Dropped::Hidden, true);
    const QStringList prints{"cmdRecibo", "cmdResumen"};
    EXPECT_EQ(d().enabledOf(prints), QStringList{});
    page->offerPrints(true);
    EXPECT_EQ(d().enabledOf(prints), prints);
    d().click("cmdRecibo");
    d().click("cmdResumen");
    EXPECT_EQ(printed, (QStringList{"Recibo", "Resumen"}));

    EXPECT_EQ(page->currentPayment(), 7);
    d().clickRow("grdPagos", 1, 1);
    EXPECT_EQ(page->currentPayment(), 8);
    EXPECT_EQ(QApplication::focusWidget(), d().find<QWidget>("cmdRecibo"));
    page->showDocument(); // another invoice shown: the first payment again
    EXPECT_EQ(page->currentPayment(), 7);

    page->setEditing(true);
    EXPECT_EQ(d().enabledOf(prints), QStringList{});
    d().clickRow("grdPagos", 1, 1); // editing: no choice
    EXPECT_EQ(page->currentPayment(), 7);
    page->setEditing(false);
    doc.header["pagado"] = 0;
    page->offerPrints(true);
    EXPECT_EQ(d().enabledOf(prints), QStringList{});

    // A page that does not choose keeps the first payment.
    make(Layout::Below);
    d().clickRow("grdPagos", 1, 1);
    EXPECT_EQ(page->currentPayment(), 7);
}

// The payments a change of party dropped: hidden from the list, where the rows then are the
// payments still shown; or listed struck.
TEST_F(PaymentsPageTest, PaymentsDroppedByAChangeOfPartyHiddenOrListedStruck) {
    for (auto dropped : {PaymentLines::Dropped::Hidden, PaymentLines::Dropped::Struck}) {
        const bool hidden = dropped == PaymentLines::Dropped::Hidden;
        SCOPED_TRACE(hidden ? "hidden" : "struck");
        doc.of("pagos").clear();
        stored();
        make(Layout::Beside, dropped);
        page->setEditing(true);
        d().click("cmdNuevoPago"); // discarded by the change
        payments(dropped).dropAll(doc);
        page->reload();
        EXPECT_EQ(d().rows("grdPagos"), hidden ? 0 : 2);
        EXPECT_EQ(d().text("txtPagado"), eur("0,00"));

        d().click("cmdNuevoPago");
        const int row = hidden ? 0 : 2;
        ASSERT_EQ(d().rows("grdPagos"), row + 1);
        typeCell(row, 2, "12");
        EXPECT_EQ(doc.of("pagos").last().value("precio").toLongLong(), 1200);
        EXPECT_EQ(doc.of("pagos")[0].value("precio").toLongLong(), 3000);
        EXPECT_EQ(d().text("txtPagado"), eur("12,00"));
    }
}
