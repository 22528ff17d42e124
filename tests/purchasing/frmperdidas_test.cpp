/*
 * Checks the screen that lists purchase orders as costs over a day, a month, a quarter or a year,
 * with their sums, a payment-method filter, a chart and a printout. The orders are written
 * straight into the table and the clock is set to a fixed day, because the periods are counted
 * from today. Each period button fills the list, and the boxes, the chart and the print are then
 * compared with that same selection. A sink keeps the values and the body of each printed report.
 */
#include "core/clock.h"
#include "core/format.h"
#include "purchasing/frmgraficosp.h"
#include "purchasing/frmperdidas.h"
#include "support/fixture.h"
#include "support/screendouble.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineEdit>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;

class FrmPerdidasTest : public DataFolderTest {
protected:
    // The clock is set before the form is built. February 2024 is chosen for its 29 days, which
    // puts the end of the month to the test.
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        Clock::setToday({2024, 2, 10});
        G().setNum("EJER", 2024);
        insertRow(db(), "fpago", {{"cod_pa", 2}, {"nombre", "TRANSFERENCIA"}});
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3},
                   {"nombre", "RECAMBIOS SUR"},
                   {"nif", "B1234567"},
                   {"telefono1", "955000111"}});
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        run(libres(), "UPDATE impresoras SET listados = 'LASER'");
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")}});
        // The lambda writes into members of this fixture, so TearDown has to remove it before the
        // fixture is gone.
        PrintService::setSink([this](const Report& r, const QString&) {
            printed.append(r.values());
            bodies.append(r.bodyHtml());
        });
        f = std::make_unique<FrmPerdidas>(nullptr);
        f->show();
    }
    // The sink and the day set on the clock are shared by the whole process and would otherwise
    // carry over into the next test.
    void TearDown() override {
        f.reset();
        PrintService::setSink({});
        Clock::setToday({});
        DataFolderTest::TearDown();
    }
    // An order of supplier 3 at 21 % VAT, the base in cents.
    void order(qint64 code, const QDate& date, qint64 base, const QString& fpago = "CONTADO",
               const QString& codfact = "0") {
        // Only the header row is written, without lines or stock. VAT is worked out in whole
        // cents: a base of 10000 gives 2100 and a total of 12100. A codfact of "0" stands for an
        // order without invoice.
        insertRow(db(), "pedido",
                  {{"cod_pedido", code},
                   {"albaran", 700 + code},
                   {"fecha", date.toString(Qt::ISODate)},
                   {"cod_pro", 3},
                   {"fpago", fpago},
                   {"base", base},
                   {"iva", base * 21 / 100},
                   {"total", base + base * 21 / 100},
                   {"codfact", codfact}});
    }
    // Keeps the order in which the screen shows its rows, so the comparisons check the sorting
    // too.
    QList<qint64> listed() const {
        QList<qint64> out;
        for (const Row& r : f->shownRows())
            out << r.value("cod_pedido").toLongLong();
        return out;
    }
    QString box(const char* name) { return f->findChild<QLineEdit*>(name)->text(); }
    QStringList boxes() { return {box("txtBase"), box("txtIva"), box("txtTotal")}; }
    void click(const char* name) { velmor::test::drive(f.get()).click(name); }
    ChartSheet chart(QStringList* sets = nullptr) {
        ChartSheet seen;
        // Must be armed before the click that opens the chart. The sheet is copied while the chart
        // screen is up, and its own button then closes it so that the click can return. Set labels
        // are appended to the caller's list, which is not cleared here.
        velmor::test::whenUp<FrmGraficosP>([&](FrmGraficosP* g) {
            seen = g->sheet();
            if (sets)
                for (auto* s : g->chart()->series())
                    for (auto* b : qobject_cast<QBarSeries*>(s)->barSets())
                        *sets << b->label();
            g->findChild<QToolButton*>("cmdVolver")->click();
        });
        click("cmdGrafica");
        return seen;
    }

    std::unique_ptr<FrmPerdidas> f;
    QList<QVariantMap> printed;
    QStringList bodies;
};

