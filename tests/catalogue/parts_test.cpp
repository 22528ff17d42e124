#include "catalogue/frmimprep.h"
#include "catalogue/frmrepuestos.h"
#include "catalogue/partviews.h"
#include "core/document/productcode.h"
#include "core/document/stockledger.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/printservice.h"
#include "ui/recordlink.h"
#include "ui/scanbox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <optional>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::ScreenDouble;
using velmor::test::whenUp;
using State = MasterForm::State;
using Mode = MasterForm::Mode;
using Key = FrmRepuestos::Key;
using Page = FrmRepuestos::Page;

namespace {

class RepuestosTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        motor = insertRow(db(), "tipop", {{"tipo", "MOTOR"}});
        chapa = insertRow(db(), "tipop", {{"tipo", "CHAPA"}});
        filtro = insertRow(db(), "ctipop", {{"ctipop", motor}, {"descrip", "FILTRO ACEITE"}});
        bujia = insertRow(db(), "ctipop", {{"ctipop", motor}, {"descrip", "BUJIA"}});
        aleta = insertRow(db(), "ctipop", {{"ctipop", chapa}, {"descrip", "ALETA"}});
        insertRow(db(), "modelo",
                  {{"cod_modelo", 7},
                   {"marca", "SEAT"},
                   {"modelo", "IBIZA"},
                   {"motor", "1.4"},
                   {"año", "2004"}});
    }

    // A stored part of type MOTOR, description FILTRO ACEITE, model 7.
    qint64 addPart(qint64 code, const QString& fisico, const Row& more = {}) {
        Row r{{"cod_producto", code},
              {"cod_fisico", fisico},
              {"cod_tip", motor},
              {"cod_cor", filtro},
              {"venta", "FILTRO " + fisico},
              {"cod_mod", 7},
              {"precioms", 1000},
              {"pfinal", 1000},
              {"impuestos", 2100},
              {"actual", 20},
              {"cod_barras", ProductCode::barras(code)}};
        r.insert(more);
        insertRow(db(), "producto", r);
        return code;
    }
    Row stored(qint64 code) {
        return first(db(), "SELECT * FROM producto WHERE cod_producto = :c", {{"c", code}});
    }
    // The screen as a user works it, through the screen driver.
    template <class T = QLineEdit> static T* child(QWidget* f, const char* name) {
        return drive(f).template find<T>(name);
    }
    static bool on(QWidget* f, const char* name) { return drive(f).enabled(name); }
    static void type(QWidget* f, const char* name, const QString& text) {
        drive(f).type(name, text);
    }
    static void choose(QWidget* f, const char* name, const QString& text) {
        ASSERT_TRUE(drive(f).choose(name, text)) << text.toStdString();
    }
    static void search(FrmRepuestos& f, int key, const QString& text) {
        drive(&f).search(key, text);
    }
    // Shows a stored part as a click on its row of a search by physical code does.
    static void clickPart(FrmRepuestos& f, const QString& fisico) {
        search(f, Key::Fisico, fisico);
        drive(&f).clickRow("list1", 0);
    }
    // As a scanner does: thirteen digits and Enter.
    static void scan(FrmRepuestos& f, qint64 code) {
        drive(&f).type("txtBarras", ProductCode::ean13(code));
        drive(&f).key("txtBarras", Qt::Key_Return);
    }
    // Everything a new part needs but its stock.
    void fillNew(FrmRepuestos& f) {
        type(&f, "txtCod_fisico", "ab-100");
        choose(&f, "cboTipo", "MOTOR");
        choose(&f, "cboCorta", "BUJIA");
        type(&f, "txtVenta", "bujia de encendido");
        type(&f, "txtPrecioms", "12,50");
    }

    qint64 motor = 0, chapa = 0, filtro = 0, bujia = 0, aleta = 0;
};

} // namespace

