#include "core/clock.h"
#include "core/globals.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/frmfacturar.h"
#include "invoicing/invoicecollections.h"
#include "invoicingfixture.h"
#include "ui/printservice.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::ScreenDriver;
using State = DocumentForm::State;

namespace {

QString eur(const char* amount) { return QString::fromUtf8(amount) + QString::fromUtf8(" €"); }

} // namespace

// The "Pagos" page of the invoice screen and its three prints.
class FrmFacturarPagosTest : public test::InvoicingTest {
protected:
    void SetUp() override {
        InvoicingTest::SetUp();
        Clock::setToday(today);
        loginAs(1);
        G().setNum("EJER", 2026);
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        run(libres(), "UPDATE impresoras SET listados = 'LASER'");
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")}});
        PrintService::setSink([this](const Report& r, const QString&) {
            printed << r.layout().name();
            bodies << r.bodyHtml();
            during << count("SELECT COUNT(*) FROM impresion WHERE deleted = 0");
        });
        deliveryNote(1, 5, 10000); // 100,00: 121,00 at the invoice's 21 %
        insertRow(db(), "repuestosa",
                  {{"codalb", 1},
                   {"venta", "FILTRO"},
                   {"precio", 10000},
                   {"cantidad", 1},
                   {"pretotal", 10000}});
    }
    void TearDown() override {
        f.reset();
        PrintService::setSink({});
        Clock::setToday({});
        InvoicingTest::TearDown();
    }
    void make(FrmFacturar::Opening o = {}) {
        f = std::make_unique<FrmFacturar>(nullptr, o);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    ScreenDriver d() const { return ScreenDriver(f.get(), msgs.get()); }
    int listed() const { return d().rows("grdPagos"); }
    QString cell(int row, int column) const { return d().cell("grdPagos", row, column); }
    void toPage(int i) {
        ASSERT_TRUE(d().chooseTab("tabPaginas", QStringList{"Principal", "Albaranes", "Pagos"}[i]));
    }
    void show(qint64 code) {
        d().click("cmdBuscar");
        d().chooseAt("cboBuscar", 0);
        d().type("txtBuscar",
                 QString::number(
                     count("SELECT numfact FROM factura WHERE cod_fac = :c", {{"c", code}})));
        for (int r = 0; r < f->rowsShown().size(); ++r)
            if (f->rowsShown()[r].value("cod_fac").toLongLong() == code) d().clickRow("list1", r);
        ASSERT_EQ(f->state(), State::Shown);
    }
    void typeCell(int row, int column, const QString& text) {
        d().typeCell("grdPagos", row, column, text, Qt::Key_Return);
        test::settle(); // the cell takes the text once the editor closes
    }
    void doubleClick(int row) { d().doubleClickRow("grdPagos", row, 0); }
    // A new invoice of customer 5 with note 1 attached, on its "Pagos" page.
    void newInvoice() {
        d().click("cmdNuevo");
        d().typeAndLeave("txtDni", "5000000X");
        toPage(1);
        d().type("txtNumAlbaran", "101");
        d().clickRow("list2", 0);
        toPage(2);
    }
    // A stored invoice of customer 5 with note 1 and collections of 30,00 and 20,00.
    qint64 stored() {
        Document inv = invoiceFor(5, {1});
        InvoiceCollections::setAmount(inv, InvoiceCollections::add(inv, today),
                                      Decimal::fromStored(3000, 2));
        InvoiceCollections::setAmount(inv, InvoiceCollections::add(inv, today),
                                      Decimal::fromStored(2000, 2));
        return CustomerInvoice::save(db(), inv);
    }
    QStringList amounts() const {
        return {d().text("txtTotalPagos"), d().text("txtPagado"), d().text("txtPorPagar")};
    }

    std::unique_ptr<FrmFacturar> f;
    QStringList printed, bodies;
    QList<qint64> during;
};

// A new invoice: the page follows the notes attached; "Nuevo Pago" proposes what is still to
// pay, amounts are typed and rows struck; "Guardar" stores the active ones with the notes and
// the state; the prints wait for the save.
TEST_F(FrmFacturarPagosTest, CollectionsOfANewInvoiceStoredByGuardar) {
    make();
    newInvoice();
    EXPECT_EQ(amounts(), (QStringList{eur("121,00"), eur("0,00"), eur("121,00")}));
    EXPECT_EQ(d().enabledOf({"cmdNuevoPago", "cmdCalculadora", "txtNotas", "cmdRecibo",
                             "cmdResumen", "cmdVista"}),
              (QStringList{"cmdNuevoPago", "cmdCalculadora", "txtNotas"}));
    d().click("cmdNuevoPago");
    d().click("cmdNuevoPago");
    ASSERT_EQ(listed(), 2);
    EXPECT_EQ(cell(0, 2), eur("121,00"));
    EXPECT_EQ(cell(1, 2), eur("0,00"));
    typeCell(0, 2, "100");
    EXPECT_EQ(amounts(), (QStringList{eur("121,00"), eur("100,00"), eur("21,00")}));
    typeCell(1, 2, "21");
    doubleClick(1); // struck: purged by the save
    EXPECT_EQ(amounts(), (QStringList{eur("121,00"), eur("100,00"), eur("21,00")}));
    d().type("txtNotas", "PAGA EL RESTO EL LUNES");
    d().click("cmdCalculadora");
    EXPECT_EQ(platform.calls, QStringList{"startCalculator"});

    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << d().messages().join("|").toStdString();
    const Row saved = first(db(), "SELECT * FROM factura WHERE deleted = 0");
    EXPECT_EQ(saved.value("pagado").toLongLong(), 10000);
    EXPECT_EQ(saved.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(saved.value("notas").toString(), "PAGA EL RESTO EL LUNES");
    const Rows pagos = rows(db(), "SELECT * FROM pago WHERE deleted = 0");
    ASSERT_EQ(pagos.size(), 1);
    EXPECT_EQ(pagos[0].value("precio").toLongLong(), 10000);
    EXPECT_EQ(pagos[0].value("codfa"), saved.value("cod_fac"));
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(d().enabledOf({"cmdNuevoPago", "txtNotas", "cmdRecibo", "cmdResumen", "cmdVista"}),
              (QStringList{"cmdRecibo", "cmdResumen", "cmdVista"}));

    // Modified: the rest collected; the invoice is "COBRADO".
    d().click("cmdModificar");
    EXPECT_EQ(d().enabledOf({"cmdRecibo", "cmdResumen", "cmdVista", "cmdNuevoPago"}),
              QStringList{"cmdNuevoPago"});
    d().click("cmdNuevoPago");
    EXPECT_EQ(cell(1, 2), eur("21,00"));
    d().click("cmdAceptar");
    EXPECT_EQ(scalar(db(), "SELECT estado FROM factura").toString(), "COBRADO");
    EXPECT_EQ(d().text("txtPorPagar"), eur("0,00"));
}

// A method chosen in its drop-down and an amount typed over the proposed collection, the cell
// not left, are what "Guardar", clicked with the mouse, stores: the invoice stays to collect.
TEST_F(FrmFacturarPagosTest, ACollectionTypedAndNotLeftIsWhatTheSaveStores) {
    insertRow(db(), "fpago", {{"cod_pa", 2}, {"nombre", "TARJETA"}});
    make();
    newInvoice();
    d().click("cmdNuevoPago");
    ASSERT_TRUE(d().chooseInCell("grdPagos", 0, 1, "TARJETA"));
    d().typeInCell("grdPagos", 0, 2, "100");
    d().click("cmdAceptar");
    ASSERT_EQ(f->state(), State::Shown) << d().messages().join("|").toStdString();
    const Row saved = first(db(), "SELECT estado, pagado FROM factura WHERE deleted = 0");
    EXPECT_EQ(saved.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(saved.value("pagado").toLongLong(), 10000);
    const Row pago = first(db(), "SELECT nombre, precio FROM pago WHERE deleted = 0");
    EXPECT_EQ(pago.value("nombre").toString(), "TARJETA");
    EXPECT_EQ(pago.value("precio").toLongLong(), 10000);
    EXPECT_EQ(amounts(), (QStringList{eur("121,00"), eur("100,00"), eur("21,00")}));
}

// "Cancelar" after adding, editing and striking collections, and after a change of customer
// that dropped them, leaves the stored ones as they were.
TEST_F(FrmFacturarPagosTest, CancelarLeavesTheStoredCollections) {
    const qint64 code = stored();
    const QString before = snapshot();
    make();
    show(code);
    toPage(2);
    ASSERT_EQ(listed(), 2);
    d().click("cmdModificar");
    typeCell(0, 2, "1");
    doubleClick(1);
    d().click("cmdNuevoPago");
    EXPECT_EQ(listed(), 3);
    d().typeAndLeave("txtDni", "8000000X"); // another customer: no notes, no collections
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(amounts(), (QStringList{eur("0,00"), eur("0,00"), eur("0,00")}));
    d().click("cmdCancelar");
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_EQ(snapshot(), before);
    show(code);
    EXPECT_EQ(listed(), 2);
    EXPECT_EQ(d().text("txtPagado"), eur("50,00"));
}

// "Vista Preliminar", "Recibo" and "Resumen" of a stored invoice; the receipt prints the
// collection clicked last, the first one before any click.
TEST_F(FrmFacturarPagosTest, ThePrintsOfAStoredInvoice) {
    const qint64 code = stored();
    make();
    show(code);
    d().click("cmdVista");
    ASSERT_EQ(printed, QStringList{"lfactura"}) << d().messages().join("|").toStdString();
    EXPECT_EQ(during, QList<qint64>{1});
    EXPECT_TRUE(bodies[0].contains("FILTRO"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM impresion WHERE deleted = 0"), 0);
    EXPECT_EQ(f->state(), State::Shown);

    toPage(2);
    d().click("cmdRecibo");
    d().clickRow("grdPagos", 1, 2);
    EXPECT_TRUE(d().find("cmdRecibo")->hasFocus());
    d().click("cmdRecibo");
    d().click("cmdResumen");
    ASSERT_EQ(printed, (QStringList{"lfactura", "lrecivo", "lrecivo", "lresumen"}));
    EXPECT_TRUE(bodies[1].contains(eur("30,00")));
    EXPECT_TRUE(bodies[2].contains(eur("20,00")));
    EXPECT_FALSE(bodies[2].contains(eur("30,00")));
    EXPECT_TRUE(bodies[3].contains(eur("30,00")) && bodies[3].contains(eur("20,00")));

    // Not configured: the notices, nothing printed.
    run(libres(), "UPDATE impresoras SET listados = ''");
    printed.clear();
    for (const char* b : {"cmdVista", "cmdRecibo", "cmdResumen"})
        d().click(b);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(d().messages().mid(d().messages().size() - 3),
              QStringList(3, "No ha configurado la Impresora para Listados"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM impresion WHERE deleted = 0"), 0);

    // An invoice with nothing collected offers neither receipt nor summary.
    Document none = invoiceFor(8);
    const qint64 unpaid = CustomerInvoice::save(db(), none);
    run(db(), "UPDATE factura SET fecha = :f WHERE cod_fac = :c",
        {{"f", today.toString(Qt::ISODate)}, {"c", unpaid}});
    show(unpaid);
    EXPECT_EQ(d().enabledOf({"cmdVista", "cmdRecibo", "cmdResumen"}), QStringList{"cmdVista"});
}

// A print row that cannot be written: the engine's text, and the screen is cleared as by
// "Cancelar".
TEST_F(FrmFacturarPagosTest, AFailedPrintRowClearsTheScreen) {
    const qint64 code = stored();
    make();
    show(code);
    run(db(), "CREATE TRIGGER falla BEFORE INSERT ON impresion "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    d().click("cmdVista");
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_FALSE(d().messages().isEmpty());
    EXPECT_TRUE(d().messages().last().contains("disco lleno"));
    EXPECT_EQ(f->state(), State::Idle);
    EXPECT_EQ(f->currentCode(), 0);
}