TEST_F(FrmPerdidasTest, MonthOfFebruaryWithTheMethodAndTheSumOfTheTotals) {
    // The dates lie on the edges of the month: 1 and 29 February 2024 belong to it, 1 March does
    // not. The three orders inside add up to 35000 + 7350 = 42350 cents.
    order(1, {2024, 2, 1}, 10000);
    order(2, {2024, 2, 29}, 20000, "TRANSFERENCIA", "F-77");
    order(3, {2024, 2, 29}, 5000);
    order(4, {2024, 3, 1}, 99900);
    order(5, {2025, 2, 28}, 1000);
    order(6, {2025, 3, 1}, 1000);
    click("cmdMensual");
    EXPECT_EQ(listed(), QList<qint64>({1, 2, 3}));
    // Base, VAT and the sum of the totals (not a difference).
    EXPECT_EQ(boxes(), QStringList({"350,00 €", "73,50 €", "423,50 €"}));
    ASSERT_TRUE(velmor::test::drive(f.get()).choose("cboPago", "CONTADO"));
    EXPECT_EQ(listed(), QList<qint64>({1, 3}));
    // Moving the clock is enough to move the month, although the year in use is still 2024.
    // February now ends on the 28th, so order 5 is in and order 6, one day later, is out.
    Clock::setToday({2025, 2, 10});
    click("cmdMensual");
    EXPECT_EQ(listed(), QList<qint64>({5}));
    ASSERT_TRUE(velmor::test::drive(f.get()).choose("cboPago", "TRANSFERENCIA"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(boxes(), QStringList({"0,00 €", "0,00 €", "0,00 €"}));
    // With an empty list both commands answer with a message instead of opening the chart or
    // printing.
    click("cmdGrafica");
    click("cmdImprimir");
    EXPECT_EQ(msgs->texts(), QStringList({"NO EXISTEN GASTOS PARA LA CONSTRUCION DEL GRAFICO",
                                          "NO HAY GASTOS PARA IMPRIMIR"}));
}

TEST_F(FrmPerdidasTest, ChartOfOneSeriesAndThePrintStillGetsTheVatSum) {
    order(1, {2024, 1, 15}, 10000);
    order(2, {2024, 2, 10}, 20000);
    order(3, {2024, 9, 1}, 5000);
    click("cmdDiario");
    QStringList sets;
    ChartSheet s = chart(&sets);
    EXPECT_EQ(sets, QStringList({"COSTES"}));
    EXPECT_EQ(s.categories(), QStringList({"DIARIO"}));
    // The only order of the day is number 2, and its bar stands for the total with VAT, 242,00,
    // not for the base.
    EXPECT_EQ(fmt::money(s.value(0, 0)), box("txtTotal"));

    click("cmdTrimestral");
    s = chart();
    // Today is in February, so the quarter runs from January to March. March has no orders but
    // keeps its category, with a value of zero.
    EXPECT_EQ(s.categories(), QStringList({"ENERO", "FEBRERO", "MARZO"}));
    EXPECT_EQ(s.rowLabels(), QStringList({"COSTES"}));
    EXPECT_EQ(s.value(0, 0), Decimal::fromStored(12100, 2));
    EXPECT_EQ(s.value(0, 1), Decimal::fromStored(24200, 2));
    EXPECT_TRUE(s.value(0, 2).isZero());

    click("cmdAnual");
    sets.clear();
    s = chart(&sets);
    // For the year the chart is turned round: the months become the sets and COSTES the one
    // category. Index 8 is September, where the order of 5000 plus 1050 VAT gives 6050.
    EXPECT_EQ(sets, Period::monthNames());
    EXPECT_EQ(s.categories(), QStringList({"COSTES"}));
    EXPECT_EQ(s.series()[8].values, QList<Decimal>({Decimal::fromStored(6050, 2)}));
    EXPECT_EQ(listed(), QList<qint64>({1, 2, 3}));

    click("cmdImprimir");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].value("IB").toString(), "350,00 €");
    EXPECT_EQ(printed[0].value("IC").toString(), "73,50 €");
    EXPECT_EQ(printed[0].value("TL").toString(), "423,50 €");
    EXPECT_TRUE(bodies[0].contains("RECAMBIOS SUR"));
    EXPECT_TRUE(bodies[0].contains("01/09/2024"));
}

TEST_F(FrmPerdidasTest, AnOrderOpensAloneForItsYearAndNothingIsReadAgain) {
    order(1, {2024, 2, 10}, 10000);
    click("cmdDiario");
    const QStringList before = boxes();
    {
        ScreenDouble pedido("frmpedido");
        qint64 yearSeen = 0;
        // Runs while the order screen would be open. It changes the stored amounts so that reading
        // the list again would show in the boxes, which must keep their earlier values.
        pedido.onCall = [&](const Screens::Call&) {
            yearSeen = G().num("EJER");
            run(db(), "UPDATE pedido SET base = 1, iva = 1, total = 2");
        };
        run(libres(), "UPDATE empresa SET ejercicio = 2031");
        // 1999 is neither the order's year nor the company's, so the two checks below show that
        // the year was set to 2024 for the call and to 2031 after it.
        G().setNum("EJER", 1999);
        velmor::test::drive(f.get()).clickRow("list1", 0);
        ASSERT_EQ(pedido.calls.size(), 1);
        EXPECT_EQ(pedido.calls[0].mode, Screens::Mode::ShowOne);
        EXPECT_EQ(pedido.calls[0].code, 1);
        EXPECT_EQ(yearSeen, 2024);
        EXPECT_EQ(G().num("EJER"), 2031) << "the company's working year again";
    }
    EXPECT_EQ(boxes(), before);
    EXPECT_TRUE(Screens::has("frmperdidas"));
}
