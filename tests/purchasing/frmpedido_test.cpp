/*
 * Drives the purchase order screen the way a user would, through searches, clicks, typed cells and
 * answered questions, then checks both the widgets and the database rows behind them. The fixture
 * seeds a supplier, a product and the VAT rate, stores orders through PurchaseOrder and opens the
 * form in one of its modes. Other screens are replaced by doubles that record how they were
 * called, and messages are collected in msgs, so a test queues its answers before the click that
 * needs them. Stock is read back from the database, since moving it once per arrival is the main
 * rule checked here.
 */
#include "core/clock.h"
#include "core/document/productcode.h"
#include "core/globals.h"
#include "purchasing/frmpedfac.h"
#include "purchasing/frmpedido.h"
#include "purchasing/purchaseorder.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "support/screendriver.h"
#include "ui/messages.h"
#include "ui/printservice.h"
#include "ui/recordlink.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using velmor::test::ScreenDriver;
using State = DocumentForm::State;

namespace {

// Reads the stock from the table and not from the form, so an assertion sees what was really
// written.
qint64 stockOf(QSqlDatabase db, qint64 product) {
    return scalar(db, "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", product}})
        .toLongLong();
}

} // namespace

class FrmPedidoTest : public DataFolderTest {
protected:
    // The supplier pays by TRANSFERENCIA while a new order starts with CONTADO, so a test can tell
    // when the supplier's method has been taken over. VAT is kept in hundredths of a percent: 1600
    // shows as 16. Product 1 starts with 4 in stock and a maximum of 0, which means no maximum.
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", Clock::today().year());
        run(libres(), "UPDATE empresa SET iva = 1600");
        insertRow(db(), "fpago", {{"nombre", "TRANSFERENCIA"}});
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3},
                   {"nombre", "RECAMBIOS SUR"},
                   {"nif", "B1234567"},
                   {"telefono1", "955000000"},
                   {"fpago", "TRANSFERENCIA"},
                   {"cuenta", "ES7600000000000000000001"},
                   {"bic", "BICPROV"}});
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        product(1, 4, 0, true);
    }
    // The form goes first, while the database it works on is still there. The sink is emptied
    // because a test may have installed a lambda that refers to its own local variables.
    void TearDown() override {
        f.reset();
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // The stored flag is the reverse of the argument: a stock-managed product has existn 0. The
    // cost of 1000 is in cents, 10,00.
    void product(qint64 code, qint64 actual, qint64 maxima, bool managed) {
        insertRow(db(), "producto",
                  {{"cod_producto", code},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"costo1", 1000},
                   {"actual", actual},
                   {"maxima", maxima},
                   {"existn", managed ? 0 : 1}});
    }
    // A stored order of 3 × product 1 at 10,00.
    qint64 stored(const QString& llegado = "N", qint64 albaran = 0,
                  const QString& fpago = "CONTADO") {
        // The order goes through the real save and not through plain inserts, so asking for
        // llegado "A" also adds its 3 units: the stock of product 1 goes from 4 to 7 before the
        // screen is opened.
        Document d = PurchaseOrder::fresh(libres(), 1, Clock::today());
        d.header["cod_pro"] = 3;
        d.header["llegado"] = llegado;
        d.header["albaran"] = albaran;
        d.header["fpago"] = fpago;
        Line l = PurchaseOrder::generic();
        l.fields["precio"] = 1000;
        l.fields["cantidad"] = 3;
        l.fields["codprod"] = 1;
        d.of(PurchaseOrder::parts) << l;
        return PurchaseOrder::save(db(), d).code;
    }
    // Can be called again within a test: the new form replaces the old one, and the grid pointer
    // is fetched anew because it belongs to the form. Outside Normal mode the form opens directly
    // on the order given by code.
    void make(FrmPedido::Mode mode = FrmPedido::Mode::Normal, qint64 code = 0) {
        f = std::make_unique<FrmPedido>(nullptr, mode, code);
        f->show();
        grid = d().find<LineGrid>("grdRepuestos");
    }
    // Built on each call, so it drives the current form even after make() has replaced it.
    ScreenDriver d() const { return ScreenDriver(f.get(), msgs.get()); }
    // "Buscar", a state, a key, a text (an empty one typed and rubbed out).
    void search(const QString& state, const QString& key, const QString& text) {
        d().click("cmdBuscar");
        ASSERT_TRUE(d().choose("cboEstado", state));
        ASSERT_TRUE(d().choose("cboBuscar", key));
        // An empty search still has to come from editing the box, hence a character that is typed
        // and removed again.
        if (text.isEmpty()) {
            d().type("txtBuscar", "X");
            d().key("txtBuscar", Qt::Key_Backspace);
        } else {
            d().type("txtBuscar", text);
        }
    }
    // The search alone is not enough to enable the commands; the click on the row brings the form
    // to Shown. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void open(qint64 code) {
        search("TODOS", "NUMERO", QString::number(code));
        d().clickRow("list1", 0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    // Modificar / Eliminar / Vista / Facturar (shown, enabled) / Ver Factura (shown, enabled).
    QString buttons() {
        // Shown and enabled are read separately for the last two buttons. For example "111s1h0"
        // means the first three are enabled, Facturar is visible and enabled, and Ver Factura is
        // hidden and disabled.
        auto b = [&](const char* n) { return QString(d().enabled(n) ? "1" : "0"); };
        auto s = [&](const char* n) { return QString(d().shown(n) ? "s" : "h"); };
        return b("cmdModificar") + b("cmdBorrar") + b("cmdVista") + s("cmdFacturar") +
               b("cmdFacturar") + s("cmdVerFactura") + b("cmdVerFactura");
    }

    std::unique_ptr<FrmPedido> f;
    // Owned by the form, so it is valid only as long as the form that make() created last.
    LineGrid* grid = nullptr;
};

