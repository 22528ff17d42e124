/*
 * Follows a document on its way to paper: its lines become rows of the scratch table, are read
 * back to fill a PrintJob, and are gone once the run ends, printed or not. A sink set in SetUp
 * receives each print, counts it and notes how many scratch rows are live at that moment. Header
 * values, customer names and the surname flag are checked on their own, without printing.
 */
#include "core/decimal.h"
#include "core/scratch.h"
#include "support/fixture.h"
#include "ui/documentprint.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

Line line(const Row& fields, bool active = true) { return Line{0, fields, active}; }

Decimal cents(qint64 c) { return Decimal::fromStored(c, 2); }

} // namespace

class DocumentPrintTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(velmor::test::testLayouts());
        run(libres(), "UPDATE impresoras SET listados = 'LASER'");
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")}});
        PrintService::setSink([this](const Report&, const QString&) {
            ++prints;
            // Counted inside the sink, the one moment at which the rows must still be there.
            liveWhilePrinting = live();
        });
    }
    void TearDown() override {
        // The sink captures `this` and queries the database, so it is removed before the base
        // fixture is torn down.
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    qint64 live() {
        // Rows marked as deleted count as gone, even if they are still in the table.
        return scalar(db(), "SELECT COUNT(*) FROM impresion WHERE deleted = 0").toLongLong();
    }

    int prints = 0;
    // -1 means that nothing was printed, which sets it apart from a print that found no rows (0).
    qint64 liveWhilePrinting = -1;
};

// The rows go into the scratch table active part lines first, then labour, tagged with the
// document and its vehicle, and come back split where the part lines end.
TEST_F(DocumentPrintTest, PartLinesFirstThenLabourAndBackSplitWhereThePartsEnd) {
    Document d;
    d.header = {{"cod_alb", 12}, {"codveh", 9}};
    // The inactive line stands between two active ones, so letting it through would put TACO where
    // ESCOBILLA is expected.
    d.of("repuestos") = {
        line({{"venta", "FILTRO"},
              {"precio", 1000},
              {"cantidad", 2},
              {"descuento", 1000},
              {"pretotal", 1800}}),
        line({{"venta", "TACO"}, {"precio", 500}, {"cantidad", 1}, {"pretotal", 500}}, false),
        line({{"venta", "ESCOBILLA"}, {"precio", 2000}, {"cantidad", 1}, {"pretotal", 2000}})};
    d.of("mano") = {line({{"descripcio", "FRENOS"},
                          {"precio", 4000},
                          {"horas", 1},
                          {"minutos", 30},
                          {"total", 6000}})};

    const Rows rows = DocumentPrint::scratchRows(d, "cod_alb", "repuestos", "mano");
    ASSERT_EQ(rows.size(), 3);
    Scratch scratch(db());
    scratch.write(rows);
    // 12 is the document's `cod_alb`, and 2 is the number of part lines: rows 0 and 1 come back as
    // parts and row 2 as labour.
    const DocumentPrint::Lines lines = DocumentPrint::lines(scratch.document(12), 2);
    ASSERT_EQ(lines.parts.size(), 2);
    ASSERT_EQ(lines.labour.size(), 1);
    EXPECT_EQ(lines.parts[0].value("descripcio").toString(), "FILTRO");
    EXPECT_EQ(lines.parts[0].value("descu").value<Decimal>(), cents(1000));
    // Stored integers come back as Decimals: 2 × 10,00 less 10 % is 18,00.
    EXPECT_EQ(lines.parts[0].value("total").value<Decimal>(), cents(1800));
    EXPECT_EQ(lines.parts[1].value("descripcio").toString(), "ESCOBILLA");
    EXPECT_EQ(lines.labour[0].value("descripcio").toString(), "FRENOS");
    EXPECT_EQ(lines.labour[0].value("mi").toLongLong(), 30);
    EXPECT_EQ(lines.labour[0].value("total").value<Decimal>(), cents(6000)); // as stored
    // Parts and labour alike carry the vehicle's number, so all three rows are found by it.
    EXPECT_EQ(scratch.vehicle(9).size(), 3);
}

