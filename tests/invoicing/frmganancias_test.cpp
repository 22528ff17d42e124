/*
 * Drives the profit screen FrmGanancias over sales documents inserted in a test database and
 * checks its list, its three sums, its chart and its print. A test adds documents with doc, clicks
 * a period button and reads the outcome through listed, boxes, chart and printed. The period is
 * reckoned from the Clock's day at the moment of the click, and the payment method box narrows the
 * period already shown. The screen is created on first use and kept until TearDown, so period and
 * method carry over from one click to the next.
 */
#include "core/clock.h"
#include "core/format.h"
#include "invoicing/frmganancias.h"
#include "invoicing/frmgraficos.h"
#include "sales/frmventa.h"
#include "sales/salesdocument.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/recordlistmodel.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;

namespace {

// What is kept of a print. It is copied out inside the sink, which has the Report only by
// reference while the print runs.
struct Printed {
    QString layout, body;
    QVariantMap values;
};

} // namespace

// Documents belong to customer 5 when they are notes and to customer 1 when they are tickets, and
// two payment methods are added to CONTADO so that the method box has something to choose between.
class FrmGananciasTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        // A day in a leap year, in the middle of a month and of the first quarter, so that each
        // period has days before and after it.
        Clock::setToday({2024, 2, 10});
        G().setNum("EJER", 2024);
        insertRow(db(), "fpago", {{"cod_pa", 2}, {"nombre", "TRANSFERENCIA"}});
        insertRow(db(), "fpago", {{"cod_pa", 3}, {"nombre", "TALON"}});
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5},
                   {"nombre", "GARCIA"},
                   {"dni", "1234Z"},
                   {"telefono", "600111222"}});
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        // Printing needs a printer named for listings; with a blank name the print is refused, as
        // the test of the print checks.
        run(libres(), "UPDATE impresoras SET listados = 'LASER'");
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")}});
        // The sink gets each report in place of the printer, so the tests can read its layout, its
        // body and its values.
        PrintService::setSink([this](const Report& r, const QString&) {
            printed.append({r.layout().name(), r.bodyHtml(), r.values()});
        });
    }
    void TearDown() override {
        f.reset();
        // The sink holds a pointer to this fixture, so it is taken away before the fixture ends.
        PrintService::setSink({});
        Clock::setToday({});
        DataFolderTest::TearDown();
    }
    // A sales document of customer 5 (a delivery note, or a ticket when `ticket`), amounts in
    // cents.
    void doc(qint64 code, const QDate& date, qint64 total, qint64 coste,
             const QString& fpago = "CONTADO", bool ticket = false) {
        // Code 2 becomes note 102 of series B or, as a ticket, number 502 of series T; the number
        // that does not apply is 0.
        insertRow(db(), "albaran",
                  {{"cod_alb", code},
                   {"albaran", ticket ? 0 : 100 + code},
                   {"tiket", ticket ? 500 + code : 0},
                   {"serie", ticket ? "T" : "B"},
                   {"fecha", date.toString(Qt::ISODate)},
                   {"total", total},
                   {"coste", coste},
                   {"fpago", fpago},
                   {"codveh", ticket ? 1 : 40},
                   {"codcli", ticket ? 1 : 5}});
    }
    // Creates the form at the first call only. A test can therefore insert documents and set the
    // day before the screen exists, and later calls return the same form, even after it has been
    // closed.
    FrmGanancias* screen() {
        if (!f) {
            f = std::make_unique<FrmGanancias>(nullptr);
            f->show();
        }
        return f.get();
    }
    // Gives the codes in the order listed. It reads f directly, so the screen must have been
    // created before, and it sees only the rows already loaded, which in a long list is the first
    // page.
    QList<qint64> listed() const {
        QList<qint64> out;
        for (const Row& r : f->shownRows())
            out << r.value("cod_alb").toLongLong();
        return out;
    }
    QString box(const char* name) { return velmor::test::drive(screen()).text(name); }
    // In this order: sales, costs and profit, the profit being sales less costs.
    QStringList boxes() { return {box("txtVenta"), box("txtCoste"), box("txtTotal")}; }
    void click(const char* name) { velmor::test::drive(screen()).click(name); }
    // Returns nothing because ASSERT_TRUE needs a void function.
    void choose(const QString& method) {
        ASSERT_TRUE(velmor::test::drive(screen()).choose("cboPago", method));
    }
    // "GRAFICA" with the chart closed at once; the sheet it drew and its bar sets.
    ChartSheet chart(QStringList* sets = nullptr) {
        ChartSheet seen;
        // Set up before the click on cmdGrafica, which comes back only after the chart is closed.
        // The sheet and the labels are copied while the chart is open, since its form may not be
        // used afterwards.
        velmor::test::whenUp<FrmGraficos>([&](FrmGraficos* g) {
            seen = g->sheet();
            // The labels are appended to the list given, so the caller passes an empty one.
            if (sets)
                for (auto* s : g->chart()->series())
                    for (auto* b : qobject_cast<QBarSeries*>(s)->barSets())
                        *sets << b->label();
            // Closing the chart from here is what lets the click below return.
            velmor::test::drive(g).click("cmdVolver");
        });
        click("cmdGrafica");
        return seen;
    }

    std::unique_ptr<FrmGanancias> f;
    QList<Printed> printed;
};