TEST_F(FrmPedidoTest, SearchByNameListsTheYearsOrdersOfTheStateAndWaitsForAClick) {
    const qint64 a = stored("A");
    const qint64 n = stored("N");
    make();
    for (const auto& [state, rows] : {std::pair{"TODOS", 2}, {"RECIBIDO", 1}, {"PENDIENTE", 1}}) {
        search(state, "NOMBRE", "");
        EXPECT_EQ(d().find<QAbstractItemView>("list1")->model()->rowCount(), rows) << state;
    }
    search("TODOS", "NOMBRE", "");
    // The first is shown at once; the commands wait for a click.
    EXPECT_EQ(f->currentCode(), a);
    EXPECT_EQ(d().find<QLineEdit>("txtNif")->text(), "B1234567");
    EXPECT_EQ(d().find<QLineEdit>("txtNombre")->text(), "RECAMBIOS SUR");
    // The data of the first order is on display, yet no command works until a row has been
    // clicked, so an order that merely came first in a search cannot be changed or deleted.
    EXPECT_EQ(buttons(), "000s0h0");
    d().clickRow("list1", 1);
    EXPECT_EQ(f->currentCode(), n);
    EXPECT_EQ(buttons(), "111s1h0");
    EXPECT_EQ(d().find<QLabel>("lblIva")->text(), "16");
}