// The stock warnings of a list click: the first that applies, none for a part that is not
// stock-managed, none in consult mode; the maximum one (maximum not 0) clears MAXSTOK.
TEST_F(RepuestosTest, ListClickWarnsOfTheFirstStockLimitReached) {
    struct Case {
        qint64 actual, minima, maxima;
        bool existn;
        QString warning;
        bool maxstok;
    };
    const QList<Case> cases = {
        {3, 5, 2, false, FrmRepuestos::minimaText + "3", true},
        {0, 5, 10, false, FrmRepuestos::agotadaText, true},
        {10, 5, 10, false, FrmRepuestos::maximaText, false},
        {40, 5, 0, false, {}, true}, // no maximum
        {-2, 5, 0, false, {}, true}, // below 0 through the sales of other screens
        {0, 5, 10, true, {}, true},  // not stock-managed
    };
    qint64 code = 0;
    for (const Case& c : cases) {
        ++code;
        SCOPED_TRACE(code);
        addPart(code, QStringLiteral("P%1").arg(code),
                {{"actual", c.actual},
                 {"minima", c.minima},
                 {"maxima", c.maxima},
                 {"existn", c.existn}});
        G().setFlag("MAXSTOK", true);
        msgs->shown.clear();
        FrmRepuestos f(nullptr);
        f.show();
        clickPart(f, QStringLiteral("P%1").arg(code));
        EXPECT_EQ(f.currentCode(), code);
        EXPECT_EQ(msgs->texts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(msgs->shown.first().kind, Msg::Kind::Warning);
            EXPECT_EQ(msgs->shown.first().timeoutMs, 2500);
        }
        EXPECT_EQ(G().flag("MAXSTOK"), c.maxstok);
        EXPECT_TRUE(on(&f, "cmdModificar") && on(&f, "cmdBorrar") && on(&f, "cmdVista"));
        // The scanner can be used at once.
        EXPECT_EQ(f.focusWidget(), f.scanBox());
    }

    msgs->shown.clear();
    FrmRepuestos consult(nullptr, {Mode::Consult, false, {}});
    consult.show();
    EXPECT_EQ(consult.state(), State::KeyChoice);
    clickPart(consult, "P1");
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_TRUE(on(&consult, "cmdVista"));
    EXPECT_FALSE(on(&consult, "cmdModificar") || on(&consult, "cmdBorrar") ||
                 on(&consult, "cmdNuevo"));
}

// The picker returns a clicked part (after its warning) and a part saved in it; a scan shows
// a part without returning it or warning; "Volver" returns nothing. Opening it puts MAXSTOK
// back to true.
TEST_F(RepuestosTest, PickerReturnsClickedOrSavedPartsOnly) {
    addPart(1, "LLENO", {{"actual", 10}, {"maxima", 10}});
    G().setFlag("MAXSTOK", false);
    {
        FrmRepuestos f(nullptr, {Mode::Picker, false, {}});
        f.show();
        auto d = drive(&f);
        EXPECT_TRUE(G().flag("MAXSTOK"));
        EXPECT_EQ(f.state(), State::KeyChoice);
        EXPECT_TRUE(on(&f, "cmdNuevo"));
        scan(f, 1);
        EXPECT_EQ(f.currentCode(), 1);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.result(), 0);
        EXPECT_TRUE(msgs->texts().isEmpty());
        EXPECT_TRUE(G().flag("MAXSTOK"));
        d.clickRow("list1", 0);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), 1);
        EXPECT_EQ(msgs->texts(), QStringList{FrmRepuestos::maximaText});
        EXPECT_FALSE(G().flag("MAXSTOK"));
    }
    {
        FrmRepuestos f(nullptr, {Mode::Picker, false, {}});
        f.show();
        auto d = drive(&f);
        d.click("cmdNuevo");
        fillNew(f);
        type(&f, "txtActual", "4");
        d.click("cmdAceptar");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), 2);
        EXPECT_TRUE(G().flag("MAXSTOK")); // saved with maximum 0
    }
    {
        FrmRepuestos f(nullptr, {Mode::Picker, false, {}});
        f.show();
        auto d = drive(&f);
        clickPart(f, "AB");
        f.show();
        d.click("cmdSalir");
        EXPECT_EQ(f.result(), 0);
    }
    FrmRepuestos f(nullptr, {Mode::Picker, false, {}});
    f.show();
    auto d = drive(&f);
    d.click("cmdSalir");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), 0);
}

