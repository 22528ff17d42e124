/*
 * Drives the payments page of a customer invoice with simulated clicks and typing, then compares
 * the grid and the three amount boxes with the document behind them. The fixture builds one
 * invoice of 120,00 and gives the page the address of d, so page and test work on the same
 * Document. One test edits payments with editing on. The other saves the invoice, hands it over
 * again and turns editing off, after which choosing a payment still works but changing one does
 * not.
 */
#include "core/clock.h"
#include "core/format.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "invoicing/invoicepaymentspage.h"
#include "invoicingfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

using namespace velmor;
using velmor::test::settle;

class InvoicePaymentsPageTest : public test::InvoicingTest {
protected:
    void SetUp() override {
        InvoicingTest::SetUp();
        // Must run before invoiceFor: at a rate of zero the note's 12000 cents stay the invoice
        // total of 120,00. The base fixture's 21 % would make it 145,20.
        run(libres(), "UPDATE empresa SET iva = 0");
        deliveryNote(1, 5, 12000); // total 120,00
        // Gives the method list an entry other than the CONTADO that a new payment starts with.
        insertRow(db(), "fpago", {{"cod_pa", 2}, {"nombre", "TARJETA"}});
        d = invoiceFor(5, {1});
        page = std::make_unique<InvoicePaymentsPage>(nullptr);
        page->resize(900, 400);
        page->show();
        page->setDocument(&d);
        page->setEditing(true);
    }
    void TearDown() override {
        // The page goes first, while d and what the base class set up still exist.
        page.reset();
        InvoicingTest::TearDown();
    }
    test::ScreenDriver drv() { return test::ScreenDriver(page.get()); }
    QTableWidget* grid() { return page->grid(); }
    QString cell(int row, int column) {
        // item() is null for a cell that was not filled; the empty text then fails a comparison
        // instead of crashing.
        auto* it = grid()->item(row, column);
        return it ? it->text() : QString();
    }
    // Types into a cell as a user and leaves it with Enter.
    void typeCell(int row, int column, const QString& text) {
        drv().typeCell("tblPagos", row, column, text, Qt::Key_Return);
        settle();
    }
    void doubleClick(int row, int column) { drv().doubleClickRow("tblPagos", row, column); }
    // Total, paid and still to pay, in that order, so the last is the first less the second:
    // 120,00 - 50,00 = 70,00.
    QStringList amounts() {
        return {drv().text("txtTotalPagos"), drv().text("txtPagado"), drv().text("txtPorPagar")};
    }
    static QString eur(const char* s) { return QString::fromUtf8(s) + QString::fromUtf8(" €"); }

    Document d;
    std::unique_ptr<InvoicePaymentsPage> page;
};

// "Nuevo Pago" proposes what is still to pay; typing an amount, striking and restoring by
// double click move "PAGADO" and "POR PAGAR"; the method comes from the list.
TEST_F(InvoicePaymentsPageTest, NewPaymentTypingAndStrikingWhileEditing) {
    EXPECT_EQ(amounts(), (QStringList{eur("120,00"), eur("0,00"), eur("120,00")}));
    drv().click("cmdNuevoPago");
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), fmt::date(Clock::today()));
    EXPECT_EQ(cell(0, 1), "CONTADO");
    EXPECT_EQ(cell(0, 2), eur("120,00"));
    EXPECT_EQ(amounts(), (QStringList{eur("120,00"), eur("120,00"), eur("0,00")}));
    // With 120,00 already proposed nothing is left to pay, yet a row is still added, at 0,00.
    drv().click("cmdNuevoPago");
    EXPECT_EQ(cell(1, 2), eur("0,00"));

    typeCell(0, 2, "50");
    EXPECT_EQ(cell(0, 2), eur("50,00"));
    EXPECT_EQ(amounts(), (QStringList{eur("120,00"), eur("50,00"), eur("70,00")}));
    typeCell(1, 2, "1x"); // not an amount: kept as it was
    EXPECT_EQ(cell(1, 2), eur("0,00"));
    // Read day first: the grid's 01/02/2026 is stored as 1 February in ISO form.
    typeCell(1, 0, "01/02/2026");
    EXPECT_EQ(InvoiceCollections::at(d, 1).value("fecha").toString(), "2026-02-01");

    auto* method = drv().find<QComboBox>("cboPago1");
    ASSERT_TRUE(method);
    EXPECT_FALSE(method->isEditable());
    ASSERT_TRUE(drv().choose("cboPago1", "TARJETA"));
    EXPECT_EQ(InvoiceCollections::at(d, 1).value("nombre").toString(), "TARJETA");
    EXPECT_EQ(cell(1, 1), "TARJETA");

    // A struck payment stays in the grid in red but stops counting: paid falls from 50,00 to 0,00.
    doubleClick(0, 0);
    EXPECT_EQ(grid()->item(0, 2)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(amounts(), (QStringList{eur("120,00"), eur("0,00"), eur("120,00")}));
    EXPECT_TRUE(drv().find("cmdNuevoPago")->hasFocus());
    doubleClick(0, 2);
    EXPECT_EQ(grid()->item(0, 2)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(amounts(), (QStringList{eur("120,00"), eur("50,00"), eur("70,00")}));
    drv().click("cmdCalculadora");
    EXPECT_EQ(platform.calls, QStringList{"startCalculator"});
}

// Browsing: nothing is typed, struck or added; a click chooses the receipt's payment, the
// first row by default.
TEST_F(InvoicePaymentsPageTest, BrowsingChangesNothingAndAClickChoosesTheReceiptsPayment) {
    InvoiceCollections::setAmount(d, InvoiceCollections::add(d, today), Decimal(30));
    InvoiceCollections::add(d, today);
    CustomerInvoice::save(db(), d);
    // Set again so that the page shows the two payments added directly to the document.
    page->setDocument(&d);
    page->setEditing(false);
    const Document was = d;
    EXPECT_EQ(drv().enabledOf({"cmdNuevoPago", "cmdCalculadora", "txtNotas"}), QStringList{});
    EXPECT_EQ(page->currentPayment(), InvoiceCollections::at(d, 0).id);
    drv().click("cmdNuevoPago");
    doubleClick(0, 0);
    doubleClick(1, 2);
    EXPECT_FALSE(drv().takesTyping("tblPagos", 1, 2));
    EXPECT_EQ(d.header, was.header);
    EXPECT_EQ(InvoiceCollections::count(d), 2);
    EXPECT_TRUE(InvoiceCollections::at(d, 0).active);
    EXPECT_TRUE(InvoiceCollections::at(d, 1).active);
    EXPECT_FALSE(grid()->findChild<QComboBox*>("cboPago0"));

    int chosen = 0;
    // Connected after the double clicks above, so the count covers the single click that follows.
    QObject::connect(page.get(), &InvoicePaymentsPage::paymentChosen, [&] { ++chosen; });
    drv().clickRow("tblPagos", 1, 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(page->currentPayment(), InvoiceCollections::at(d, 1).id);
}
