/*
 * Drives the payments page of a supplier invoice through its widgets and compares the screen with
 * the document behind it. The page works on a document owned by the fixture through a pointer, so
 * typing shows up in the document, while a change made directly to the document needs refresh() or
 * offerSummary() before the page is checked. A test starts in browsing mode and calls
 * setEditing(true) when it needs input. The grid columns are 0 for the date, 1 for the method and
 * 2 for the amount.
 */
#include "core/clock.h"
#include "core/format.h"
#include "purchasing/supplierpayments.h"
#include "purchasing/supplierpaymentspage.h"
#include "support/fixture.h"
#include "support/screendriver.h"
#include "ui/linegrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDriver;

class SupplierPaymentsPageTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Amounts are in cents, so this total appears as 169,40 € on the page.
        doc.header = {{"cod_fac", 0}, {"total", 16940}, {"pagado", 0}, {"notas", "LLAMAR"}};
        doc.of(SupplierPayments::payments);
        page = std::make_unique<SupplierPaymentsPage>(nullptr, &doc,
                                                      QStringList{"CONTADO", "TRANSFERENCIA"});
        page->resize(900, 500);
        page->show();
        page->refresh();
        grid = d().find<LineGrid>("grdPagos");
    }
    void TearDown() override {
        // The page goes before the base fixture takes down what it set up, and while the document
        // it points to still exists.
        page.reset();
        DataFolderTest::TearDown();
    }
    // A fresh driver for each call, around the current page and message double; usable only
    // between SetUp and TearDown.
    ScreenDriver d() const { return ScreenDriver(page.get(), msgs.get()); }
    // Total, paid and outstanding in one string, so that one comparison shows whether all three
    // moved together.
    QString amounts() const {
        return d().text("txtTotalP") + " | " + d().text("txtPagado") + " | " +
               d().text("txtPorPagar");
    }
    void doubleClick(int row, int col) { d().doubleClickRow("grdPagos", row, col); }
    // Types into a cell of the grid and confirms it with Enter, as a user does.
    void typeCell(int row, int col, const QString& text) {
        d().typeCell("grdPagos", row, col, text, Qt::Key_Return);
        velmor::test::settle(); // the grid commits a confirmed cell once the key is handled
    }
    // value(row) gives a default line when the row doesn't exist, so a missing payment fails the
    // comparison instead of reading out of bounds.
    QVariant field(int row, const char* f) const {
        return doc.of(SupplierPayments::payments).value(row).value(f);
    }

    // Declared before the page that points to it, so it is also destroyed after it.
    Document doc;
    std::unique_ptr<SupplierPaymentsPage> page;
    LineGrid* grid = nullptr;
};

TEST_F(SupplierPaymentsPageTest, WhileBrowsingNothingTakesInput) {
    SupplierPayments::add(doc, QDate(2026, 1, 2));
    page->refresh();
    EXPECT_EQ(d().enabledOf({"cmdNuevoPago", "cmdCalculadora", "cmdResumen", "txtNotas"}),
              QStringList{});
    // The same double click strikes a payment while editing; here it must leave the line active.
    doubleClick(0, 0);
    EXPECT_TRUE(doc.of(SupplierPayments::payments)[0].active);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(d().text("txtNotas"), "LLAMAR");
}