// Takes one order from an empty form to a received one. The steps depend on each other: the row
// numbers used further down follow from which parts were accepted, and in what order.
TEST_F(FrmPedidoTest, NewOrderWithSupplierLinesTotalsAndArrival) {
    product(2, 5, 5, true);  // at its maximum
    product(3, 0, 0, false); // not stock-managed
    make();
    // The doubles take the place of the parts and supplier screens for as long as they are in
    // scope; the codes in answers are what the parts screen hands back, one for each opening.
    ScreenDouble parts("frmrepuestos");
    ScreenDouble suppliers("frmproveedor");
    d().click("cmdNuevo");
    ASSERT_EQ(f->state(), State::New);
    EXPECT_EQ(d().find<QLabel>("lblIva")->text(), "16");
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "CONTADO");
    // The supplier is checked before the parts. Each refusal also turns to the page where the
    // missing data belongs: index 1 for the supplier, then index 2 for the parts.
    d().click("cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), PurchaseOrder::noSupplierText);
    EXPECT_EQ(d().find<QTabWidget>("tabPaginas")->currentIndex(), 1);

    // An unknown NIF declined: nothing linked; then the supplier's own NIF.
    d().type("txtNif", "X999");
    d().find<RecordLink>("pnlProveedor")->lookup();
    EXPECT_EQ(msgs->texts().last(),
              "¿Desea dar de alta el Proveedor de los Repuestos de la Orden de Compra?");
    EXPECT_TRUE(suppliers.calls.isEmpty());
    d().type("txtNif", "B1234567");
    d().find<RecordLink>("pnlProveedor")->lookup();
    EXPECT_EQ(d().find<QLineEdit>("txtNombre")->text(), "RECAMBIOS SUR");
    // The order's CONTADO has given way to the supplier's own payment method.
    EXPECT_EQ(d().find<QComboBox>("cboFpago")->currentText(), "TRANSFERENCIA");
    // The picker left without a choice keeps the supplier and shows it.
    d().click("cmdProveedores");
    EXPECT_EQ(suppliers.modes(), QList{Screens::Mode::Picker});
    EXPECT_EQ(d().find<QLineEdit>("txtNombre")->text(), "RECAMBIOS SUR");
    EXPECT_EQ(d().find<QLineEdit>("txtNif")->text(), "B1234567");

    d().click("cmdAceptar");
    EXPECT_EQ(msgs->texts().last(), PurchaseOrder::noPartsText);
    EXPECT_EQ(d().find<QTabWidget>("tabPaginas")->currentIndex(), 2);

    // The picker: refused at its maximum, product code 0 when not stock-managed.
    parts.answers = {2, 3, 1};
    // Three clicks give two lines. Product 2 has 5 of a maximum of 5 and is refused, product 3
    // comes in without its code because its stock is not managed, and product 1 keeps its code.
    // Rows 0 and 1 are therefore products 3 and 1.
    for (int i = 0; i < 3; ++i)
        d().click("cmdRepuestos");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->lines()->line(0)->value("codprod").toLongLong(), 0);
    EXPECT_EQ(grid->lines()->line(1)->value("codprod").toLongLong(), 1);
    // The scan box takes the part at its maximum with its code; an unknown code is told.
    d().type("txtBarras", ProductCode::ean13(2));
    d().key("txtBarras", Qt::Key_Return); // the scanner's Enter
    EXPECT_EQ(d().text("txtBarras"), "");
    d().type("txtBarras", ProductCode::ean13(404));
    d().key("txtBarras", Qt::Key_Return);
    EXPECT_EQ(msgs->texts().last(), PurchaseOrder::unknownPartText);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->lines()->line(2)->value("codprod").toLongLong(), 2);
    // The rows are now product 3, product 1, the scanned product 2 and this generic line, in that
    // order.
    d().click("cmdNuevoRepuesto");
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->lines()->line(3)->value("tipo").toString(), "GENERAL");

    // 10 × 3 at 10 % and 5,50 × 2: 41 / 3 / 38, 16 % → 6,08 / 44,08.
    ASSERT_TRUE(d().chooseTab("tabPaginas", "Repuestos"));
    // The double clicks strike rows 0 and 2, leaving product 1 and the generic line to count. In
    // the cells typed below, column 9 is the price, 10 the quantity and 11 the discount.
    d().doubleClickRow("grdRepuestos", 0, 10);
    d().doubleClickRow("grdRepuestos", 2, 10);
    d().typeCell("grdRepuestos", 1, 10, "3");
    d().typeCell("grdRepuestos", 1, 11, "10,00");
    d().typeCell("grdRepuestos", 3, 9, "5,50");
    d().typeCell("grdRepuestos", 3, 10, "2");
    EXPECT_EQ(d().find<QLineEdit>("txtSubtotal")->text(), "41,00 €");
    EXPECT_EQ(d().find<QLineEdit>("txtDescuento")->text(), "3,00 €");
    EXPECT_EQ(d().find<QLineEdit>("txtBase")->text(), "38,00 €");
    EXPECT_EQ(d().find<QLineEdit>("txtIva")->text(), "6,08 €");
    EXPECT_EQ(d().find<QLineEdit>("txtTotal")->text(), "44,08 €");

    // Received at the save: product 1 gets its 3 once; the struck line moves nothing.
    d().click("cmdEstado");
    EXPECT_EQ(d().find<QLabel>("lblEstado")->text(), "RECIBIDO");
    // Emptied so that the comparison after the save sees the messages of the save alone.
    msgs->shown.clear();
    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(msgs->texts(), QStringList{PurchaseOrder::stockAddedText});
    // Product 1 goes from 4 to 7. Product 2 stays at 5 because its line was struck, and the grid
    // drops to 2 rows because struck lines are purged by the save.
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(stockOf(db(), 2), 5);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // Amounts are stored in cents, so 44,08 is 4408.
    EXPECT_EQ(scalar(db(), "SELECT total FROM pedido").toLongLong(), 4408);
    EXPECT_EQ(scalar(db(), "SELECT fpago FROM pedido").toString(), "TRANSFERENCIA");

    // A received order changes only its delivery-note number, and adds nothing again.
    EXPECT_EQ(buttons(), "111s1h0");
    d().click("cmdModificar");
    d().click("cmdEstado"); // acts only on a pending order
    EXPECT_EQ(d().text("lblEstado"), "RECIBIDO");
    EXPECT_FALSE(d().enabled("cmdRepuestos"));
    EXPECT_TRUE(d().find<QLineEdit>("txtNif")->isReadOnly());
    d().type("txtAlbaran", "321");
    msgs->shown.clear();
    d().click("cmdAceptar");
    // The absence of the stock message, together with the stock still at 7, shows that the second
    // save was not taken for another arrival.
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(scalar(db(), "SELECT albaran FROM pedido").toLongLong(), 321);
}

