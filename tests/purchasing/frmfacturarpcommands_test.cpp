/*
 * Runs the commands of the supplier invoice screen from start to end and reads back the orders,
 * stock, payments and invoice they leave behind. The delivery notes are made through PurchaseOrder
 * with a real product line, so that receiving them moves the stock. Most tests call make() and
 * fresh() to have an unsaved invoice of 169,40 €, then add payments, save, modify or cancel.
 * Prints go to a sink that records the layout name, and messages are read from the fixture's
 * record.
 */
#include "core/clock.h"
#include "core/globals.h"
#include "purchasing/frmfacturarp.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/screendriver.h"
#include "ui/linegrid.h"
#include "ui/messages.h"
#include "ui/printservice.h"
#include "ui/recordlink.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDriver;
using State = DocumentForm::State;
using Mode = FrmFacturarp::Mode;

namespace {

Row order(QSqlDatabase db, qint64 code) {
    return first(db, "SELECT * FROM pedido WHERE cod_pedido = :c", {{"c", code}});
}

qint64 stockOf(QSqlDatabase db, qint64 product) {
    return scalar(db, "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", product}})
        .toLongLong();
}

} // namespace

// The commands of the supplier invoice screen with what they do to the orders and the stock,
// its payments page and its two prints.
class FrmFacturarpCommandsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", Clock::today().year());
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        // The sink holds `this` and stays set after the test body, so TearDown must clear it
        // before the fixture is destroyed.
        PrintService::setSink(
            [this](const Report& r, const QString&) { printed << r.layout().name(); });
        run(libres(), "UPDATE impresoras SET listados = 'LASER'");
        run(libres(), "UPDATE empresa SET iva = 2100, logo = :l",
            {{"l", VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png"}});
        for (qint64 s : {3, 4})
            insertRow(db(), "proveedor",
                      {{"co_proveedor", s},
                       {"nombre", s == 3 ? "RECAMBIOS SUR" : "PINTURAS NORTE"},
                       {"nif", s == 3 ? "B1234567" : "B7654321"},
                       {"fpago", "CONTADO"}});
        // The stock starts at 4. Each note carries 2 of this product, so receiving the two notes
        // of supplier 3 brings it to 8.
        insertRow(db(), "producto",
                  {{"cod_producto", 1}, {"venta", "FILTRO"}, {"actual", 4}, {"existn", 0}});
        // 150,00 − 10,00 at 21 %: 169,40 €, from two pending notes of supplier 3.
        first_ = note(3, 10000, 1000);
        second_ = note(3, 5000, 0);
        note(4, 3000, 0);
    }
    void TearDown() override {
        f.reset();
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // A pending delivery note of `supplier` with one line of 2 × product 1 priced to give
    // `subtotal`, and that discount.
    qint64 note(qint64 supplier, qint64 subtotal, qint64 descuento) {
        Document d = PurchaseOrder::fresh(libres(), 1, Clock::today());
        d.header["cod_pro"] = supplier;
        Line l = PurchaseOrder::generic();
        // Whole-number division: `subtotal` must be even, or the line would come out a cent short.
        // 10000 gives 5000 × 2.
        l.fields["precio"] = subtotal / 2;
        l.fields["cantidad"] = 2;
        l.fields["codprod"] = 1;
        d.of(PurchaseOrder::parts) << l;
        const qint64 code = PurchaseOrder::save(db(), d).code;
        // Written after the save because the note number is built from the code the save returns.
        // The order's base, VAT and total are not worked out again for this discount; the invoice
        // figures here rest on the subtotals and discounts.
        run(db(), "UPDATE pedido SET albaran = :a, descuento = :d WHERE cod_pedido = :c",
            {{"a", 500 + code}, {"d", descuento}, {"c", code}});
        return code;
    }
    void make(Mode mode = Mode::Normal, qint64 code = 0) {
        f = std::make_unique<FrmFacturarp>(nullptr, mode, code);
        f->show();
        // Points into the current form, so it has to be fetched again each time a form is made.
        grdPagos = d().find<LineGrid>("grdPagos");
    }
    ScreenDriver d() const { return ScreenDriver(f.get(), msgs.get()); }
    QTabWidget* tabs() const { return d().find<QTabWidget>("tabPaginas"); }
    void page(int i) {
        // `i` must be 0, 1 or 2, as it indexes the list of tab names. A failed ASSERT ends this
        // helper only, not the test.
        ASSERT_TRUE(d().chooseTab("tabPaginas", QStringList{"Principal", "Albaranes", "Pagos"}[i]));
    }
    void nif(const QString& text) { d().typeAndLeave("txtNif", text); }
    // A new invoice of supplier 3 with both its notes, not saved yet.
    void fresh(const QString& number = "F-77") {
        // The supplier has to come before the notes, as the search works on the chosen supplier.
        // Each note is searched by its own number, so the wanted one is in row 0 both times. It
        // ends on "Principal", so callers must change page to reach the payments.
        d().click("cmdNuevo");
        d().type("txtFactura", number);
        nif("B1234567");
        page(1);
        d().type("txtNumAlbaran", QString::number(500 + first_));
        d().clickRow("list2", 0);
        d().type("txtNumAlbaran", QString::number(500 + second_));
        d().clickRow("list2", 0);
        page(0);
    }
    void typePaid(int row, const QString& text) {
        // Column 2 holds the amount. Return finishes the edit, whereas typeInCell leaves it open.
        d().typeCell("grdPagos", row, 2, text, Qt::Key_Return);
        velmor::test::settle();
    }
    // Counts over everything shown so far, not since the last call. A count that is still 1 after
    // another save therefore means that save gave no notice.
    int arrivalNotices() const {
        int n = 0;
        for (const Msg::Shown& s : msgs->shown)
            if (s.text == SupplierInvoice::arrivalText) {
                EXPECT_EQ(s.timeoutMs, 7000);
                ++n;
            }
        return n;
    }

    std::unique_ptr<FrmFacturarp> f;
    LineGrid* grdPagos = nullptr;
    qint64 first_ = 0, second_ = 0;
    QStringList printed;
};

TEST_F(FrmFacturarpCommandsTest, GuardarRefusesInOrderAndPointsAtWhatIsMissing) {
    make();
    d().click("cmdNuevo");
    d().click("cmdAceptar");
    EXPECT_EQ(msgs->shown.last().text, "Introduzca algún proveedor en la factura");
    EXPECT_EQ(msgs->shown.last().timeoutMs, 3000);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    nif("B1234567");
    d().click("cmdAceptar");
    EXPECT_EQ(msgs->shown.last().text, "Introduzca el número de la factura");
    // The refusal puts the cursor in the box to fill in; the next one, for the missing notes,
    // moves to the "Albaranes" tab instead.
    EXPECT_EQ(f->focusWidget(), d().find<QWidget>("txtFactura"));
    d().type("txtFactura", "F-1");
    d().click("cmdAceptar");
    EXPECT_EQ(msgs->shown.last().text, "Introduzca algún albarán en la factura");
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(f->state(), State::New);
    // None of the three refusals may leave a half-made invoice behind.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM facturap").toLongLong(), 0);
}

TEST_F(FrmFacturarpCommandsTest, SavingTwiceReceivesTheOrdersOnceWithOneNotice) {
    make();
    fresh();
    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(arrivalNotices(), 1); // two orders arrived: one notice
    // 4 in stock plus 2 from each of the two notes.
    EXPECT_EQ(stockOf(db(), 1), 8);
    for (qint64 o : {first_, second_}) {
        EXPECT_EQ(order(db(), o).value("llegado").toString(), "A");
        EXPECT_EQ(order(db(), o).value("estado").toString(), "C");
        EXPECT_EQ(order(db(), o).value("codfact").toString(), "F-77");
    }
    EXPECT_TRUE(d().find<QLineEdit>("txtFactura")->isReadOnly());

    d().click("cmdModificar");
    EXPECT_TRUE(d().find<QLineEdit>("txtFactura")->isReadOnly());
    d().click("cmdAceptar");
    EXPECT_EQ(f->state(), State::Shown);
    EXPECT_EQ(arrivalNotices(), 1);
    // Receiving the orders again on this second save would have given 12.
    EXPECT_EQ(stockOf(db(), 1), 8);

    // A struck note goes back to not invoiced and stays received with its stock.
    d().click("cmdModificar");
    page(1);
    // Row 1 is the second note, since fresh() attaches them in that order.
    d().doubleClickRow("grdAlbaranes", 1, 0);
    d().click("cmdAceptar");
    const Row r = order(db(), second_);
    EXPECT_EQ(r.value("estado").toString(), "N");
    EXPECT_EQ(r.value("codfact").toString(), "0");
    EXPECT_EQ(r.value("llegado").toString(), "A");
    EXPECT_EQ(stockOf(db(), 1), 8);

    // Eliminar: the question, the orders released, their arrival kept.
    d().answer(true);
    // The answer is given before the click because the question is asked while the command runs.
    d().click("cmdBorrar");
    EXPECT_TRUE(msgs->texts().contains("¿Está seguro que desea eliminar la Factura Seleccionada?"));
    for (const Msg::Shown& s : msgs->shown) {
        if (s.text == "¿Está seguro que desea eliminar la Factura Seleccionada?") {
            EXPECT_EQ(s.kind, Msg::Kind::WarningQuestion);
        }
    }
    // Only the first order was still on the invoice at this point; the second had been released by
    // the save above.
    EXPECT_EQ(order(db(), first_).value("estado").toString(), "N");
    EXPECT_EQ(order(db(), first_).value("llegado").toString(), "A");
    EXPECT_EQ(stockOf(db(), 1), 8);
    EXPECT_EQ(arrivalNotices(), 1);
}

// Another supplier while modifying drops the notes and the payments: the stored payment is
// listed struck, the one added since is gone; "Cancelar" keeps every order invoiced.
TEST_F(FrmFacturarpCommandsTest, ModifyChangeTheSupplierAndCancelKeepsEveryOrderInvoiced) {
    make();
    fresh();
    page(2);
    d().click("cmdNuevoPago");
    d().type("txtNotas", "PAGADO AL CONTADO");
    // This save stores the first payment. The one added after "Modificar" exists only on the form,
    // and that is why the two fare differently when the supplier changes.
    d().click("cmdAceptar");
    EXPECT_EQ(scalar(db(), "SELECT notas FROM facturap").toString(), "PAGADO AL CONTADO");
    d().click("cmdModificar");
    page(2);
    d().click("cmdNuevoPago");
    ASSERT_EQ(d().rows("grdPagos"), 2);
    nif("B7654321");
    EXPECT_EQ(d().find<QTableWidget>("grdAlbaranes")->rowCount(), 0);
    page(2);
    ASSERT_EQ(d().rows("grdPagos"), 1);
    EXPECT_EQ(grdPagos->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              LineModel::struckColor);
    // A struck payment does not count as paid, though its row is still listed.
    EXPECT_EQ(d().text("txtPagado"), QString::fromUtf8("0,00 €"));
    d().click("cmdCancelar");
    // Cancelling a modification leaves the form with no invoice shown, so a test that goes on must
    // search for it again.
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_TRUE(d().find<QLineEdit>("txtFactura")->isReadOnly());
    for (qint64 o : {first_, second_}) {
        EXPECT_EQ(order(db(), o).value("estado").toString(), "C");
        EXPECT_EQ(order(db(), o).value("codfact").toString(), "F-77");
        EXPECT_EQ(order(db(), o).value("fechfact").toString(),
                  Clock::today().toString(Qt::ISODate));
    }
    // Both note rows of the invoice are still live: dropping them on the form did not mark them as
    // deleted.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM facturaap WHERE deleted = 0").toLongLong(), 2);
}

TEST_F(FrmFacturarpCommandsTest, PaymentsDecideTheStateAndTheSummary) {
    struct Case {
        QString paid; // typed over the whole amount; empty keeps it
        const char* estado;
    };
    // Against a total of 169,40 €, the untouched proposal matches it and gives PAGADO. 100 falls
    // short and 200 goes beyond it, and both give PENDIENTE: paying too much does not count as
    // paid.
    for (const Case& c : {Case{"", "PAGADO"}, Case{"100", "PENDIENTE"}, Case{"200", "PENDIENTE"}}) {
        make();
        fresh(c.paid.isEmpty() ? "P-0" : "P-" + c.paid);
        EXPECT_FALSE(d().enabled("cmdVista"));
        page(2);
        EXPECT_FALSE(d().enabled("cmdResumen"));
        d().click("cmdNuevoPago");
        // A new payment proposes the whole amount still to be paid.
        EXPECT_EQ(d().text("txtPagado"), QString::fromUtf8("169,40 €"));
        if (!c.paid.isEmpty()) typePaid(0, c.paid);
        d().click("cmdAceptar");
        ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
        EXPECT_EQ(f->document().header.value("estado").toString(), c.estado);
        EXPECT_EQ(scalar(db(), "SELECT estado FROM facturap WHERE cod_fac = :c",
                         {{"c", f->currentCode()}})
                      .toString(),
                  c.estado);
        EXPECT_TRUE(d().enabled("cmdVista"));
        EXPECT_TRUE(d().enabled("cmdResumen"));
        // Emptied in each round so that the list holds just the two prints of this case, in the
        // order clicked.
        printed.clear();
        d().click("cmdResumen");
        d().click("cmdVista");
        EXPECT_EQ(printed, (QStringList{"lresumenp", "lfacturap"}));
        // Kept now because the form is destroyed before the invoice is removed.
        const qint64 code = f->currentCode();
        d().click("cmdModificar");
        EXPECT_FALSE(d().enabled("cmdResumen"));
        EXPECT_FALSE(d().enabled("cmdVista"));
        d().click("cmdCancelar");
        f.reset();
        // Without this the notes would stay invoiced and fresh() could not find them in the next
        // round.
        SupplierInvoice::remove(db(), code); // its notes free for the next case
    }
}

// An amount typed over the proposed payment and not left is what "Guardar", clicked with the
// mouse, stores: the invoice stays to be paid.
TEST_F(FrmFacturarpCommandsTest, APaymentTypedAndNotLeftIsWhatTheSaveStores) {
    make();
    fresh();
    page(2);
    d().click("cmdNuevoPago");
    ASSERT_EQ(d().text("txtPagado"), QString::fromUtf8("169,40 €"));
    // The editor is left open with no Return, so the click on "Guardar" has to take in the typed
    // text before storing. If it did not, the proposed 169,40 would be saved and the invoice would
    // be PAGADO.
    d().typeInCell("grdPagos", 0, 2, "100");
    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
    const Row stored = first(db(), "SELECT estado, pagado FROM facturap WHERE cod_fac = :c",
                             {{"c", f->currentCode()}});
    EXPECT_EQ(stored.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(stored.value("pagado").toLongLong(), 10000);
    EXPECT_EQ(d().text("txtPagado"), QString::fromUtf8("100,00 €"));
}

TEST_F(FrmFacturarpCommandsTest, NothingPaidNoSummaryAndStruckPaymentsGoOnlyWithGuardar) {
    make();
    fresh();
    page(2);
    d().click("cmdNuevoPago");
    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown);
    const qint64 code = f->currentCode();
    // Removed payments keep their row with a mark, so only the unmarked ones are counted.
    auto payments = [&] {
        return scalar(db(), "SELECT COUNT(*) FROM pagop WHERE codfa = :c AND deleted = 0",
                      {{"c", code}})
            .toLongLong();
    };
    // Struck and cancelled: kept.
    d().click("cmdModificar");
    page(2);
    d().doubleClickRow("grdPagos", 0, 0);
    EXPECT_EQ(d().text("txtPagado"), QString::fromUtf8("0,00 €"));
    d().click("cmdCancelar");
    EXPECT_EQ(payments(), 1);
    // Struck and saved: gone; nothing paid, no summary.
    d().click("cmdBuscar");
    ASSERT_TRUE(d().choose("cboBuscar", "FACTURA"));
    d().type("txtBuscar", "F-77");
    // The invoice has a payment, but it has only been found so far; the summary becomes available
    // once its row is clicked.
    EXPECT_FALSE(d().enabled("cmdResumen"));
    d().clickRow("list1", 0);
    EXPECT_TRUE(d().enabled("cmdResumen"));
    d().click("cmdModificar");
    page(2);
    d().doubleClickRow("grdPagos", 0, 0);
    d().click("cmdAceptar");
    EXPECT_EQ(payments(), 0);
    // The first save had paid the invoice in full. With its only payment gone it is pending again,
    // and it can still be printed while the summary cannot.
    EXPECT_EQ(f->document().header.value("estado").toString(), "PENDIENTE");
    EXPECT_FALSE(d().enabled("cmdResumen"));
    EXPECT_TRUE(d().enabled("cmdVista"));
}