// A document of today exists, yet nothing is listed until a period is chosen, and choosing a
// payment method does not stand in for that.
TEST_F(FrmGananciasTest, NothingBeforeAPeriodAndNoticesOnGraficaAndImprimir) {
    doc(1, {2024, 2, 10}, 12100, 5000);
    EXPECT_EQ(velmor::test::drive(screen()).text("cboPago"), "TODAS");
    EXPECT_EQ(screen()->period().kind(), Period::None);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(boxes(), QStringList({"0,00 €", "0,00 €", "0,00 €"}));
    choose("CONTADO");
    EXPECT_TRUE(listed().isEmpty());
    click("cmdGrafica");
    click("cmdImprimir");
    EXPECT_EQ(msgs->texts(), QStringList({"NO EXISTEN GANANCIAS PARA LA CONSTRUCION DEL GRAFICO",
                                          "NO HAY GANANCIAS PARA IMPRIMIR"}));
    EXPECT_EQ(msgs->shown[0].timeoutMs, 1500);
    EXPECT_EQ(msgs->shown[1].timeoutMs, 1500);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(FrmGananciasTest, EachPeriodListsItsDays) {
    // Around the bounds of February, of the quarters and of the year.
    const QDate dates[] = {{2023, 12, 31}, {2024, 1, 1},  {2024, 1, 31}, {2024, 2, 1},
                           {2024, 2, 10},  {2024, 2, 29}, {2024, 3, 1},  {2024, 3, 31},
                           {2024, 4, 1},   {2024, 5, 15}, {2024, 6, 30}, {2024, 7, 1},
                           {2024, 12, 31}, {2025, 1, 1},  {2025, 2, 28}, {2025, 3, 1}};
    // The code is the position in the list plus 1, so the expected codes below can be read off the
    // dates: 1 is 31/12/2023, 4 is 01/02/2024 and 16 is 01/03/2025.
    for (int i = 0; i < int(std::size(dates)); ++i)
        doc(i + 1, dates[i], 1000, 100);
    // February is tried in a leap year, where the 29th (code 6) belongs to it, and in 2025, where
    // only the 28th (code 15) does. The quarter and the year include their first and last days and
    // leave out the days next to them.
    struct Case {
        QDate today;
        const char* button;
        QList<qint64> codes;
    } cases[] = {
        {{2024, 2, 10}, "cmdDiario", {5}},
        {{2024, 2, 10}, "cmdMensual", {4, 5, 6}},
        {{2025, 2, 10}, "cmdMensual", {15}},
        {{2024, 4, 10}, "cmdMensual", {9}},
        {{2024, 2, 10}, "cmdTrimestral", {2, 3, 4, 5, 6, 7, 8}},
        {{2024, 5, 15}, "cmdTrimestral", {9, 10, 11}},
        {{2024, 8, 10}, "cmdAnual", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.today.toString().toStdString());
        // Comes before the click, as the period is worked out from the day on which its button is
        // pressed.
        Clock::setToday(c.today);
        click(c.button);
        EXPECT_EQ(listed(), c.codes);
    }
    EXPECT_EQ(screen()->period().kind(), Period::Year);
}

// The three documents of February add up to 191,50 in sales (121,00 + 60,50 + 10,00) and 110,00 in
// costs (50,00 + 20,00 + 40,00), which leaves 81,50.
TEST_F(FrmGananciasTest, FiguresAndThePaymentMethodOfThePeriodShown) {
    doc(1, {2024, 2, 3}, 12100, 5000);                        // 121,00 cost 50,00
    doc(2, {2024, 2, 10}, 6050, 2000, "TRANSFERENCIA", true); // 60,50 cost 20,00
    doc(3, {2024, 2, 12}, 1000, 4000);                        // cost above the sale
    doc(4, {2024, 1, 30}, 99900, 0);                          // another month
    click("cmdMensual");
    EXPECT_EQ(listed(), QList<qint64>({1, 2, 3}));
    EXPECT_EQ(boxes(), QStringList({"191,50 €", "110,00 €", "81,50 €"}));
    // The method recomputes the period shown, which stays the month.
    choose("CONTADO");
    EXPECT_EQ(listed(), QList<qint64>({1, 3}));
    EXPECT_EQ(boxes(), QStringList({"131,00 €", "90,00 €", "41,00 €"}));
    EXPECT_EQ(screen()->period().kind(), Period::Month);
    // A period chosen keeps the method of the box.
    click("cmdDiario");
    // The only document of the 10th was paid by TRANSFERENCIA and the box still says CONTADO, so
    // the day comes out empty.
    EXPECT_TRUE(listed().isEmpty());
    click("cmdMensual");
    EXPECT_EQ(listed(), QList<qint64>({1, 3}));
    // Costs above sales: a negative profit.
    run(db(), "UPDATE albaran SET coste = 20000 WHERE cod_alb = 1");
    // The row was changed behind the screen, so the period is asked for again. With CONTADO the
    // costs are now 200,00 + 40,00 against sales of 131,00: a loss of 109,00.
    click("cmdMensual");
    EXPECT_EQ(box("txtTotal"), "-109,00 €");
    // A method without documents: nothing listed, 0 in the boxes and both notices.
    choose("TALON");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(boxes(), QStringList({"0,00 €", "0,00 €", "0,00 €"}));
    click("cmdGrafica");
    click("cmdImprimir");
    // One notice from the chart and one from the print; no earlier step of this test gave any.
    EXPECT_EQ(msgs->texts().size(), 2);
    choose("TODAS");
    EXPECT_EQ(listed(), QList<qint64>({1, 2, 3}));
    // A deleted document is not counted.
    run(db(), "UPDATE albaran SET deleted = 1 WHERE cod_alb = 2");
    click("cmdMensual");
    EXPECT_EQ(listed(), QList<qint64>({1, 3}));
}

// The sums of a busy year stand whole in their boxes, the bold TOTAL too, to the euro sign,
// a loss as well as a profit.
TEST_F(FrmGananciasTest, TheSumsOfABusyYearShowWhole) {
    // In cents these amounts are beyond 32 bits, so the sums have to be carried in 64.
    doc(1, {2024, 2, 3}, 9876543210, 1234567890);
    const struct {
        qint64 cost;
        QStringList shown;
    } cases[] = {
        {1234567890, {"98.765.432,10 €", "12.345.678,90 €", "86.419.753,20 €"}},
        {9999999999, {"98.765.432,10 €", "99.999.999,99 €", "-1.234.567,89 €"}},
    };
    // The cost changes in the table and the year is asked for again. The second cost is above the
    // sale, so that the minus sign also has to fit in the box.
    for (const auto& c : cases) {
        run(db(), "UPDATE albaran SET coste = :c WHERE cod_alb = 1", {{"c", c.cost}});
        click("cmdAnual");
        EXPECT_EQ(boxes(), c.shown);
        for (const char* name : {"txtVenta", "txtCoste", "txtTotal"}) {
            auto* e = screen()->findChild<QLineEdit*>(name);
            ASSERT_TRUE(e);
            // Inside the frame and the line edit's own margin of two pixels a side.
            const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
            EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->width() - 2 * frame - 4)
                << name << " " << e->text().toStdString();
        }
    }
}