TEST_F(SupplierPaymentsPageTest, PaymentsAddedTypedStruckAndRestoredWhileEditing) {
    page->setEditing(true);
    EXPECT_EQ(d().enabledOf({"cmdNuevoPago", "cmdCalculadora", "cmdResumen", "txtNotas"}),
              (QStringList{"cmdNuevoPago", "cmdCalculadora", "txtNotas"}));
    EXPECT_EQ(amounts(), QString::fromUtf8("169,40 € | 0,00 € | 169,40 €"));
    // Created after setEditing, so only signals from the payment changes below are counted.
    QSignalSpy paid(page.get(), &SupplierPaymentsPage::paidChanged);

    d().click("cmdNuevoPago");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), fmt::date(Clock::today()));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "CONTADO");
    EXPECT_EQ(field(0, "precio").toLongLong(), 16940);
    EXPECT_EQ(amounts(), QString::fromUtf8("169,40 € | 169,40 € | 0,00 €"));

    // The cell takes euros, not cents: "100" becomes 10000 in the document and leaves 69,40 to
    // pay.
    typeCell(0, 2, "100");
    EXPECT_EQ(amounts(), QString::fromUtf8("169,40 € | 100,00 € | 69,40 €"));
    typeCell(0, 0, "15/02/2026");
    EXPECT_EQ(field(0, "fecha").toString(), "2026-02-15");
    typeCell(0, 0, "31/02/2026"); // no such day: the date stays
    EXPECT_EQ(field(0, "fecha").toString(), "2026-02-15");

    // The method is chosen from the list of names only.
    QStringList offered;
    EXPECT_TRUE(d().chooseInCell("grdPagos", 0, 1, "TRANSFERENCIA", &offered));
    EXPECT_EQ(offered, (QStringList{"CONTADO", "TRANSFERENCIA"}));
    EXPECT_EQ(field(0, "nombre").toString(), "TRANSFERENCIA");
    // Writing to the model directly, past the drop-down, is refused as well for a name that isn't
    // in the list.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), "TRUEQUE", Qt::EditRole));

    d().click("cmdNuevoPago"); // what is left: 69,40
    EXPECT_EQ(field(1, "precio").toLongLong(), 6940);
    EXPECT_EQ(amounts(), QString::fromUtf8("169,40 € | 169,40 € | 0,00 €"));
    EXPECT_EQ(SupplierPayments::state(doc), "PAGADO");

    // Strikes the 100,00 payment, leaving the 69,40 one. The focus then moves to the new payment
    // button.
    doubleClick(0, 2);
    EXPECT_FALSE(doc.of(SupplierPayments::payments)[0].active);
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              LineModel::struckColor);
    EXPECT_EQ(amounts(), QString::fromUtf8("169,40 € | 69,40 € | 100,00 €"));
    EXPECT_EQ(QApplication::focusWidget(), d().find<QWidget>("cmdNuevoPago"));
    doubleClick(0, 0);
    EXPECT_TRUE(doc.of(SupplierPayments::payments)[0].active);
    EXPECT_EQ(amounts(), QString::fromUtf8("169,40 € | 169,40 € | 0,00 €"));
    // The paid sum changed five times: added, amount typed, second added, struck, restored.
    // Further signals are allowed.
    EXPECT_GE(paid.count(), 5);

    d().type("txtNotas", "PAGADO EN DOS VECES");
    EXPECT_EQ(doc.header.value("notas").toString(), "PAGADO EN DOS VECES");

    d().click("cmdCalculadora");
    EXPECT_EQ(platform.calls, QStringList{"startCalculator"});
}

// Three conditions meet here: the caller offers the summary, something is paid, and the page isn't
// being edited.
TEST_F(SupplierPaymentsPageTest, SummaryOfferedOnlyForAShownInvoiceWithSomethingPaid) {
    page->offerSummary(true);
    EXPECT_FALSE(d().enabled("cmdResumen"));
    SupplierPayments::add(doc, Clock::today());
    // The payment went straight into the document, so the offer is repeated to have the button
    // worked out again.
    page->offerSummary(true);
    EXPECT_TRUE(d().enabled("cmdResumen"));
    QSignalSpy asked(page.get(), &SupplierPaymentsPage::summaryRequested);
    d().click("cmdResumen");
    EXPECT_EQ(asked.count(), 1);
    page->setEditing(true);
    EXPECT_FALSE(d().enabled("cmdResumen"));
    page->setEditing(false);
    // The 169,40 is still paid, but without the offer the button stays off.
    page->offerSummary(false);
    EXPECT_FALSE(d().enabled("cmdResumen"));
}