// "Nuevo" shows the defaults; "Guardar" tests physical code, type, short description,
// colour, sale description, final price and stock in this order, each on its page with the
// cursor in its box; the final price is taken again from the default kind at "Guardar".
TEST_F(RepuestosTest, NewPartDefaultsAndTheSevenTestsInOrder) {
    run(db(), "UPDATE colores SET deleted = 1 WHERE cod_co = 1");
    insertRow(db(), "colores", {{"cod_co", 2}, {"nombre", "ROJO"}});
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    d.click("cmdNuevo");
    EXPECT_EQ(f.focusWidget(), child(&f, "txtCod_fisico"));
    EXPECT_EQ(child(&f, "txtCod_fisico")->text(), "000000000000000");
    EXPECT_EQ(child(&f, "txtImpuestos")->text(), "21,00");
    EXPECT_EQ(child<QComboBox>(&f, "cboPrecioventa")->currentText(), "MAXIMO");
    EXPECT_EQ(child(&f, "txtMarca")->text(), "GENERAL"); // model 1
    EXPECT_FALSE(f.scanBox()->isEnabled());

    struct Step {
        std::function<void()> fill;
        QString message;
        int page;
        const char* focus;
    };
    const QList<Step> steps = {
        {[&] { type(&f, "txtCod_fisico", ""); },
         "Introduzca el código físico del repuesto de inventario", Page::General, "txtCod_fisico"},
        {[&] { type(&f, "txtCod_fisico", "ab-1"); },
         "Introduzca el tipo de repuesto del inventario", Page::General, "cboTipo"},
        {[&] { choose(&f, "cboTipo", "MOTOR"); },
         "Introduzca la descripción corta del repuesto del inventario", Page::General, "cboCorta"},
        // Colour 1 is given, but deleted: the list shows no name, and it is stored as given.
        {[&] { choose(&f, "cboCorta", "BUJIA"); }, "", 0, nullptr},
    };
    // Colour 1 deleted still counts as given; a colour chosen as none does not.
    for (const Step& s : steps) {
        s.fill();
        if (s.message.isEmpty()) break;
        SCOPED_TRACE(s.message.toStdString());
        ASSERT_TRUE(d.chooseTab("tabs", "Observaciones"));
        msgs->shown.clear();
        d.click("cmdAceptar");
        ASSERT_EQ(msgs->texts(), QStringList{s.message});
        EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
        EXPECT_EQ(f.pages()->currentIndex(), s.page);
        EXPECT_EQ(f.focusWidget()->objectName(), s.focus);
        EXPECT_EQ(f.state(), State::NewRecord);
    }
    // No entry of the list means "no colour": the box is put back as the screen leaves it
    // at its start (a stored part without a colour is the user's way here).
    auto* colour = child<QComboBox>(&f, "cboColor");
    colour->setCurrentIndex(-1);
    emit colour->activated(-1);
    const QList<Step> rest = {
        {[] {}, "Introduzca el color del repuesto del inventario", Page::General, "cboColor"},
        {[&] { choose(&f, "cboColor", "ROJO"); },
         "Introduzca la descripción de venta del repuesto de inventario", Page::General,
         "txtVenta"},
        // A price typed for another kind than the default does not count.
        {[&] {
             type(&f, "txtVenta", "bujia");
             type(&f, "txtPrecioos", "8");
         },
         "Introduzca el precio de venta del repuesto de inventario", Page::Precios, "txtPrecioms"},
        // The default kind chosen before the price was typed.
        {[&] {
             choose(&f, "cboPrecioventa", "OFERTA");
             type(&f, "txtPrecioos", "80");
         },
         "Introduzca las existencias actuales del repuesto de inventario", Page::Existencias,
         "txtActual"},
    };
    for (const Step& s : rest) {
        SCOPED_TRACE(s.message.toStdString());
        s.fill();
        ASSERT_TRUE(d.chooseTab("tabs", "Observaciones"));
        msgs->shown.clear();
        d.click("cmdAceptar");
        ASSERT_EQ(msgs->texts(), QStringList{s.message});
        EXPECT_EQ(f.pages()->currentIndex(), s.page);
        EXPECT_EQ(f.focusWidget()->objectName(), s.focus);
    }
    // Not stock-managed: no stock is asked for, and the three figures are 0.
    type(&f, "txtMinima", "3");
    d.tick("chkExistn", !child<QCheckBox>(&f, "chkExistn")->isChecked());
    EXPECT_EQ(child(&f, "txtMinima")->text(), "0");
    msgs->shown.clear();
    d.click("cmdAceptar");
    ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    const Row r = stored(1);
    EXPECT_EQ(r.value("cod_fisico"), "AB-1");
    EXPECT_EQ(r.value("cod_tip").toLongLong(), motor);
    EXPECT_EQ(r.value("cod_cor").toLongLong(), bujia);
    EXPECT_EQ(r.value("cod_col").toLongLong(), 2);
    EXPECT_EQ(r.value("cod_mod").toLongLong(), 1);
    EXPECT_EQ(r.value("pfinal").toLongLong(), 8000); // the offer price, without VAT
    EXPECT_EQ(r.value("preciooc").toLongLong(), 9680);
    EXPECT_EQ(r.value("existn").toInt(), 1);
    EXPECT_EQ(r.value("minima").toLongLong(), 0);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(f.focusWidget(), f.scanBox());
}

