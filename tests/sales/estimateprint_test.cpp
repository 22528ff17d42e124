/*
 * Runs the print path of the estimate screen against a seeded database: an estimate is stored,
 * found through the search, and sent to the chooser, whose button decides the layout. The rows of
 * table impresion are looked at twice, while the chooser is open (kept in `during`) and after it
 * has gone (through live()), and PrintCapture holds what was printed. In the tests that go through
 * the screen, stored() comes before show() and show() before print(), since the print button is
 * used from the Shown state. The last test leaves the screen out and fills the work order from a
 * loaded document.
 */
#include "core/format.h"
#include "core/globals.h"
#include "core/scratch.h"
#include "sales/estimate.h"
#include "sales/estimateprint.h"
#include "sales/frmpreord.h"
#include "sales/frmpresupuesto.h"
#include "support/fixture.h"
#include "support/printcapture.h"
#include "ui/printservice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::PrintCapture;
using velmor::test::Printed;
using velmor::test::setPrinting;
using velmor::test::whenUp;
using State = DocumentForm::State;

// Starts with a printer and a logo configured; a test that needs one of them absent turns it off
// through printing().
class EstimatePrintTest : public DataFolderTest {
protected:
    // The vehicle refers to client 5 and model 7, so both go in first. stored() relies on these
    // same codes, and the prints are searched for the name, plate and make given here.
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", QDate::currentDate().year());
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(
            db(), "cliente",
            {{"cod_cliente", 5}, {"nombre", "GARCIA"}, {"apellido1", "LOPEZ"}, {"dni", "1234Z"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
        printing(true, true);
        f = std::make_unique<FrmPresupuesto>(nullptr);
        f->show();
    }
    // The form goes first, before the base class takes down what the form was built on.
    void TearDown() override {
        f.reset();
        DataFolderTest::TearDown();
    }
    void printing(bool printer, bool logo) { setPrinting(libres(), printer, logo); }
    // Two part lines, a labour line of 1 h 30 at 40,00 and a staff line.
    qint64 stored() {
        // Money and percentages are stored in hundredths, quantities in whole units. The first
        // part is 2 x 10,00 = 20,00 less 10,00 % = 18,00, hence 1800.
        Document d = Estimate::fresh(libres(), 1, QDateTime::currentDateTime());
        d.header["codveh"] = 9;
        d.header["cod_cliente"] = 5;
        auto part = [](const char* venta, qint64 precio, qint64 cantidad, qint64 dto,
                       qint64 total) {
            Line p = Estimate::freePart();
            // A text unlike the sale description, so that a print using the wrong one of the two
            // is noticed.
            p.fields["corta"] = "CORTA";
            p.fields["venta"] = venta;
            p.fields["precio"] = precio;
            p.fields["cantidad"] = cantidad;
            p.fields["descuento"] = dto;
            p.fields["pretotal"] = total;
            return p;
        };
        d.of(Estimate::parts) << part("FILTRO DE ACEITE", 1000, 2, 1000, 1800)
                              << part("PASTILLAS DE FRENO", 4550, 1, 0, 4550);
        Line m = Estimate::freeLabour();
        m.fields["descripcio"] = "CAMBIO DE FRENOS";
        m.fields["precio"] = 4000;
        m.fields["horas"] = 1;
        m.fields["minutos"] = 30;
        m.fields["total"] = 6000;
        d.of(Estimate::labour) << m;
        // Gives the estimate a name, OPERARIO, that must be absent from the print rows and from
        // the printed body.
        Line s;
        s.fields = {{"nombre", "OPERARIO"}, {"apellido1", "PEREZ"}};
        d.of(Estimate::staff) << s;
        return Estimate::save(db(), d);
    }
    // Returns void because the ASSERT macros leave the function with a plain return.
    void show(qint64 code) {
        auto d = velmor::test::drive(f.get());
        d.click("cmdBuscar");
        d.chooseAt("cboEstado", 0);
        d.chooseAt("cboBuscar", 0);
        d.type("txtBuscar", QString::number(code));
        d.clickRow("list1", 0);
        ASSERT_EQ(f->state(), State::Shown);
        ASSERT_TRUE(d.enabled("cmdVista"));
    }
    // Used print rows are marked deleted, not removed, hence the filter. Ordering by co_imp gives
    // the order in which they were numbered.
    Rows live() { return rows(db(), "SELECT * FROM impresion WHERE deleted = 0 ORDER BY co_imp"); }
    // "Vista Preliminar", then `choose` on the chooser.
    void print(const std::function<void(FrmPreord*)>& choose) {
        // Has to be in place before the click below, because the chooser comes up in the course of
        // that click. The rows are read before `choose` runs, as they are gone once the chooser
        // has closed.
        whenUp<FrmPreord>([this, choose](FrmPreord* c) {
            during = live();
            choose(c);
            // A choice that leaves the chooser open counts as a failure. ADD_FAILURE does not
            // leave the function, so the chooser is still closed and the test can go on.
            if (c->isVisible()) {
                ADD_FAILURE() << "chooser still open";
                velmor::test::drive(c).click("cmdCerrar");
            }
        });
        velmor::test::drive(f.get()).click("cmdVista");
    }

    std::unique_ptr<FrmPresupuesto> f;
    PrintCapture printed;
    Rows during; // the live scratch rows while the chooser is open
};

// The print rows: the parts first with their sale description, then the labour with its
// hours, minutes and worked-out total; never the staff. The estimate layout prints them.
TEST_F(EstimatePrintTest, PartRowsFirstThenLabourAndTheEstimatePrintsThem) {
    const qint64 code = stored();
    show(code);
    print([](FrmPreord* c) { velmor::test::drive(c).click("cmdPresupuesto"); });
    // Two parts and one labour line; a fourth row would mean the staff line had been written too.
    // Fatal, because the rows are indexed next.
    ASSERT_EQ(during.size(), 3);
    const QStringList desc = {during[0].value("descripcio").toString(),
                              during[1].value("descripcio").toString(),
                              during[2].value("descripcio").toString()};
    EXPECT_EQ(desc, (QStringList{"FILTRO DE ACEITE", "PASTILLAS DE FRENO", "CAMBIO DE FRENOS"}));
    EXPECT_LT(during[0].value("co_imp").toLongLong(), during[1].value("co_imp").toLongLong());
    EXPECT_LT(during[1].value("co_imp").toLongLong(), during[2].value("co_imp").toLongLong());
    EXPECT_EQ(during[0].value("descu").toLongLong(), 1000);
    EXPECT_EQ(during[0].value("total").toLongLong(), 1800);
    const Row& m = during[2];
    EXPECT_EQ(m.value("canthor").toLongLong(), 1);
    EXPECT_EQ(m.value("mi").toLongLong(), 30);
    EXPECT_EQ(m.value("descu").toLongLong(), 0);
    EXPECT_EQ(m.value("total").toLongLong(), 6000);
    for (const Row& r : during) {
        EXPECT_EQ(r.value("coduso").toLongLong(), code);
        EXPECT_EQ(r.value("codveh").toLongLong(), 9);
    }

    ASSERT_EQ(printed.size(), 1);
    const Printed& p = printed[0];
    EXPECT_EQ(p.layout, "lpresupuesto");
    EXPECT_EQ(p.printer, "LASER");
    EXPECT_EQ(p.pgn, 1);
    // The lines come to 18,00 + 45,50 + 60,00 = 123,50 before tax. The total is read back from the
    // stored estimate, so the test repeats neither the tax nor its rounding.
    const QString total = fmt::money(Decimal::fromStored(
        scalar(db(), "SELECT total FROM presupuesto WHERE cod_presu = :c", {{"c", code}})
            .toLongLong(),
        2));
    for (const QString& t : {QString("GARCIA LOPEZ"), QString("1234ABC"), QString("SEAT"),
                             QString("45,50"), QString("10,00"), total})
        EXPECT_TRUE(p.body.contains(t)) << t.toStdString();
    EXPECT_TRUE(p.header.contains("Nº 1"));
    EXPECT_FALSE(p.body.contains("CORTA"));
    EXPECT_FALSE(p.body.contains("OPERARIO"));
    const qsizetype parts = p.body.indexOf("PASTILLAS DE FRENO");
    const qsizetype labour = p.body.indexOf("CAMBIO DE FRENOS");
    // indexOf gives -1 for a text not found, and the comparison below would then pass without the
    // part being there.
    ASSERT_GE(parts, 0);
    EXPECT_GT(labour, parts);
    // The labour row: hours 1, minutes 30, total 60,00.
    EXPECT_TRUE(p.body.contains(QRegularExpression(
        "CAMBIO DE FRENOS</td><td[^>]*>40,00</td><td[^>]*>1</td><td[^>]*>30</td><td[^>]*>60,00<")))
        << p.body.toStdString();
    EXPECT_TRUE(live().isEmpty());
    EXPECT_EQ(f->state(), State::Shown);
    EXPECT_TRUE(velmor::test::drive(f.get()).enabled("cmdVista"));
}

// Whichever way the chooser is left, no print row stays behind; the next print numbers above
// the previous one's rows; the estimate itself is not touched.
TEST_F(EstimatePrintTest, NoRowsLeftWhicheverWayTheChooserCloses) {
    // `how` is the object name of the chooser's button, or "escape" for the key.
    struct Case {
        const char* how;
        bool printer, logo;
        QString layout; // printed, or empty
        QString notice; // shown, or empty
    };
    // With neither printer nor logo the notice is the printer's alone: that test comes first.
    const Case cases[] = {
        {"cmdCerrar", true, true, "", ""},
        {"cmdSalir", true, true, "", ""},
        {"escape", true, true, "", ""},
        {"cmdTrabajo", true, true, "ltrabajo", ""},
        {"cmdPresupuesto", false, false, "", "No ha configurado la Impresora para Listados"},
        {"cmdTrabajo", false, true, "", "No ha configurado la Impresora para Listados"},
        {"cmdPresupuesto", true, false, "", "No ha configurado el Logo de la Empresa"},
        {"cmdTrabajo", true, false, "", "No ha configurado el Logo de la Empresa"},
    };
    const qint64 code = stored();
    const Row before = first(db(), "SELECT * FROM presupuesto WHERE cod_presu = :c", {{"c", code}});
    show(code);
    qint64 highest = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.notice.toStdString());
        printing(c.printer, c.logo);
        printed.clear();
        msgs->shown.clear();
        // A value the page-count run replaces, so finding 1 afterwards shows that the run took
        // place.
        G().setNum("PGN", 99);
        print([&](FrmPreord* chooser) {
            auto d = velmor::test::drive(chooser);
            if (QString(c.how) == "escape")
                d.press(Qt::Key_Escape);
            else
                d.click(c.how);
        });
        ASSERT_EQ(during.size(), 3);
        // `during` is sorted by co_imp, so its first row is the lowest of this print and its last
        // the highest. If one print takes 1 to 3, the next has to start above 3.
        EXPECT_GT(during[0].value("co_imp").toLongLong(), highest);
        highest = during[2].value("co_imp").toLongLong();
        EXPECT_TRUE(live().isEmpty());
        if (c.layout.isEmpty()) {
            EXPECT_TRUE(printed.isEmpty());
        } else {
            ASSERT_EQ(printed.size(), 1);
            EXPECT_EQ(printed[0].layout, c.layout);
            EXPECT_TRUE(printed[0].body.contains("CAMBIO DE FRENOS"));
            EXPECT_TRUE(printed[0].body.contains("FILTRO DE ACEITE"));
        }
        // Compares the whole list, so a second message fails the case as much as a missing one.
        EXPECT_EQ(msgs->texts(), c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
        // The page-count run comes before the printer and logo tests.
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(G().num("PGN"), 1);
        }
    }
    EXPECT_EQ(first(db(), "SELECT * FROM presupuesto WHERE cod_presu = :c", {{"c", code}}), before);
    // Eight cases of three rows each: the rows are still in the table, marked deleted.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM impresion").toLongLong(), 24);
}

