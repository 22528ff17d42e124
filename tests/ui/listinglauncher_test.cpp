// The listing-launcher design on a small instance: its consult screen is a double in the
// registry, its listing the test layout.
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/listinglauncher.h"

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;

namespace {

// Runs a launcher against the test data folder with printing diverted: the sink set in SetUp puts
// the printer's name in `printed`, and nothing else is kept of the job. The tests build the
// launcher from definition(), press a button or call todas(), then compare its visibility, the
// consult double's modes, the outcome and `printed`.
class ListingLauncherTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(velmor::test::testLayouts());
        PrintService::setSink(
            [this](const Report&, const QString& printer) { printed << printer; });
        run(libres(), "UPDATE empresa SET logo = :l WHERE id = 1",
            {{"l", VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png"}});
        // The sink receives this name, which is why the "cmdTodas" case expects exactly one
        // "LASER".
        run(libres(), "UPDATE impresoras SET listados = 'LASER'");
    }
    void TearDown() override {
        // The sink is set on PrintService itself and captures this fixture, so left in place it
        // would write to a destroyed `printed`.
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // The listing is a parameter so that a test can pass one that throws in place of listing().
    ListingLauncher::Definition definition(std::function<PrintJob()> listing) {
        return {.name = "frmlprueba",
                .heading = {"LISTADO DE PRUEBA"},
                .oneTooltip = "Listado de Prueba",
                .oneCaption = {"UNA"},
                .allTooltip = "Listado de Pruebas",
                .allCaption = {"TODAS"},
                .consultScreen = "frmprueba",
                .listing = std::move(listing)};
    }
    static PrintJob listing() {
        PrintJob job{"lprueba"};
        job.values["titulo"] = "PRUEBA";
        job.rows["paginas"] = {};
        return job;
    }
    QStringList printed;
};

} // namespace

TEST_F(ListingLauncherTest, EachButtonEndsWithTheLauncherClosed) {
    test::ScreenDouble consult("frmprueba");
    struct Case {
        const char* button;
        QList<Screens::Mode> modes; // of the consult screen
        QStringList printed;
    };
    const Case cases[] = {{"cmdUno", {Screens::Mode::Consult}, {}},
                          {"cmdTodas", {}, {"LASER"}},
                          {"cmdSalir", {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The double and `printed` outlive each pass; uncleared, the Consult opened by "cmdUno"
        // would still be counted for "cmdTodas".
        consult.calls.clear();
        printed.clear();
        ListingLauncher l(nullptr, definition(listing));
        l.show();
        drive(&l).click(c.button);
        EXPECT_FALSE(l.isVisible());
        EXPECT_EQ(consult.modes(), c.modes);
        EXPECT_EQ(printed, c.printed);
    }
}

TEST_F(ListingLauncherTest, AListingThatCannotBeReadOrPrintedIsToldAndCloses) {
    {
        // The throw stays inside todas(): its text becomes the message shown and the outcome is
        // Failed.
        ListingLauncher l(nullptr, definition([]() -> PrintJob {
                              throw StoreError("No se puede leer la tabla.");
                          }));
        l.show();
        l.todas();
        EXPECT_FALSE(l.isVisible());
        EXPECT_EQ(l.lastOutcome(), PrintOutcome::Failed);
        EXPECT_EQ(msgs->texts(), QStringList({"No se puede leer la tabla."}));
    }
    // Only the printer setting differs from a good run, so NoPrinter comes from it and not from
    // the listing.
    run(libres(), "UPDATE impresoras SET listados = ''");
    ListingLauncher l(nullptr, definition(listing));
    l.todas();
    EXPECT_EQ(l.lastOutcome(), PrintOutcome::NoPrinter);
    EXPECT_TRUE(printed.isEmpty());
}