// A stored part whose stock reached 0 through sales is saved after a price change; the
// stock test is for new parts only.
TEST_F(RepuestosTest, SoldOutPartIsSavedAfterAPriceChange) {
    addPart(3, "AGOTADO", {{"actual", 0}, {"minima", 2}});
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    clickPart(f, "AGOTADO");
    d.click("cmdModificar");
    type(&f, "txtPrecioms", "15");
    msgs->shown.clear();
    d.click("cmdAceptar");
    ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    EXPECT_EQ(stored(3).value("pfinal").toLongLong(), 1500);
    EXPECT_EQ(stored(3).value("actual").toLongLong(), 0);
}

// Another type empties the short description, and the list offers that type's alone; a
// stored description is shown whatever the list holds.
TEST_F(RepuestosTest, TypeChangeEmptiesTheShortDescription) {
    addPart(1, "P1");
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    clickPart(f, "P1");
    auto* corta = child<QComboBox>(&f, "cboCorta");
    EXPECT_EQ(corta->currentText(), "FILTRO ACEITE");
    d.click("cmdModificar");
    QStringList offered;
    for (int i = 0; i < corta->count(); ++i)
        offered << corta->itemText(i);
    EXPECT_EQ(offered, (QStringList{"BUJIA", "FILTRO ACEITE"}));
    choose(&f, "cboTipo", "CHAPA");
    EXPECT_EQ(corta->currentIndex(), -1);
    EXPECT_EQ(corta->count(), 1);
    EXPECT_EQ(corta->itemText(0), "ALETA");
    msgs->shown.clear();
    d.click("cmdAceptar");
    EXPECT_EQ(msgs->texts(),
              QStringList{"Introduzca la descripción corta del repuesto del inventario"});
    choose(&f, "cboCorta", "ALETA");
    d.click("cmdAceptar");
    EXPECT_EQ(stored(1).value("cod_cor").toLongLong(), aleta);
    EXPECT_EQ(stored(1).value("cod_tip").toLongLong(), chapa);
}

