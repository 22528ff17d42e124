/*
 * Drives the listing launchers through their windows and checks what they open, print and report.
 * Screens::open is called last: each test first arms a whenUp callback that works the window once
 * it is up, and nested callbacks do the same for windows opened by a click. The checks after open
 * rely on those callbacks having finished by then. The fixture replaces the print sink, so a
 * listing ends as a Printed entry instead of a preview. Tests then compare that entry, the
 * messages in msgs and the globals PGN and LISTADOSS with what they expect.
 */
#include "records/frmclientes.h"
#include "records/frmlclientes.h"
#include "records/frmlperitos.h"
#include "records/frmlseguros.h"
#include "records/frmlvehiculos.h"
#include "records/frmvehiculos.h"
#include "support/fixture.h"
#include "ui/printservice.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;
using Mode = MasterForm::Mode;

namespace {

// What the sink copies out of a report, so that tests can still read it after the launcher has
// closed.
struct Printed {
    QString layout;
    QString body;
    QStringList footers; // the footer of every page
    int pages = 0;
    // -1 can't be a page count, so a value that was not filled in can't pass for a real one.
    qint64 pgnDuringPreview = -1;
    QString printer;
};

} // namespace

// GoogleTest builds a new fixture object for each test, so printed starts empty; a test that lists
// several times has to clear it between listings.
class LaunchersTest : public DataFolderTest {
protected:
    // The base SetUp goes first, because the rest builds on the data folder it prepares. The sink
    // captures this and so must not outlive the fixture object.
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        PrintService::setSink([this](const Report& r, const QString& printer) {
            Printed p;
            p.layout = r.layout().name();
            p.body = r.bodyHtml();
            p.pages = r.pageCount();
            // Pages are numbered from 1 but the list from 0: the footer of page 3 is footers[2].
            for (int i = 1; i <= p.pages; ++i)
                p.footers << r.footerHtml(i, p.pages);
            // Read inside the sink because the value at the moment of the preview is what counts;
            // later code may change PGN.
            p.pgnDuringPreview = G().num("PGN");
            p.printer = printer;
            printed.append(p);
        });
    }
    void TearDown() override {
        // Drops the lambda that points to this fixture before the base class takes its part down.
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // Sets the two settings a listing depends on. A printer name of one blank counts as none. The
    // updates have no WHERE clause, so they rely on the settings rows being there already.
    void printing(bool printer, bool logo) {
        run(libres(), "UPDATE impresoras SET listados = :p", {{"p", printer ? "LASER" : " "}});
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", logo ? QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")
                        : QString("")}});
    }
    // Gives customers, insurers, peritos and vehicles one live row and one deleted row each. The
    // deleted ones are called BORRADO or BORRADA, so a single search for "BORRAD" finds one that
    // slipped into a listing. Customers and vehicles start at code 2 because the data folder
    // brings rows of its own, which the expected totals include.
    void seed() {
        insertRow(db(), "cliente",
                  {{"cod_cliente", 2}, {"nombre", "ZOE"}, {"apellido1", "MARTÍN"}, {"dni", "1A"}});
        insertRow(db(), "cliente", {{"cod_cliente", 3}, {"nombre", "BORRADO"}, {"deleted", 1}});
        insertRow(db(), "modelo", {{"cod_modelo", 2}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        // cod_per 1 points to the perito ANA below, which is how her name gets into the insurers'
        // listing.
        insertRow(db(), "seguros",
                  {{"cod_comp", 1}, {"nombre", "MUTUA"}, {"cif", "A1"}, {"cod_per", 1}});
        insertRow(db(), "seguros", {{"cod_comp", 2}, {"nombre", "BORRADA"}, {"deleted", 1}});
        insertRow(db(), "perito", {{"cod_perito", 1}, {"nombre", "ANA"}, {"dni", "111"}});
        insertRow(db(), "perito", {{"cod_perito", 2}, {"nombre", "BORRADO"}, {"deleted", 1}});
        // Links customer 2, model 2 and insurer 1, so the vehicle listing has to fetch their names
        // from other tables. The ISO date is expected in print as 31/03/2026.
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 2},
                   {"matricula", "1234BCD"},
                   {"cod_cliente", 2},
                   {"cod_modelo_a", 2},
                   {"cod_seguro", 1},
                   {"f_caducidad", "2026-03-31"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 3}, {"matricula", "BORRADO"}, {"deleted", 1}});
    }
    // Runs the launcher's all-records button; the launcher must close whatever happens.
    void listAll(const QString& name) {
        // Armed before the launcher opens, since open returns only once the window has gone. If
        // the listing leaves it up, the failure is recorded without stopping and cmdSalir closes
        // it, so the test can go on.
        whenUp<ListingLauncher>([](ListingLauncher* l) {
            drive(l).click("cmdTodas");
            if (l->isVisible()) {
                ADD_FAILURE() << "launcher still open";
                drive(l).click("cmdSalir");
            }
        });
        // A fatal assertion inside a helper leaves only the helper; the calling test carries on
        // with its own checks.
        ASSERT_TRUE(Screens::open(name, nullptr));
    }
    QList<Printed> printed;
};