// A quantity typed over the proposed one and not left is what a received order stores and
// adds to stock, when "Guardar" is clicked with the mouse.
TEST_F(FrmPedidoTest, AQuantityTypedAndNotLeftIsWhatTheReceivedOrderAddsToStock) {
    make();
    // The cell editor needs an active window to hold the keyboard focus that the later mouse click
    // takes away from it.
    f->activateWindow();
    ScreenDouble parts("frmrepuestos");
    d().click("cmdNuevo");
    d().typeAndLeave("txtNif", "B1234567");
    parts.answers = {1};
    d().click("cmdRepuestos");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    ASSERT_TRUE(d().chooseTab("tabPaginas", "Repuestos"));
    d().click("cmdEstado");
    ASSERT_EQ(d().text("lblEstado"), "RECIBIDO");
    msgs->shown.clear();
    // Leaves the editor open with 5 in it, unlike typeCell in the test before, whose values are
    // already in the totals when they are read. The save has to pick up the open edit first;
    // otherwise the proposed quantity would be stored and added.
    d().typeInCell("grdRepuestos", 0, 10, "5");
    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(msgs->texts(), QStringList{PurchaseOrder::stockAddedText});
    EXPECT_EQ(stockOf(db(), 1), 4 + 5);
    EXPECT_EQ(scalar(db(), "SELECT cantidad FROM conceptosp").toLongLong(), 5);
}

// The mark made by cmdEstado is only a change to the order on screen, and stock moves at the save.
// Cancelling drops the mark, and toggling twice leaves an order that is saved as pending, so the
// stock stays at 4 both times.
TEST_F(FrmPedidoTest, TogglingBackOrCancellingMovesNoStock) {
    const qint64 code = stored();
    make();
    open(code);
    d().click("cmdModificar");
    d().click("cmdEstado");
    d().click("cmdCancelar");
    EXPECT_EQ(f->state(), State::Idle);
    // Cancelling has emptied the form to Idle, so the order must be searched for and clicked
    // again.
    open(code);
    d().click("cmdModificar");
    d().click("cmdEstado");
    d().click("cmdEstado");
    EXPECT_EQ(d().find<QLabel>("lblEstado")->text(), "PENDIENTE");
    d().click("cmdAceptar");
    EXPECT_EQ(stockOf(db(), 1), 4);
    EXPECT_EQ(scalar(db(), "SELECT llegado FROM pedido").toString(), "N");
}