// The page "Costos / Precios" follows every typed change through the price rules and the
// save stores what it shows.
TEST_F(RepuestosTest, PricesAreComputedLiveAndStored) {
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    d.click("cmdNuevo");
    fillNew(f);
    ASSERT_TRUE(d.chooseTab("tabs", "Costos / Precios"));
    type(&f, "txtCosto1", "100");
    type(&f, "txtCosto2", "5");
    EXPECT_EQ(child(&f, "txtCosto3")->text(), "121,00 €");
    EXPECT_EQ(child(&f, "txtCostototal1")->text(), "100,00 €");
    EXPECT_EQ(child(&f, "txtCostototal2")->text(), "126,00 €");
    type(&f, "txtPrecioms", "10,05");
    EXPECT_EQ(child(&f, "txtPreciomc")->text(), "12,16 €");
    type(&f, "txtPrecioms", "50");
    d.tick("chkE_impuestos", true);
    EXPECT_EQ(child(&f, "txtPreciomc")->text(), "50,00 €");
    EXPECT_EQ(child(&f, "txtCostototal2")->text(), "105,00 €");
    d.tick("chkE_impuestos", false);
    EXPECT_EQ(child(&f, "txtPreciomc")->text(), "60,50 €");
    type(&f, "txtActual", "6");
    d.click("cmdAceptar");
    ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    const Row r = stored(1);
    EXPECT_EQ(r.value("impuestos").toLongLong(), 2100);
    EXPECT_EQ(r.value("costo1").toLongLong(), 10000);
    EXPECT_EQ(r.value("costo3").toLongLong(), 12100);
    EXPECT_EQ(r.value("costototal1").toLongLong(), 10000);
    EXPECT_EQ(r.value("costototal2").toLongLong(), 12600);
    EXPECT_EQ(r.value("preciomc").toLongLong(), 6050);
    EXPECT_EQ(r.value("pfinal").toLongLong(), 5000);

    // A later change of the company's VAT leaves the part's own percent.
    run(libres(), "UPDATE empresa SET iva = 1000 WHERE id = 1");
    d.click("cmdModificar");
    type(&f, "txtCosto1", "200");
    EXPECT_EQ(child(&f, "txtCosto3")->text(), "242,00 €");
}

// Every new part takes the next code (deleted parts not yet purged counted) and the bar code
// of it; a scan of its EAN-13 finds it, with the scan's own warnings (maximum 0 included).
TEST_F(RepuestosTest, NumberingBarCodeAndScan) {
    for (qint64 c = 1; c <= 5; ++c)
        addPart(c, QStringLiteral("P%1").arg(c));
    run(db(), "UPDATE producto SET deleted = 1 WHERE cod_producto = 5");
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    EXPECT_EQ(f.focusWidget(), f.scanBox());
    d.click("cmdNuevo");
    fillNew(f);
    type(&f, "txtActual", "4");
    type(&f, "txtMinima", "2");
    d.click("cmdAceptar");
    ASSERT_EQ(f.currentCode(), 6);
    EXPECT_EQ(stored(6).value("cod_barras"), "190000060909");
    EXPECT_EQ(ProductCode::ean13(6).left(12), "190000060909");

    d.click("cmdCancelar");
    msgs->shown.clear();
    scan(f, 6);
    EXPECT_EQ(f.currentCode(), 6);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(msgs->texts(), QStringList{FrmRepuestos::scanMaximaText});
    EXPECT_TRUE(f.scanBox()->text().isEmpty());
    EXPECT_EQ(f.focusWidget(), f.scanBox());

    // A part changed here keeps its bar code.
    d.click("cmdModificar");
    type(&f, "txtVenta", "otra");
    d.click("cmdAceptar");
    EXPECT_EQ(stored(6).value("cod_barras"), "190000060909");

    struct Case {
        qint64 actual, minima;
        QString warning;
    };
    const QList<Case> cases = {{2, 2, FrmRepuestos::scanMinimaText + "2"},
                               {0, 2, FrmRepuestos::scanAgotadaText}};
    for (const Case& c : cases) {
        run(db(), "UPDATE producto SET actual = :a, minima = :m WHERE cod_producto = 6",
            {{"a", c.actual}, {"m", c.minima}});
        msgs->shown.clear();
        scan(f, 6);
        EXPECT_EQ(msgs->texts(), QStringList{c.warning});
    }

    msgs->shown.clear();
    scan(f, 5); // deleted
    EXPECT_EQ(msgs->texts(), QStringList{FrmRepuestos::notFoundText});
    EXPECT_EQ(f.state(), State::Idle);
    EXPECT_FALSE(on(&f, "cmdModificar") || on(&f, "cmdBorrar") || on(&f, "cmdVista"));
    // Twelve digits, or thirteen beginning with 0, are no code yet.
    d.type("txtBarras", "190000060909");
    d.type("txtBarras", "0190000060909");
    EXPECT_EQ(f.scanBox()->text(), "0190000060909");

    // Consult mode: the scanned part offers the preview only, and its warnings are shown.
    FrmRepuestos consult(nullptr, {Mode::Consult, false, {}});
    consult.show();
    msgs->shown.clear();
    scan(consult, 6);
    EXPECT_EQ(msgs->texts(), QStringList{FrmRepuestos::scanAgotadaText});
    EXPECT_TRUE(on(&consult, "cmdVista"));
    EXPECT_FALSE(on(&consult, "cmdModificar") || on(&consult, "cmdBorrar"));
}