// Print rows that cannot be written (no chooser then) or deleted: the store's text is shown
// and the screen is cleared; the estimate is not touched.
TEST_F(EstimatePrintTest, ScratchFailureShowsTheStoreTextAndClearsTheScreen) {
    // The insert fails before the chooser can open. The update of `deleted` is how the rows are
    // dropped, so that trigger strikes once the chooser is closed.
    const struct {
        const char* trigger;
        bool chooser;
    } cases[] = {{"BEFORE INSERT ON impresion", false},
                 {"BEFORE UPDATE OF deleted ON impresion", true}};
    const qint64 code = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Needed in each round, as the failure before it left the screen Idle. It also comes
        // before the trigger is created, so the search runs undisturbed.
        show(code);
        run(db(), QString("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                      .arg(c.trigger));
        msgs->shown.clear();
        if (c.chooser)
            print(
                [](FrmPreord* chooser) { chooser->findChild<QToolButton*>("cmdCerrar")->click(); });
        else
            f->findChild<QToolButton*>("cmdVista")->click(); // a chooser would fail the test
        // Dropped before the checks: the next round creates a trigger of the same name.
        run(db(), "DROP TRIGGER falla");
        ASSERT_EQ(msgs->texts().size(), 1);
        EXPECT_TRUE(msgs->texts()[0].contains("disco lleno"));
        EXPECT_EQ(f->state(), State::Idle);
    }
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM presupuesto WHERE cod_presu = :c", {{"c", code}})
                  .toLongLong(),
              1);
}

// The work order carries the vehicle, the parts to fit and the labour times.
TEST_F(EstimatePrintTest, WorkOrderLayout) {
    const Document d = Estimate::load(db(), stored());
    Scratch scratch(db());
    // The rows go through the scratch table as in a real print, and must be written before the job
    // is made from them. The report is only filled and read as HTML, so no printer setting matters
    // here.
    scratch.write(EstimatePrint::scratchRows(d));
    const Report r =
        PrintService::fill(EstimatePrint::job(db(), "ltrabajo", d, scratch.document(1)));
    const QString body = r.bodyHtml();
    for (const char* t : {"1234ABC", "GARCIA LOPEZ", "PASTILLAS DE FRENO", "CAMBIO DE FRENOS",
                          "Repuestos a Montar"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(r.headerHtml(1, 1).contains("ORDEN DE TRABAJO"));
}
