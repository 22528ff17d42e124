/*
 * Drives the catalogue's listing launchers through their buttons and checks what they would print.
 * The fixture puts a sink in place of the printer and turns each report that reaches it into a
 * Printed record, so layout, body, footers and page total can be compared afterwards. Dialogue
 * steps are queued with whenUp before a screen is opened by name, because the assertions follow as
 * soon as the opening call returns. Printer and logo settings live in the database and must be
 * written before a listing is asked for.
 */
#include "catalogue/frmlpersonal.h"
#include "catalogue/frmlproveedores.h"
#include "catalogue/frmlrepuestos.h"
#include "support/fixture.h"
#include "ui/masterform.h"
#include "ui/printservice.h"
#include "ui/screenregistry.h"

#include <QLabel>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;

namespace {

// Values copied out of a report while the sink runs, so the checks made later do not depend on the
// report's lifetime. The sink fills the fields by position, so their order must match its
// initialiser.
struct Printed {
    QString layout, body, printer;
    QStringList footers;
    QPageLayout::Orientation orientation;
    // The global PGN as it stood when the report reached the sink; -1 cannot be mistaken for a
    // page total.
    qint64 pgn = -1;
};

} // namespace

class CatalogueLaunchersTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        // The lambda keeps a pointer to this fixture, which is why TearDown has to replace it.
        PrintService::setSink([this](const Report& r, const QString& printer) {
            Printed p{r.layout().name(), r.bodyHtml(), printer, {}, r.layout().page().orientation(),
                      G().num("PGN")};
            // A footer needs the page number and the total, so the total is taken first. Pages
            // count from 1: a two-page report asks for (1, 2) and then (2, 2).
            const int pages = r.pageCount();
            for (int i = 1; i <= pages; ++i)
                p.footers << r.footerHtml(i, pages);
            printed.append(p);
        });
    }
    void TearDown() override {
        // Removed before the base teardown, since a later print would otherwise write into a
        // destroyed fixture.
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // Writes the two settings a listing depends on. A missing printer is stored as two blanks, so
    // a launcher that tested only for an empty text would go on to print.
    void printing(bool printer, bool logo) {
        run(libres(), "UPDATE impresoras SET listados = :p", {{"p", printer ? "LASER" : "  "}});
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", logo ? QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")
                        : QString("")}});
    }
    // Gives each of the three tables a deleted row named BORRADO, so one word is enough to show
    // that deleted records stay out of a listing. The live part has 8000 plus 21 %, which is 9680
    // and is expected in print as 96,80.
    void seed() {
        insertRow(db(), "personal",
                  {{"cod_per", 1},
                   {"nombre", "LUIS"},
                   {"apellido1", "PEREZ"},
                   {"dni", "111A"},
                   {"telefono", "976111111"},
                   {"estado", "ACTIVO"}});
        insertRow(db(), "personal", {{"cod_per", 2}, {"nombre", "BORRADO"}, {"deleted", 1}});
        insertRow(db(), "tipoprov", {{"cod_tippro", 2}, {"tipo", "RECAMBIOS"}});
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 1},
                   {"nombre", "RECAMBIOS EBRO"},
                   {"nif", "B5000000"},
                   {"cod_tipo", 2},
                   {"telefono1", "976222222"}});
        insertRow(db(), "proveedor", {{"co_proveedor", 2}, {"nombre", "BORRADO"}, {"deleted", 1}});
        // Sold at its default (offer) price 80,00 + 21 %; one part outside stock management.
        insertRow(db(), "producto",
                  {{"cod_producto", 1},
                   {"cod_fisico", "FA-100"},
                   {"venta", "FILTRO DE ACEITE"},
                   {"impuestos", 2100},
                   {"precioos", 8000},
                   {"preciooc", 9680},
                   {"precioventa", "OFERTA"},
                   {"actual", 7}});
        // With existn set, the listing is expected to show S/G instead of the stock, although
        // actual holds 5.
        insertRow(db(), "producto",
                  {{"cod_producto", 2},
                   {"cod_fisico", "MO-1"},
                   {"venta", "MANO DE OBRA"},
                   {"existn", 1},
                   {"actual", 5}});
        insertRow(db(), "producto", {{"cod_producto", 3}, {"venta", "BORRADO"}, {"deleted", 1}});
    }
    // Opens the named launcher and asks for the full listing. If the launcher stays open after the
    // click, the failure is recorded and the launcher closed, so the opening call can return
    // instead of blocking the run.
    void listAll(const QString& name) {
        whenUp<ListingLauncher>([](ListingLauncher* l) {
            drive(l).click("cmdTodas");
            if (l->isVisible()) {
                ADD_FAILURE() << "launcher still open";
                drive(l).click("cmdSalir");
            }
        });
        // A failed ASSERT here leaves only this helper, so callers still check how many reports
        // were printed.
        ASSERT_TRUE(Screens::open(name, nullptr));
    }
    QList<Printed> printed;
};