// Sales on another workstation while the part is changed here are never overwritten: a
// change that leaves the stock alone keeps the sold quantity; a typed stock is written only
// over the figure that was read, and otherwise the save is refused and the stored part shown.
TEST_F(RepuestosTest, StockMovedElsewhereWhileChangingIsKept) {
    addPart(1, "P1", {{"actual", 20}});
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    clickPart(f, "P1");
    d.click("cmdModificar");
    type(&f, "txtPrecioms", "12");
    auto other = second();
    {
        WriteTxn txn(other->db());
        StockLedger::take(txn, 1, Decimal::fromStored(1200, 2), 3);
        txn.commit();
    }
    d.click("cmdAceptar");
    ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    EXPECT_EQ(stored(1).value("actual").toLongLong(), 17);
    EXPECT_EQ(stored(1).value("pfinal").toLongLong(), 1200);

    d.click("cmdModificar");
    EXPECT_EQ(child(&f, "txtActual")->text(), "17");
    type(&f, "txtActual", "30");
    type(&f, "txtPrecioms", "14");
    {
        WriteTxn txn(other->db());
        StockLedger::take(txn, 1, Decimal::fromStored(1200, 2), 2);
        txn.commit();
    }
    d.click("cmdAceptar");
    EXPECT_EQ(msgs->texts(), QStringList{FrmRepuestos::stockChangedText});
    EXPECT_EQ(stored(1).value("actual").toLongLong(), 15);
    EXPECT_EQ(stored(1).value("pfinal").toLongLong(), 1200); // nothing of the change stored
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(child(&f, "txtActual")->text(), "15");

    // Typed over what was read: written.
    msgs->shown.clear();
    d.click("cmdModificar");
    type(&f, "txtActual", "30");
    d.click("cmdAceptar");
    ASSERT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(stored(1).value("actual").toLongLong(), 30);
}

// A stock typed on the screen is a count: the stored stock becomes the counted figure, also
// when the same save takes the part out of stock management or brings it in, and a part
// managed neither before nor after keeps the figure typed. A second workstation's sale
// between the count and its save refuses it (StockMovedElsewhereWhileChangingIsKept).
TEST_F(RepuestosTest, ACountSetsTheStockToTheCountedFigure) {
    struct Case {
        const char* name;
        bool existn;                // stored
        std::optional<bool> tickTo; // the box set so before the count
        const char* counted;        // typed into "Existencia Actual" (none: left as shown)
        qint64 actual;              // stored after the save
    };
    const QList<Case> cases = {
        {"up", false, {}, "35", 35},
        {"down", false, {}, "3", 3},
        {"taken out of management", false, true, nullptr, 0},
        {"brought into management", true, false, "12", 12},
        {"managed neither before nor after", true, {}, "4", 4},
    };
    qint64 code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fisico = QStringLiteral("C%1").arg(++code);
        addPart(code, fisico, {{"existn", c.existn}, {"actual", c.existn ? 0 : 20}});
        FrmRepuestos f(nullptr);
        f.show();
        auto d = drive(&f);
        clickPart(f, fisico);
        d.click("cmdModificar");
        if (c.tickTo) d.tick("chkExistn", *c.tickTo);
        if (c.counted) type(&f, "txtActual", c.counted);
        msgs->shown.clear();
        d.click("cmdAceptar");
        ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
        const Row r = stored(code);
        EXPECT_EQ(r.value("actual").toLongLong(), c.actual);
        EXPECT_EQ(r.value("existn").toBool(), c.tickTo.value_or(c.existn));
        EXPECT_EQ(d.text("txtActual"), QString::number(c.actual));
    }
}