// With the day in May, the quarter runs from April to June. Document 4, of November, counts only
// in the year, and document 5 is the only one of its day and of its month.
TEST_F(FrmGananciasTest, ChartSheetsOfEachPeriod) {
    Clock::setToday({2024, 5, 15});
    doc(1, {2024, 4, 2}, 10000, 4000);
    doc(2, {2024, 4, 20}, 5000, 1000);
    doc(3, {2024, 6, 30}, 2000, 500, "TRANSFERENCIA");
    doc(4, {2024, 11, 5}, 7000, 7500);
    doc(5, {2024, 5, 15}, 300, 100);

    for (const char* b : {"cmdDiario", "cmdMensual"}) {
        SCOPED_TRACE(b);
        click(b);
        QStringList sets;
        const ChartSheet s = chart(&sets);
        EXPECT_EQ(s.categories(), QStringList({b == QString("cmdDiario") ? "DIARIO" : "MENSUAL"}));
        EXPECT_EQ(sets, QStringList({"VENTAS", "COSTES"}));
        // The first index of value picks sales (0) or costs (1), the second the group along the
        // axis; day and month have a single group. Both figures have to agree with the boxes.
        EXPECT_EQ(fmt::money(s.value(0, 0)), box("txtVenta"));
        EXPECT_EQ(fmt::money(s.value(1, 0)), box("txtCoste"));
    }

    click("cmdTrimestral");
    ChartSheet q = chart();
    EXPECT_EQ(q.categories(), QStringList({"ABRIL", "MAYO", "JUNIO"}));
    // April adds documents 1 and 2: sales 100,00 + 50,00 and costs 40,00 + 10,00.
    EXPECT_EQ(q.value(0, 0), Decimal::fromStored(15000, 2));
    EXPECT_EQ(q.value(1, 0), Decimal::fromStored(5000, 2));
    EXPECT_EQ(q.value(0, 1), Decimal::fromStored(300, 2));
    EXPECT_EQ(q.value(0, 2), Decimal::fromStored(2000, 2));
    // Splitting the quarter into months for the chart must not leave the list on one of them. The
    // order is by date, so 5 (15 May) comes before 3 (30 June).
    EXPECT_EQ(listed(), QList<qint64>({1, 2, 5, 3})) << "the whole quarter again";
    // With a method, each month counts only its documents.
    choose("TRANSFERENCIA");
    q = chart();
    // Both April documents are CONTADO, so the month is still in the chart, with 0; only document
    // 3, in June, is left.
    EXPECT_EQ(q.value(0, 0), Decimal());
    EXPECT_EQ(q.value(0, 2), Decimal::fromStored(2000, 2));
    choose("TODAS");

    click("cmdAnual");
    QStringList sets;
    const ChartSheet y = chart(&sets);
    // The year is drawn the other way round: the groups are sales and costs, and each month is a
    // bar set of its own.
    EXPECT_EQ(y.plotBy(), ChartSheet::PlotBy::Columns);
    EXPECT_EQ(y.categories(), QStringList({"VENTAS", "COSTES"}));
    EXPECT_EQ(sets, Period::monthNames());
    // Each series is one month counted from 0, so 3 is April and 10 is November, and its values
    // are the month's sales followed by its costs.
    EXPECT_EQ(y.series()[3].values,
              QList<Decimal>({Decimal::fromStored(15000, 2), Decimal::fromStored(5000, 2)}));
    EXPECT_EQ(y.series()[10].values,
              QList<Decimal>({Decimal::fromStored(7000, 2), Decimal::fromStored(7500, 2)}));
    // A month without documents keeps its place with two zeros, so the positions always match the
    // month names.
    EXPECT_TRUE(y.series()[0].values[0].isZero() && y.series()[0].values[1].isZero());
    EXPECT_EQ(listed(), QList<qint64>({1, 2, 5, 3, 4})) << "the whole year again";
    EXPECT_EQ(screen()->period().kind(), Period::Year);
}