// Each launcher: its texts, its master form in consult mode (the launcher closes with it)
// and the landscape listing of every record, deleted ones left out.
TEST_F(CatalogueLaunchersTest, TextsConsultAndListing) {
    struct Case {
        QString name, heading, oneTooltip, oneCaption, allTooltip, allCaption, consult, layout;
        QStringList listed;
    };
    // In the last case the stock is sought as >7< so that it must fill a whole HTML element; a
    // bare 7 could match a digit of some other number.
    const Case cases[] = {
        {"frmlpersonal",
         "LISTADO DE PERSONAL",
         "Listado de Empleado",
         "EMPLEADO",
         "Listado de Personal",
         "PERSONAL",
         "frmpersonal",
         "lpersonal",
         {"LUIS PEREZ", "111A", "976111111", "ACTIVO"}},
        {"frmlproveedores",
         "LISTADO DE PROVEEDORES",
         "Listado de Proveedor",
         "PROVEEDOR",
         "Listado de Proveedores",
         "PROVEEDORES",
         "frmproveedor",
         "lproveedores",
         {"RECAMBIOS EBRO", "B5000000", "RECAMBIOS", "976222222"}},
        {"frmlrepuestos",
         "LISTADO DE REPUESTOS\nDE INVENTARIO",
         "Listado de Repuesto de Inventario",
         "REPUESTO DE\nINVENTARIO",
         "Listado de Repuestos de Inventario",
         "REPUESTOS DE\nINVENTARIO",
         "frmrepuestos",
         "lrepuestos",
         {"FA-100", "FILTRO DE ACEITE", "96,80", ">7<", "MANO DE OBRA", "S/G"}},
    };
    seed();
    printing(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString consulted;
        // Starts at the opposite of the expected value, so the test also fails if the master form
        // never appears.
        bool flagDuring = true;
        whenUp<ListingLauncher>([&](ListingLauncher* l) {
            EXPECT_EQ(l->findChild<QLabel*>("lblTitulo")->text(), c.heading);
            auto* uno = l->findChild<QToolButton*>("cmdUno");
            auto* todas = l->findChild<QToolButton*>("cmdTodas");
            auto* volver = l->findChild<QToolButton*>("cmdSalir");
            EXPECT_EQ(uno->toolTip(), c.oneTooltip);
            EXPECT_EQ(uno->text(), c.oneCaption);
            EXPECT_EQ(todas->toolTip(), c.allTooltip);
            EXPECT_EQ(todas->text(), c.allCaption);
            EXPECT_EQ(volver->text(), "VOLVER");
            // Queued before cmdUno is clicked, because that click brings up the master form and
            // the step must already be waiting for it.
            whenUp<MasterForm>([&](MasterForm* m) {
                consulted = m->objectName();
                flagDuring = G().flag("LISTADOSS");
                EXPECT_EQ(m->mode(), MasterForm::Mode::Consult);
                drive(m).click("cmdSalir");
            });
            drive(l).click("cmdUno");
            EXPECT_FALSE(l->isVisible());
        });
        ASSERT_TRUE(Screens::open(c.name, nullptr));
        EXPECT_EQ(consulted, c.consult);
        EXPECT_FALSE(flagDuring);
        // The flag is down while the master form is up and must be raised again once the launcher
        // has returned.
        EXPECT_TRUE(G().flag("LISTADOSS"));

        // The sink only appends, so the list is emptied for each launcher to keep the count and
        // index 0 meaningful.
        printed.clear();
        listAll(c.name);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed[0].layout, c.layout);
        EXPECT_EQ(printed[0].printer, "LASER");
        EXPECT_EQ(printed[0].orientation, QPageLayout::Landscape);
        // The page total must already be known when the report goes to the printer.
        EXPECT_EQ(printed[0].pgn, 1);
        for (const QString& t : c.listed)
            EXPECT_TRUE(printed[0].body.contains(t)) << t.toStdString();
        EXPECT_FALSE(printed[0].body.contains("BORRADO"));
        EXPECT_TRUE(printed[0].footers.value(0).contains("1 / 1"));
    }
}