// Stock figures past the three digits their boxes take (purchases add without limit, sales
// go below zero) show whole, and a change of something else stores them as they were.
TEST_F(RepuestosTest, StockPastItsBoxesShowsWholeAndSurvivesAChangeOfThePrice) {
    struct Case {
        const char* fisico;
        qint64 actual, minima, maxima;
    };
    for (const Case& c : {Case{"MUCHO", 1500, 1200, 99999}, Case{"DEBE", -150, -1234, 0}}) {
        SCOPED_TRACE(c.fisico);
        const qint64 code =
            addPart(c.fisico == QString("MUCHO") ? 1 : 2, c.fisico,
                    {{"actual", c.actual}, {"minima", c.minima}, {"maxima", c.maxima}});
        FrmRepuestos f(nullptr);
        f.show();
        auto d = drive(&f);
        clickPart(f, c.fisico);
        EXPECT_EQ(d.text("txtActual"), QString::number(c.actual));
        EXPECT_EQ(d.text("txtMinima"), QString::number(c.minima));
        d.click("cmdModificar");
        type(&f, "txtPrecioms", "12,50");
        d.click("cmdAceptar");
        ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
        const Row r = stored(code);
        EXPECT_EQ(r.value("pfinal").toLongLong(), 1250);
        EXPECT_EQ(r.value("actual").toLongLong(), c.actual);
        EXPECT_EQ(r.value("minima").toLongLong(), c.minima);
        EXPECT_EQ(r.value("maxima").toLongLong(), c.maxima);
        // Typed, the figure is the user's again, within what the box takes.
        d.click("cmdModificar");
        type(&f, "txtActual", "7");
        d.click("cmdAceptar");
        EXPECT_EQ(stored(code).value("actual").toLongLong(), 7);
        EXPECT_EQ(d.text("txtMaxima"), c.maxima == 0 ? "0" : QString::number(c.maxima));
    }
}

// The model picker (none chosen: model 1) and the supplier: by N.I.F. found, created on a
// miss, kept on "No", and by the picker (none chosen: no supplier).
TEST_F(RepuestosTest, ModelAndSupplierLinks) {
    insertRow(db(), "proveedor",
              {{"co_proveedor", 4}, {"nombre", "RECAMBIOS NORTE"}, {"nif", "B44"}});
    addPart(1, "P1", {{"cod_pro", 4}});
    ScreenDouble modelos("frmmodelo");
    ScreenDouble proveedores("frmproveedor");
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    clickPart(f, "P1");
    EXPECT_EQ(child(&f, "txtMarca")->text(), "SEAT");
    EXPECT_EQ(child(&f, "txtNif")->text(), "B44");
    EXPECT_EQ(child(&f, "txtProveedorNombre")->text(), "RECAMBIOS NORTE");
    d.click("cmdModificar");
    d.click("cmdModelos");
    EXPECT_EQ(modelos.modes(), QList<Screens::Mode>{Screens::Mode::Picker});
    EXPECT_EQ(child(&f, "txtMarca")->text(), "GENERAL");

    // A N.I.F. not found: "No" keeps the supplier; "Sí" creates one with it.
    RecordLink* link = f.supplierLink();
    proveedores.onCall = [this](const Screens::Call& c) {
        if (c.mode == Screens::Mode::CreateOnMiss)
            insertRow(db(), "proveedor",
                      {{"co_proveedor", 9}, {"nombre", "NUEVO"}, {"nif", c.key}});
    };
    ASSERT_TRUE(d.chooseTab("tabs", "Proveedor"));
    msgs->answers = {false};
    d.typeAndLeave("txtNif", "X99");
    EXPECT_EQ(link->code(), 4);
    EXPECT_EQ(link->keyBox()->text(), "B44");
    msgs->answers = {true};
    proveedores.answers = {9};
    d.typeAndLeave("txtNif", "X99");
    EXPECT_EQ(msgs->texts().last(), "¿Desea dar de alta el Proveedor del Repuesto de Inventario?");
    EXPECT_EQ(proveedores.calls.last().key, "X99");
    EXPECT_EQ(link->code(), 9);
    d.typeAndLeave("txtNif", "B44");
    EXPECT_EQ(link->code(), 4);
    d.click("cmdAceptar");
    EXPECT_EQ(stored(1).value("cod_mod").toLongLong(), 1);
    EXPECT_EQ(stored(1).value("cod_pro").toLongLong(), 4);

    // The supplier picker left without a choice leaves the part without a supplier.
    d.click("cmdModificar");
    d.click("cmdProveedores");
    EXPECT_EQ(proveedores.calls.last().mode, Screens::Mode::Picker);
    EXPECT_EQ(link->code(), 0);
    EXPECT_TRUE(link->keyBox()->text().isEmpty());
    d.click("cmdAceptar");
    EXPECT_EQ(stored(1).value("cod_pro").toLongLong(), 0);
}