// A note and a ticket are printed together: sales 121,00 + 60,50, costs 50,00 + 20,00 and a profit
// of 111,50.
TEST_F(FrmGananciasTest, PrintsTheListWithItsFigures) {
    doc(1, {2024, 2, 3}, 12100, 5000);
    doc(2, {2024, 2, 10}, 6050, 2000, "CONTADO", true);
    click("cmdMensual");
    // The chart is opened between the query and the print to show that the print still covers the
    // whole month.
    chart();
    click("cmdImprimir");
    ASSERT_EQ(printed.size(), 1);
    const Printed& p = printed[0];
    EXPECT_EQ(p.layout, "lganancias");
    EXPECT_EQ(p.values.value("IB").toString(), "181,50 €");
    EXPECT_EQ(p.values.value("IC").toString(), "70,00 €");
    EXPECT_EQ(p.values.value("TL").toString(), "111,50 €");
    EXPECT_EQ(p.values.value("PGN").toInt(), 1);
    EXPECT_TRUE(p.body.contains("GARCIA"));
    EXPECT_TRUE(p.body.contains("03/02/2024"));
    EXPECT_TRUE(p.body.contains("121,00 €"));
    EXPECT_TRUE(p.body.contains("111,50 €"));
    // Without the listings printer nothing is printed.
    run(libres(), "UPDATE impresoras SET listados = ' '");
    click("cmdImprimir");
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(msgs->texts().last(), "No ha configurado la Impresora para Listados");
}