// Checks the buttons for pending, received and invoiced orders in each mode. Up to its invoice an
// order can be changed, deleted and invoiced; after it, only the preview and Ver Factura remain.
TEST_F(FrmPedidoTest, ButtonsPerStateAndMode) {
    const qint64 pending = stored("N", 5);
    const qint64 received = stored("A", 6);
    const qint64 invoiced = stored("A", 7);
    PurchaseOrder::invoice(db(), invoiced, "F-1", Clock::today());
    using M = FrmPedido::Mode;
    struct Case {
        M mode;
        qint64 code;
        const char* buttons;
    };
    for (const Case& c :
         {Case{M::OnePending, pending, "111s1h0"}, Case{M::OnePending, received, "111s1h0"},
          Case{M::OnePending, invoiced, "001h0s1"}, Case{M::OneToLook, pending, "001s0h0"},
          Case{M::OneToLook, invoiced, "001s0h0"}}) {
        make(c.mode, c.code);
        // In OneToLook only the preview works. Facturar stays visible but disabled, and Ver
        // Factura stays hidden even for the invoiced order.
        EXPECT_EQ(buttons(), c.buttons) << int(c.mode) << " " << c.code;
        EXPECT_FALSE(d().enabled("cmdNuevo"));
        EXPECT_TRUE(d().find<QToolButton>("cmdBuscar")->isHidden());
    }
    make();
    open(invoiced);
    EXPECT_EQ(buttons(), "001h0s1");
    // The button is disabled for an invoiced order, so the click leaves the form in Shown instead
    // of starting a change.
    d().click("cmdModificar");
    EXPECT_EQ(f->state(), State::Shown);

    // From the pending list the screen closes after "Cancelar".
    make(M::OnePending, pending);
    d().click("cmdModificar");
    EXPECT_EQ(buttons(), "000s0h0");
    d().click("cmdCancelar");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FrmPedidoTest, DeletingAReceivedOrderAsksTwiceAndTakesItsStockBack) {
    const qint64 code = stored("A", 5);
    // Saving the order as received has already added its 3 units to the 4, which is what the
    // deletion has to take back.
    ASSERT_EQ(stockOf(db(), 1), 7);
    make(FrmPedido::Mode::OnePending, code);
    msgs->answers = {true, false}; // No to the second question: nothing, and it closes
    d().click("cmdBorrar");
    EXPECT_EQ(msgs->texts(),
              (QStringList{"¿Está seguro que desea eliminar el Pedido seleccionado?",
                           "El Pedido Seleccionado ha sido Recibido ¿Está seguro que desea "
                           "eliminarlo?"}));
    EXPECT_EQ(msgs->shown[0].kind, Msg::Kind::Question);
    EXPECT_EQ(msgs->shown[1].kind, Msg::Kind::WarningQuestion); // the second confirmation
    // Pending events are run before checking that the form has gone.
    velmor::test::settle();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(stockOf(db(), 1), 7);

    // In Normal mode the form stays open after the deletion and returns to Idle, whereas the form
    // opened on a single order closed itself above.
    make();
    open(code);
    msgs->shown.clear();
    msgs->answers = {true, true};
    d().click("cmdBorrar");
    EXPECT_EQ(msgs->texts().last(), PurchaseOrder::stockTakenText);
    EXPECT_EQ(stockOf(db(), 1), 4);
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM pedido WHERE deleted = 0").toInt(), 0);
}