// The page-count run comes first; then the printer, then the logo: with both missing only
// the printer notice. An empty table still lists (its empty notice).
TEST_F(CatalogueLaunchersTest, PageCountThenPrinterThenLogo) {
    struct Case {
        bool printer, logo;
        QString notice;
    };
    // The first case lacks both settings and expects just the printer notice, which fixes the
    // order of the two checks. An empty notice means that the listing is printed.
    const Case cases[] = {{false, false, "No ha configurado la Impresora para Listados"},
                          {true, false, "No ha configurado el Logo de la Empresa"},
                          {true, true, ""}};
    for (const char* name : {"frmlpersonal", "frmlproveedores"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.notice.toStdString());
            printing(c.printer, c.logo);
            msgs->shown.clear();
            printed.clear();
            // A value no empty listing would produce. Finding 1 afterwards, even when a notice
            // stopped the printing, shows that the page count ran before the settings were
            // checked.
            G().setNum("PGN", 99);
            listAll(name);
            EXPECT_EQ(G().num("PGN"), 1);
            EXPECT_EQ(msgs->texts(), c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
            ASSERT_EQ(printed.size(), c.notice.isEmpty() ? 1 : 0);
            // The tables are not seeded in this test, so a report that is printed carries the
            // empty notice.
            if (!printed.isEmpty()) {
                EXPECT_TRUE(printed[0].body.contains("No hay"));
            }
        }
}

// A long listing: every page carries its number of the total.
TEST_F(CatalogueLaunchersTest, EveryPageCarriesItsNumberOfTheTotal) {
    printing(true, true);
    {
        // The inner block ends the transaction before the launcher reads the table.
        WriteTxn t(db());
        // The number is padded to three digits, so row 80 becomes EMPLEADO 080, the text sought at
        // the end to show that the last record was not cut off.
        for (int i = 1; i <= 80; ++i)
            insertRow(db(), "personal",
                      {{"cod_per", i},
                       {"nombre", QString("EMPLEADO %1").arg(i, 3, 10, QChar('0'))},
                       {"apellido1", "GIMENEZ"},
                       {"direccion", "CALLE DEL COSO, 100"},
                       {"poblacion", "ZARAGOZA"}});
        t.commit();
    }
    listAll("frmlpersonal");
    ASSERT_EQ(printed.size(), 1);
    const int pages = int(printed[0].footers.size());
    // With a single page the loop below would prove nothing about numbering.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(printed[0].pgn, pages);
    // Footers are indexed from 0 but numbered from 1, so footers[0] of a three-page listing must
    // contain 1 / 3.
    for (int i = 0; i < pages; ++i)
        EXPECT_TRUE(printed[0].footers[i].contains(QString("%1 / %2").arg(i + 1).arg(pages)));
    EXPECT_TRUE(printed[0].body.contains("EMPLEADO 080"));
}