// A year of many documents: the list reads a page of them at a time, the figures are the
// store's sums of them all, the chart's months are one query and the print lists them all.
TEST_F(FrmGananciasTest, AYearOfManyDocumentsIsSummedByTheStoreAndListedAPageAtATime) {
    // Two full pages and a part of a third, so anything taken from the loaded rows alone would
    // come out short.
    const int many = 2 * RecordListModel::pageSize + 30;
    {
        // All the rows go in under one transaction instead of one for each.
        WriteTxn t(db());
        // The months take turns and the day stays between 1 and 28, so every date exists. Each
        // total is one cent more than the one before, so a row left out or counted twice would
        // change the sums.
        for (int i = 0; i < many; ++i)
            doc(10 + i, QDate(2024, 1 + i % 12, 1 + i % 28), 1000 + i, 400);
        t.commit();
    }
    // The expected sums are worked out here from the same formula as the rows, without asking the
    // database.
    qint64 sales = 0;
    QList<qint64> byMonth(12, 0);
    for (int i = 0; i < many; ++i) {
        sales += 1000 + i;
        byMonth[i % 12] += 1000 + i;
    }
    const QString money = fmt::money(Decimal::fromStored(sales, 2));
    // The form is built before the counting starts, so any statement it runs on opening is not
    // counted with those of the click.
    screen();
    EXPECT_EQ(statementsDuring([&] { click("cmdAnual"); }).size(), 2); // the page, the sums
    EXPECT_EQ(f->shownRows().size(), RecordListModel::pageSize);
    EXPECT_EQ(boxes(), QStringList({money, fmt::money(Decimal::fromStored(400 * many, 2)),
                                    fmt::money(Decimal::fromStored(sales - 400 * many, 2))}));
    ChartSheet sheet;
    // A single statement brings the figures of the twelve months, instead of one for each month.
    EXPECT_EQ(statementsDuring([&] { sheet = chart(); }).size(), 1);
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(sheet.value(0, m), Decimal::fromStored(byMonth[m], 2)) << m;
    click("cmdImprimir");
    ASSERT_EQ(printed.size(), 1);
    // The print is not limited to the page on the screen: it counts all the documents, and its
    // sales are the same sum as in the box.
    EXPECT_EQ(printed[0].values.value("registros").toInt(), many);
    EXPECT_EQ(printed[0].values.value("IB").toString(), money);
}