// The four launchers: their texts, the master form they open in consult mode and the
// listing of every record (deleted ones left out) that they print.
TEST_F(LaunchersTest, EachLauncherItsTextsConsultScreenAndListing) {
    struct Case {
        QString name;
        QString heading;
        QString oneTooltip, oneCaption, allTooltip, allCaption;
        QString consultScreen;
        QString layout;
        QStringList listed; // texts in the listing's body
        // Live rows, initial ones included: seeded ZOE plus the cash customer make 2, while MUTUA
        // alone makes 1.
        int records;
    };
    const Case cases[] = {
        {"frmlclientes",
         "LISTADO DE CLIENTES",
         "Listado de Cliente",
         "CLIENTE",
         "Listado de Clientes",
         "CLIENTES",
         "frmclientes",
         "lclientes",
         {"CLIENTE DE CONTADO", "ZOE MARTÍN"},
         2},
        {"frmlvehiculos",
         "LISTADO DE VEHICULOS",
         "Listado de Vehículo",
         "VEHICULO",
         "Listado de Vehículos",
         "VEHICULOS",
         "frmvehiculos",
         "lvehiculos",
         {"1234BCD", "SEAT", "IBIZA", "ZOE MARTÍN", "MUTUA", "31/03/2026", "CONTADO"},
         2},
        {"frmlseguros",
         "LISTADO DE COMPAÑIAS\nDE SEGUROS",
         "Listado de Compañía de Seguros",
         "COMPAÑIA DE\nSEGUROS",
         "Listado de Compañías de Seguros",
         "COMPAÑIAS DE\nSEGUROS",
         "frmseguro",
         "lseguros",
         {"MUTUA", "ANA"},
         1},
        {"frmlperitos",
         "LISTADO DE PERITOS",
         "Listado de Perito",
         "PERITO",
         "Listado de Peritos",
         "PERITOS",
         "frmperito",
         "lperitos",
         {"ANA", "111"},
         1},
    };
    seed();
    printing(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(Screens::has(c.name));
        // Both start with values that fail the checks below, so a consult form that does not open
        // can't go unnoticed.
        QString consulted;
        bool consultFlag = true;
        whenUp<ListingLauncher>([&](ListingLauncher* l) {
            EXPECT_EQ(l->objectName(), c.name);
            EXPECT_EQ(l->findChild<QLabel*>("lblTitulo")->text(), c.heading);
            auto* uno = l->findChild<QToolButton*>("cmdUno");
            auto* todas = l->findChild<QToolButton*>("cmdTodas");
            auto* volver = l->findChild<QToolButton*>("cmdSalir");
            EXPECT_EQ(uno->toolTip(), c.oneTooltip);
            EXPECT_EQ(uno->text(), c.oneCaption);
            EXPECT_EQ(todas->toolTip(), c.allTooltip);
            EXPECT_EQ(todas->text(), c.allCaption);
            EXPECT_EQ(volver->toolTip(), "Volver");
            EXPECT_EQ(volver->text(), "VOLVER");
            // Has to be armed before cmdUno is clicked, because that click returns only after the
            // consult form has closed.
            whenUp<MasterForm>([&](MasterForm* m) {
                consulted = m->objectName();
                // Captured while the form is open: the flag is false only for the consult and is
                // expected to be true again once open returns.
                consultFlag = G().flag("LISTADOSS");
                EXPECT_EQ(m->mode(), Mode::Consult);
                drive(m).click("cmdSalir");
            });
            drive(l).click("cmdUno");
            EXPECT_FALSE(l->isVisible()); // back to the main window, not to the launcher
        });
        ASSERT_TRUE(Screens::open(c.name, nullptr));
        EXPECT_EQ(consulted, c.consultScreen);
        EXPECT_FALSE(consultFlag);
        EXPECT_TRUE(G().flag("LISTADOSS"));

        // Removes the previous launcher's entry, so that the size check counts this listing alone.
        printed.clear();
        listAll(c.name);
        // Fatal, because printed[0] is read below.
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed[0].layout, c.layout);
        EXPECT_EQ(printed[0].printer, "LASER");
        for (const QString& t : c.listed)
            EXPECT_TRUE(printed[0].body.contains(t)) << t.toStdString();
        EXPECT_FALSE(printed[0].body.contains("BORRAD"));
        // The total must be the whole text between two tags: ">2<" is not satisfied by the 2 in
        // 1234BCD or in a date.
        EXPECT_TRUE(printed[0].body.contains(QString(">%1<").arg(c.records)));
    }
}

// Without a printer for listings, or without the logo: the notice, no preview, and the
// launcher closes. The page count has run first all the same.
TEST_F(LaunchersTest, PrinterOrLogoMissingStopsTheListing) {
    seed();
    struct Case {
        bool printer, logo;
        QString notice;
    };
    // With both settings missing only the printer notice is expected, so the printer is checked
    // before the logo.
    const Case cases[] = {{false, false, "No ha configurado la Impresora para Listados"},
                          {false, true, "No ha configurado la Impresora para Listados"},
                          {true, false, "No ha configurado el Logo de la Empresa"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice.toStdString());
        printing(c.printer, c.logo);
        msgs->shown.clear();
        // 99 is a marker: finding 1 afterwards proves that this pass counted the pages, not an
        // earlier one.
        G().setNum("PGN", 99);
        listAll("frmlseguros");
        EXPECT_TRUE(printed.isEmpty());
        ASSERT_EQ(msgs->texts(), QStringList{c.notice});
        EXPECT_EQ(msgs->shown.first().timeoutMs, 4000);
        EXPECT_EQ(G().num("PGN"), 1);
    }
}