TEST_F(DocumentPrintTest, HeaderCustomerAndSurnameFlagAsPrinted) {
    const Row h{{"fecha", "2026-03-04"}, {"base", 123456}, {"total", 15000},
                {"pagado", 5000},        {"iv", 2100},     {"estado", "PENDIENTE"},
                {"observ", "NOTA"}};
    // Only the columns in the list become money text: `base` 123456 reads 1.234,56 €. What is left
    // to pay is worked out from the stored integers, 15000 - 5000 = 10000, or 100,00 €. `cobrada`
    // is false because the state is PENDIENTE and not COBRADO.
    const QVariantMap p = DocumentPrint::invoiceHeader(h, {"base", "total"}, "cobrada", "COBRADO");
    EXPECT_EQ(p.value("fecha").toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(p.value("base").toString(), QString::fromUtf8("1.234,56 €"));
    EXPECT_EQ(p.value("pagado").toLongLong(), 5000); // not named: as stored
    EXPECT_EQ(p.value("porpagar").toString(), QString::fromUtf8("100,00 €"));
    EXPECT_EQ(p.value("iv").toString(), "21");
    EXPECT_FALSE(p.value("cobrada").toBool());
    EXPECT_EQ(p.value("observ").toString(), "NOTA");

    struct Case {
        const char *nombre, *apellido1, *apellido2, *full;
        // A surname of blanks counts as none and leaves no double space in the full name; one real
        // surname is enough for the flag.
        bool apel;
    } cases[] = {{"ANA", "LOPEZ", "RUIZ", "ANA LOPEZ RUIZ", true},
                 {"ANA", "  ", "RUIZ", "ANA RUIZ", true},
                 {"TALLERES SL", "", "", "TALLERES SL", false}};
    qint64 code = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        insertRow(db(), "cliente",
                  {{"cod_cliente", ++code},
                   {"nombre", c.nombre},
                   {"apellido1", c.apellido1},
                   {"apellido2", c.apellido2}});
        const Row customer = DocumentPrint::customer(db(), code);
        EXPECT_EQ(customer.value("nombre_completo").toString(), c.full);
        PrintJob job;
        DocumentPrint::surnameFlag(job, customer);
        EXPECT_EQ(job.values.value("APEL").toBool(), c.apel);
        // The flag is set both in the job and globally. The case without surnames comes last, so
        // it also proves that the global flag is turned off again.
        EXPECT_EQ(G().flag("APEL"), c.apel);
    }
    // No customer has code 99; the name is then empty instead of an error.
    EXPECT_EQ(DocumentPrint::customer(db(), 99).value("nombre_completo").toString(), "");
}

// Whatever happens, the rows of the print go; a failure before the print shows the store's
// text and prints nothing.
TEST_F(DocumentPrintTest, ScratchRowsGoWhateverHappens) {
    // Two rows of document 12, which is why a successful print must see two live rows.
    const Rows rows{Scratch::labourLine("FRENOS", cents(4000), 1, 0, cents(4000), 12, 9),
                    Scratch::labourLine("PINTURA", cents(4000), 2, 0, cents(8000), 12, 9)};
    struct Case {
        const char* name;
        bool readFails, jobFails;
        int prints;
        qint64 liveWhilePrinting;
        bool result;
    } cases[] = {{"printed", false, false, 1, 2, true},
                 {"the job fails", false, true, 0, -1, false},
                 {"the lines cannot be read", true, false, 0, -1, false}};
    // The job is made after the rows are written, so its failure must still clear them; when the
    // lines cannot be read, the job is not reached. Each failure leaves exactly one message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prints = 0;
        liveWhilePrinting = -1;
        msgs->shown.clear();
        const bool result = DocumentPrint::runWithScratch(
            nullptr, db(),
            [&] {
                if (c.readFails) throw StoreError("No se pueden leer las líneas");
                return rows;
            },
            [&](const Scratch& s) {
                if (c.jobFails) throw StoreError("El documento ya no existe");
                PrintJob job{"lprueba"};
                // The job can read the rows back through the scratch table while it is being made.
                job.values["titulo"] = QString::number(s.document(12).size());
                return job;
            });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(prints, c.prints);
        EXPECT_EQ(liveWhilePrinting, c.liveWhilePrinting);
        EXPECT_EQ(live(), 0);
        EXPECT_EQ(msgs->texts().size(), c.result ? 0 : 1);
    }
    // The plain run: a job that cannot be made is said and not printed.
    prints = 0;
    msgs->shown.clear();
    // The return type is spelled out because a body that only throws would be deduced as void.
    EXPECT_EQ(DocumentPrint::run(nullptr, []() -> PrintJob { throw StoreError("Ya no existe"); }),
              PrintOutcome::Failed);
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(msgs->texts(), QStringList{"Ya no existe"});
}