// Opening a document changes the working year for the length of the call only, and on return the
// screen keeps its figures without asking the database again.
TEST_F(FrmGananciasTest, OpensTheDocumentReadOnlyForItsYearAndComesBackToTheSameFigures) {
    doc(1, {2024, 2, 3}, 12100, 5000);
    click("cmdAnual");
    const QStringList before = boxes();
    {
        ScreenDouble venta("frmventa");
        qint64 yearSeen = 0;
        // Runs while the sales screen would be open, so it sees the working year that screen would
        // work with.
        venta.onCall = [&](const Screens::Call&) {
            yearSeen = G().num("EJER");
            // Saved meanwhile by another workstation: not shown until the next query.
            doc(9, {2024, 2, 4}, 100, 0);
        };
        // Three different years tell the sources apart: 2024 is the document's and must hold
        // during the call, 2031 is the company's and must hold after it, and 1999, in force just
        // before, must not come back.
        run(libres(), "UPDATE empresa SET ejercicio = 2031");
        G().setNum("EJER", 1999);
        velmor::test::drive(screen()).clickRow("list1", 0);
        ASSERT_EQ(venta.calls.size(), 1);
        EXPECT_EQ(venta.calls[0].mode, Screens::Mode::ShowOne);
        EXPECT_EQ(venta.calls[0].key, "CONTG");
        EXPECT_EQ(venta.calls[0].code, 1);
        EXPECT_EQ(yearSeen, 2024);
        EXPECT_EQ(G().num("EJER"), 2031) << "the company's working year again";
    }
    // Document 9 falls within the year shown, so a new query would have added its 1,00 to the
    // sales and its row to the list.
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(listed(), QList<qint64>({1}));
    EXPECT_EQ(screen()->focusWidget(), velmor::test::drive(screen()).find("cmdVolver"));
}

// Uses the real sales screen instead of a double, so the ticket is built and saved through
// SalesDocument, with one labour line, and not just inserted as a row.
TEST_F(FrmGananciasTest, APendingTicketOpenedFromTheListCanBeNeitherChangedNorCollected) {
    Document t = SalesDocument::fresh(db(), libres(), 1, {2024, 2, 10});
    Line m;
    m.fields = {{"tipo", "GENERAL"},
                {"descripcio", "GENERAL"},
                {"precio", 3000},
                {"horas", 1},
                {"minutos", 0}};
    t.of(SalesDocument::labour) << m;
    const qint64 code = SalesDocument::save(db(), t);
    click("cmdDiario");
    ASSERT_EQ(listed(), QList<qint64>({code}));
    const QStringList before = boxes();
    bool seen = false;
    // Set up before the click on the list, which returns only when the sales screen has been left;
    // cmdSalir at the end does that.
    velmor::test::whenUp<FrmVenta>([&](FrmVenta* v) {
        seen = true;
        auto dv = velmor::test::drive(v);
        EXPECT_EQ(
            dv.text("txtTiket"),
            QString::number(SalesDocument::load(db(), code).header.value("tiket").toLongLong()));
        // The ticket is pending, as the state read at the end confirms, and even so none of the
        // four buttons may be enabled when it is opened from here.
        EXPECT_EQ(dv.enabledOf({"cmdModificar", "cmdCobrar", "cmdBorrar", "cmdNuevo"}),
                  QStringList{});
        dv.click("cmdSalir");
    });
    velmor::test::drive(screen()).clickRow("list1", 0);
    // Makes sure the function above did run; otherwise its checks would be skipped and the test
    // would pass without them.
    EXPECT_TRUE(seen);
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(scalar(db(), "SELECT estado FROM albaran WHERE cod_alb = :c", {{"c", code}}),
              "PENDIENTE");
}

// The screen is registered under the name by which it is called, and closing it drops the period,
// so the month chosen before does not remain.
TEST_F(FrmGananciasTest, VolverClosesAndTheMenusOpenIt) {
    EXPECT_TRUE(Screens::has("frmganancias"));
    click("cmdMensual");
    click("cmdVolver");
    // The form is hidden, not destroyed: f still holds it, so its period can be read after
    // closing.
    EXPECT_FALSE(screen()->isVisible());
    EXPECT_EQ(screen()->period().kind(), Period::None);
}