// A listing of three pages previews with PGN 3, and every page carries "n / 3".
TEST_F(LaunchersTest, EveryPageCarriesItsNumberOfTheTotal) {
    printing(true, true);
    // Holds the number of customers so far, which is also the highest code in use.
    int n = 1; // customer 1 is there from the start
    // Fills the same listing the launcher prints, but only to count its pages; nothing reaches the
    // sink.
    auto pages = [] { return PrintService::fill(FrmLClientes::listing()).pageCount(); };
    // Adds ten customers at a time until the third page appears. Each batch is committed before
    // the pages are counted again.
    while (pages() < 3) {
        WriteTxn t(db());
        // n advances with i: the first batch stores codes 2 to 11, named CLIENTE 0001 to CLIENTE
        // 0010, and leaves n at 11, again the number of customers.
        for (int i = 0; i < 10; ++i, ++n)
            insertRow(db(), "cliente",
                      {{"cod_cliente", n + 1},
                       {"nombre", QString("CLIENTE %1").arg(n, 4, 10, QChar('0'))},
                       {"direccion", "CALLE MAYOR, 1"},
                       {"poblacion", "ZARAGOZA"},
                       {"telefono", "976000000"}});
        t.commit();
        // Keeps the loop from running forever if the page count stops growing: it gives up after
        // 40 batches, when n is 401.
        ASSERT_LT(n, 400);
    }
    listAll("frmlclientes");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].pages, 3);
    EXPECT_EQ(printed[0].pgnDuringPreview, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(printed[0].footers[i].contains(QString("%1 / 3").arg(i + 1)))
            << printed[0].footers[i].toStdString();
    EXPECT_TRUE(printed[0].body.contains(QString(">%1<").arg(n)));
}

// In the customer consult nothing can be created, changed or deleted, the card prints, and
// a vehicle clicked in the customer's list opens that vehicle's read-only card.
TEST_F(LaunchersTest, CustomerConsultOpensTheVehicleCard) {
    seed();
    printing(true, true);
    // Starting values that fail at the end if the vehicle card does not open.
    qint64 card = -1;
    bool cardMode = false;
    // Three windows deep: launcher, customer form, vehicle card. The callbacks capture locals by
    // reference, which works because they run before open returns.
    whenUp<ListingLauncher>([&](ListingLauncher* l) {
        whenUp<FrmClientes>([&](FrmClientes* c) {
            // Repeated after each step, because searching, choosing a record and coming back from
            // another window are the moments when a form may switch its buttons on again.
            auto never = [&] {
                EXPECT_FALSE(drive(c).enabled("cmdNuevo"));
                EXPECT_FALSE(drive(c).enabled("cmdModificar"));
                EXPECT_FALSE(drive(c).enabled("cmdBorrar"));
            };
            never();
            drive(c).chooseAt("cboBuscar", 0);
            drive(c).type("txtBuscar", "ZOE");
            never();
            drive(c).clickRow("list1", 0);
            never();
            EXPECT_TRUE(drive(c).enabled("cmdVista"));
            // The card goes through the same sink as the listings, so it counts as one entry in
            // printed.
            drive(c).click("cmdVista");
            EXPECT_EQ(printed.size(), 1);
            // Row 0 clicked below must be the seeded vehicle, whose code 2 is checked at the end.
            ASSERT_EQ(c->vehicles().size(), 1);
            whenUp<FrmVehiculos>([&](FrmVehiculos* v) {
                card = v->currentCode();
                cardMode = v->cardMode(); // the read-only card, as outside consult mode
                drive(v).click("cmdSalir");
            });
            drive(c).clickRow("list2", 0);
            never();
            drive(c).click("cmdSalir");
        });
        drive(l).click("cmdUno");
    });
    ASSERT_TRUE(Screens::open("frmlclientes", nullptr));
    EXPECT_EQ(card, 2);
    EXPECT_TRUE(cardMode);
}

// A listing started by mistake would leave either a printed entry or a notice, so both lists must
// be empty. They build up over the four launchers, so one check at the end covers them together.
TEST_F(LaunchersTest, VolverClosesAndDoesNothingElse) {
    for (const char* name : {"frmlclientes", "frmlvehiculos", "frmlseguros", "frmlperitos"}) {
        whenUp<ListingLauncher>([](ListingLauncher* l) {
            drive(l).click("cmdSalir");
            EXPECT_FALSE(l->isVisible());
        });
        ASSERT_TRUE(Screens::open(name, nullptr));
    }
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(msgs->shown.isEmpty());
    EXPECT_TRUE(G().flag("LISTADOSS"));
}