TEST_F(FrmPedidoTest, InvoicingTheDeliveryNoteAlone) {
    const qint64 none = stored("N", 0);
    const qint64 code = stored("N", 44);
    make();
    // This order has delivery-note number 0, so the command is refused with a message before any
    // prompt for the invoice number appears.
    open(none);
    d().click("cmdFacturar");
    EXPECT_EQ(msgs->texts().last(), PurchaseOrder::noNoteText);

    open(code);
    // "No": nothing; "Si" with an empty box keeps the prompt open.
    velmor::test::whenUp<FrmPedfac>([](FrmPedfac* p) { p->no(); });
    d().click("cmdFacturar");
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM facturap").toInt(), 0);
    bool stayed = false;
    // Armed before the click, because the prompt runs inside it. The lambda writes to stayed,
    // which must outlive the click.
    velmor::test::whenUp<FrmPedfac>([&](FrmPedfac* p) {
        p->si();
        stayed = p->isVisible();
        ScreenDriver(p).type("txtNumero", "f-77");
        p->si();
    });
    msgs->shown.clear();
    d().click("cmdFacturar");
    EXPECT_TRUE(stayed);
    // Invoicing a pending order also receives it: the 3 units are added, 4 to 7, and the state
    // turns to RECIBIDO. The number typed as "f-77" is stored in capitals.
    EXPECT_EQ(msgs->texts(), QStringList{PurchaseOrder::stockAddedText});
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(scalar(db(), "SELECT numfact FROM facturap").toString(), "F-77");
    EXPECT_EQ(buttons(), "001h0s1");
    EXPECT_EQ(d().find<QLabel>("lblEstado")->text(), "RECIBIDO");

    // "Ver Factura" opens the invoice screen on that invoice in the invoice's year.
    ScreenDouble invoices("frmfacturarp");
    qint64 yearSeen = 0;
    invoices.onCall = [&](const Screens::Call&) { yearSeen = G().num("EJER"); };
    // Afterwards the company's working year, not the year in use before.
    run(libres(), "UPDATE empresa SET ejercicio = 1999");
    G().setNum("EJER", 2001);
    d().click("cmdVerFactura");
    ASSERT_EQ(invoices.calls.size(), 1);
    EXPECT_EQ(invoices.calls[0].mode, Screens::Mode::ShowOne);
    EXPECT_EQ(invoices.calls[0].code, 1);
    EXPECT_EQ(invoices.calls[0].key, "F-77");
    EXPECT_EQ(yearSeen, Clock::today().year());
    EXPECT_EQ(G().num("EJER"), 1999);
}

TEST_F(FrmPedidoTest, PrintLayoutAccountLineAndInvoicedFlag) {
    Report::setDefaultFolder(velmor::test::testLayouts());
    run(libres(), "UPDATE impresoras SET listados = 'PDF'");
    run(libres(), "UPDATE empresa SET logo = :l, cuenta = 'ES11', bic = 'BICTALLER'",
        {{"l", QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")}});
    struct Printed {
        QString layout, body;
        QVariantMap values;
    };
    QList<Printed> printed;
    // The sink receives each report instead of a printer. It refers to the local list, and
    // TearDown removes it.
    PrintService::setSink([&](const Report& r, const QString&) {
        printed << Printed{r.layout().name(), r.bodyHtml(), r.values()};
    });
    const qint64 order = stored("A", 0);                    // received, no note number
    const qint64 note = stored("N", 12, "DOMICILIACION");   // a delivery note
    const qint64 billed = stored("A", 13, "TRANSFERENCIA"); // invoiced
    PurchaseOrder::invoice(db(), billed, "F-9", Clock::today());
    make();
    for (qint64 c : {order, note, billed}) {
        open(c);
        d().click("cmdVista");
    }
    ASSERT_EQ(printed.size(), 3) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(printed[0].layout, "lpedido");
    EXPECT_EQ(printed[1].layout, "lpedidoa");
    // FACTU is true for the note still to be invoiced and false for the invoiced one, whose body
    // reads FACTURADO.
    EXPECT_TRUE(printed[1].values.value("FACTU").toBool());
    // The payment method decides whose account is printed: the supplier's for DOMICILIACION, the
    // company's for TRANSFERENCIA.
    EXPECT_TRUE(printed[1].body.contains("ES7600000000000000000001  BICPROV"));
    EXPECT_FALSE(printed[2].values.value("FACTU").toBool());
    EXPECT_TRUE(printed[2].body.contains("ES11  BICTALLER"));
    EXPECT_TRUE(printed[2].body.contains("FACTURADO"));

    // Opened only to look at, an invoiced note still prints as invoiced.
    make(FrmPedido::Mode::OneToLook, billed);
    d().click("cmdVista");
    ASSERT_EQ(printed.size(), 4);
    EXPECT_FALSE(printed[3].values.value("FACTU").toBool());
}