// The eight search keys, each on its own column (the model's make, name, engine and year
// included); the list shows the model's name.
TEST_F(RepuestosTest, SearchByEachKey) {
    addPart(1, "AB1");
    addPart(2, "CD2", {{"cod_tip", chapa}, {"cod_cor", aleta}, {"cod_mod", 1}, {"venta", "ALETA"}});
    struct Case {
        int key;
        QString text;
        qint64 first;
        int count;
    };
    const QList<Case> cases = {
        {Key::Fisico, "CD", 2, 1},    {Key::Tipo, "MOT", 1, 1},  {Key::Corta, "ALE", 2, 1},
        {Key::Venta, "FILTRO", 1, 1}, {Key::Marca, "SEA", 1, 1}, {Key::Modelo, "GEN", 2, 1},
        {Key::Motor, "1.", 1, 1},     {Key::Anio, "20", 1, 1},   {Key::Fisico, "", 1, 2},
        {Key::Fisico, "ab", 1, 1}, // pasted in capitals, as typed
    };
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        search(f, c.key, "X");
        d.paste("txtBuscar", c.text);
        EXPECT_EQ(d.text("txtBuscar"), c.text.toUpper());
        const Rows shown = f.rowsShown();
        ASSERT_EQ(shown.size(), c.count);
        if (c.count) {
            EXPECT_EQ(shown.first().value("cod_producto").toLongLong(), c.first);
        }
    }
    // The search itself compares exactly: a text in small letters (which only code can put
    // into the box, since typing and pasting give capitals) finds nothing.
    search(f, Key::Fisico, "X");
    d.find<QLineEdit>("txtBuscar")->setText("ab");
    f.flushSearch();
    EXPECT_TRUE(f.rowsShown().isEmpty());
    search(f, Key::Marca, "SEAT");
    EXPECT_EQ(child<QAbstractItemView>(&f, "list1")->model()->index(0, 5).data().toString(),
              "IBIZA");
    EXPECT_EQ(child(&f, "txtVenta")->text(), "FILTRO AB1"); // the first found is shown
    EXPECT_EQ(PartViews::part(db(), 2).value("descrip"), "ALETA");
}

// "Vista Preliminar" offers the print choice for the part shown, prints what was chosen, and
// leaves the scan box empty and ready for the next code.
TEST_F(RepuestosTest, PreviewPrintsTheShownPartAndReadiesTheScanBox) {
    Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
    run(libres(), "UPDATE impresoras SET listados = 'LASER'");
    QStringList printed;
    PrintService::setSink([&](const Report& r, const QString& printer) {
        printed << r.layout().name() + " " + printer + " " + r.bodyHtml();
    });
    addPart(1, "P1");
    addPart(2, "P2", {{"venta", "ALETA DELANTERA"}});
    FrmRepuestos f(nullptr);
    f.show();
    auto d = drive(&f);
    clickPart(f, "P2");
    ASSERT_EQ(f.currentCode(), 2);
    d.type("txtBarras", "19000");
    d.click("txtVenta");

    bool offered = false;
    whenUp<FrmImpRep>([&](FrmImpRep* d) {
        offered = true;
        drive(d).click("cmdCartel");
    });
    d.click("cmdVista");
    PrintService::setSink({});
    EXPECT_TRUE(offered);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].startsWith("cartel LASER ")) << printed[0].left(40).toStdString();
    EXPECT_TRUE(printed[0].contains("ALETA DELANTERA"));
    EXPECT_FALSE(printed[0].contains("FILTRO P1"));
    EXPECT_TRUE(f.scanBox()->text().isEmpty());
    EXPECT_EQ(f.focusWidget(), f.scanBox());
}
