/*
 * Runs the customer screen against a real test database and checks what it shows, stores, prints
 * and returns to its caller. Most tests insert rows, open the form, find a customer through the
 * search and click it; only that click makes it the current record, and editing starts from there
 * or from a new one. Doubles stand in for the bank picker, the vehicle card, the message boxes,
 * the platform and the printer, recording calls or giving prepared answers. The test data already
 * holds one customer, which is why row counts start at 1 and the first free code is 2.
 */
#include "core/clock.h"
#include "records/customerviews.h"
#include "records/frmclientes.h"
#include "report/report.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/bankpanel.h"
#include "ui/linkbox.h"
#include "ui/photoframe.h"
#include "ui/printservice.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::ScreenDouble;
using State = MasterForm::State;
using Mode = MasterForm::Mode;

namespace {
// Positions of the search keys, passed to search() and chooseKey(). The enum is unscoped so that
// they convert to int, as the case tables need.
enum Key { Nombre = 0, Dni, Telefono };
} // namespace

class ClientesTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Stand-ins for the bank picker and the vehicle card.
        bancos = std::make_unique<ScreenDouble>("frmbancos");
        // Rows of addVehicle point to model 2, so the model row below supplies the make shown in
        // the vehicle list.
        vehiculos = std::make_unique<ScreenDouble>("frmvehiculos");
        insertRow(db(), "modelo",
                  {{"cod_modelo", 2},
                   {"año", "2004"},
                   {"marca", "SEAT"},
                   {"modelo", "LEON"},
                   {"motor", "1.9 TDI"}});
    }
    void TearDown() override {
        bancos.reset();
        vehiculos.reset();
        // The sink set by setUpPrinting captures this fixture, so it has to be removed before the
        // fixture goes away.
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }

    // Values in `more` replace the defaults, as with a telephone of its own, or add columns such
    // as deleted or codbanco.
    qint64 addCustomer(qint64 code, const QString& name, const QString& dni, const Row& more = {}) {
        Row r{{"cod_cliente", code}, {"nombre", name}, {"dni", dni}, {"telefono", "911000000"}};
        r.insert(more);
        insertRow(db(), "cliente", r);
        return code;
    }
    void addVehicle(qint64 code, const QString& plate, qint64 owner) {
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", code},
                   {"matricula", plate},
                   {"cod_cliente", owner},
                   {"cod_modelo_a", 2}});
    }
    void addBank(qint64 code, const QString& name) {
        insertRow(db(), "banco", {{"cod_banc", code}, {"nombre", name}, {"telefono1", "910"}});
    }
    Row stored(qint64 code) {
        return first(db(), "SELECT * FROM cliente WHERE cod_cliente = :c", {{"c", code}});
    }

    static int page(QWidget* f) { return drive(f).find<QTabWidget>("tabs")->currentIndex(); }
    // Chooses by the stored type code, not by position. A code that isn't in the list gives -1 and
    // leaves nothing chosen.
    static void chooseType(QWidget* f, qint64 code) {
        auto* c = drive(f).find<QComboBox>("cboTipo");
        c->setCurrentIndex(c->findData(code));
    }
    // Finds and clicks the customer of that name.
    static void show(FrmClientes& f, const QString& name) {
        drive(&f).search(Nombre, name);
        // This ASSERT only leaves the helper: the calling test goes on, with no customer clicked.
        ASSERT_FALSE(f.rowsShown().isEmpty()) << name.toStdString();
        f.clickRow(0);
    }
    static QStringList column(const Rows& rows, const char* field) {
        QStringList out;
        for (const Row& r : rows)
            out << r.value(field).toString();
        return out;
    }
    // Gives the card what it needs to print, a list printer and a logo that exists, and catches
    // each report in a sink. Must run before vistaPreliminar.
    void setUpPrinting() {
        run(libres(), "UPDATE impresoras SET listados = 'PDF'");
        run(libres(), "UPDATE empresa SET nomtien = 'TALLER', logo = :l",
            {{"l", QString(VELMOR_SOURCE_DIR) + "/fotos e iconos/muestras/persona.png"}});
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        // Keeps the layout name, the PGN value, the printer and the body of each report in step,
        // so that the same index in the lists belongs to the same print. Only the last body is
        // kept.
        PrintService::setSink([this](const Report& r, const QString& printer) {
            printed << r.layout().name();
            pages << r.values().value("PGN").toLongLong();
            printers << printer;
            lastBody = r.bodyHtml();
        });
    }

    std::unique_ptr<ScreenDouble> bancos, vehiculos;
    // The vehicles shown as cards.
    QList<qint64> cards() const {
        // Also checks that each call asked for a single card, so a test reading the codes covers
        // the mode as well.
        QList<qint64> c;
        for (const auto& call : vehiculos->calls) {
            EXPECT_EQ(call.mode, Screens::Mode::ShowOne);
            c << call.code;
        }
        return c;
    }
    QStringList printed, printers;
    QList<qint64> pages;
    QString lastBody;
};

// Each case fills one more field than the one before and expects the complaint about the next one
// missing. The type is asked for before the DNI although it sits on another page.
TEST_F(ClientesTest, RequiredInOrderNameTypeDniTelephoneEachOnItsPage) {
    struct Case {
        QString name, dni, tel;
        bool type;
        QString message;
        int page;
        const char* focus;
    };
    // The last case has a telephone of two blanks, which counts as missing.
    const QList<Case> cases = {
        {"", "", "", false, "Introduzca el nombre del cliente", FrmClientes::General, "txtNombre"},
        {"GARCIA", "", "", false, "Introduzca el tipo del cliente", FrmClientes::Facturacion,
         "cboTipo"},
        {"GARCIA", "", "", true, "Introduzca el D.N.I/N.I.F del cliente", FrmClientes::General,
         "txtDni"},
        {"GARCIA", "1234X", "  ", true, "Introduzca el teléfono del cliente", FrmClientes::General,
         "txtTelefono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        FrmClientes f(nullptr);
        f.show();
        f.nuevo();
        drive(&f).type("txtNombre", c.name);
        drive(&f).type("txtDni", c.dni);
        drive(&f).type("txtTelefono", c.tel);
        // A new customer starts with a type already chosen, so it has to be cleared for its
        // message to appear.
        if (!c.type) drive(&f).find<QComboBox>("cboTipo")->setCurrentIndex(-1);
        // Start from another page, so that the page coming forward is seen.
        drive(&f).find<QTabWidget>("tabs")->setCurrentIndex(FrmClientes::Observaciones);
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->texts(), QStringList{c.message});
        EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
        EXPECT_EQ(page(&f), c.page);
        EXPECT_EQ(f.focusWidget()->objectName(), c.focus);
        EXPECT_EQ(f.state(), State::NewRecord);
    }
    // Only the customer of the test data: none of the refused saves left a row.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM cliente").toInt(), 1);
}

// The defaults must be on screen right after nuevo() and be stored as shown. The new code is 58
// because the deleted customer 57 still counts for the highest code.
TEST_F(ClientesTest, NewCustomerShowsItsDefaultsBeforeAnythingIsTyped) {
    run(db(), "UPDATE series SET deleted = 1 WHERE serie = 'A'"); // the first series is B now
    // A name that sorts before GENERAL: a default taken from the alphabetical order would show up
    // here.
    run(db(), "INSERT INTO tipocli (nombre) VALUES ('AAA TALLERES')");
    addCustomer(57, "BORRADO", "9Z", {{"deleted", 1}}); // the highest code, not yet purged
    FrmClientes f(nullptr);
    f.show();
    f.nuevo();
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtNombre"));
    EXPECT_EQ(page(&f), FrmClientes::General);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFecha_alta")->text(),
              Clock::today().toString("dd/MM/yyyy"));
    EXPECT_EQ(drive(&f).find<QComboBox>("cboPais")->currentText(), "ESPAÑA");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDescuento")->text(), "0,00");
    EXPECT_EQ(drive(&f).find<QComboBox>("cboFpago")->currentText(), "CONTADO");
    EXPECT_EQ(drive(&f).find<QComboBox>("cboTipo")->currentText(), "GENERAL");
    EXPECT_EQ(drive(&f).find<QComboBox>("cboSerie")->currentText(), "B");
    // Opening a new record changes nothing yet; the flag goes up with the save.
    EXPECT_FALSE(G().flag("CAMBIOS"));
    drive(&f).type("txtNombre", "garcia lopez");
    drive(&f).type("txtDni", "12345678z");
    drive(&f).type("txtTelefono", "9112223334");
    drive(&f).type("txtDescuento", "12,5");
    f.guardar();
    ASSERT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    EXPECT_TRUE(G().flag("CAMBIOS"));
    EXPECT_EQ(f.currentCode(), 58);
    const Row r = stored(58);
    EXPECT_EQ(r.value("nombre"), "GARCIA LOPEZ");
    EXPECT_EQ(r.value("dni"), "12345678Z");
    EXPECT_EQ(r.value("fecha_alta"), Clock::today().toString(Qt::ISODate));
    EXPECT_EQ(r.value("pais"), "ESPAÑA");
    // Stored in hundredths: "12,5" becomes 1250 and is read back as "12,50".
    EXPECT_EQ(r.value("descuento").toLongLong(), 1250);
    EXPECT_EQ(r.value("fpago"), "CONTADO");
    EXPECT_EQ(r.value("codtipo").toLongLong(), 1);
    EXPECT_EQ(r.value("serie"), "B");
    // 0 stands for no bank.
    EXPECT_EQ(r.value("codbanco").toLongLong(), 0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDescuento")->text(), "12,50");
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar") &&
                drive(&f).enabled("cmdVista"));
}

// The payment method is no longer offered, yet it is shown and written back unchanged. Type 0 is
// different: it counts as no type, so the save is refused until one is chosen.
TEST_F(ClientesTest, StoredValuesOutsideTheChoosersSurviveAChange) {
    // A customer of type 0, with a payment method that has left the list since.
    addCustomer(5, "TALLERES NORTE", "B1234567",
                {{"codtipo", 0}, {"fpago", "LETRA A 90 DIAS"}, {"serie", "C"}});
    FrmClientes f(nullptr);
    f.show();
    show(f, "TALLERES");
    EXPECT_EQ(drive(&f).find<QComboBox>("cboFpago")->currentText(), "LETRA A 90 DIAS");
    f.modificar();
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList{"Introduzca el tipo del cliente"});
    chooseType(&f, 1);
    f.guardar();
    const Row r = stored(5);
    EXPECT_EQ(r.value("codtipo").toLongLong(), 1);
    EXPECT_EQ(r.value("fpago"), "LETRA A 90 DIAS");
    EXPECT_EQ(r.value("serie"), "C");
}

// Matches from the start of the field: "GAR" finds GARCIA LOPEZ but not LOPEZ GARCIA. The first
// hit is displayed with its vehicles while typing, yet it can't be changed or printed until it is
// clicked.
TEST_F(ClientesTest, SearchByNameDniAndTelephoneShowsTheFirstFound) {
    addCustomer(2, "GARCIA LOPEZ", "11111111A", {{"telefono", "915550001"}});
    addCustomer(3, "LOPEZ GARCIA", "22222222B", {{"telefono", "934440002"}});
    addVehicle(7, "1234BBB", 2);
    FrmClientes f(nullptr);
    f.show();
    EXPECT_TRUE(f.showsVehicles());
    drive(&f).search(Nombre, "GAR");
    EXPECT_FALSE(f.showsVehicles()); // the search results take the list area
    EXPECT_EQ(column(f.rowsShown(), "cod_cliente"), QStringList({"2"}));
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "GARCIA LOPEZ");
    EXPECT_EQ(column(f.vehicles(), "matricula"), QStringList({"1234BBB"}));
    EXPECT_FALSE(drive(&f).enabled("cmdModificar") ||
                 drive(&f).enabled("cmdVista")); // nothing clicked yet
    test::typeSearch(&f, "");
    // An empty search lists everyone: the two added here and the one of the test data.
    EXPECT_EQ(f.rowsShown().size(), 3);
    drive(&f).search(Dni, "2222");
    EXPECT_EQ(column(f.rowsShown(), "cod_cliente"), QStringList({"3"}));
    drive(&f).search(Telefono, "93");
    EXPECT_EQ(column(f.rowsShown(), "cod_cliente"), QStringList({"3"}));
    // Another page ends the search; the results stay.
    f.choosePage(FrmClientes::Facturacion);
    EXPECT_TRUE(drive(&f).find<QComboBox>("cboBuscar")->isHidden());
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtBuscar")->isHidden());
    EXPECT_EQ(page(&f), FrmClientes::Facturacion);
    EXPECT_EQ(f.rowsShown().size(), 1);
    // Clicking a result shows the customer with its vehicles.
    drive(&f).search(Nombre, "GARCIA");
    f.clickRow(0);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_TRUE(f.showsVehicles());
    EXPECT_EQ(drive(&f).find<QTableWidget>("list2")->item(0, 1)->text(), "SEAT");
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar") &&
                drive(&f).enabled("cmdVista"));
    // vclientec: the customer chosen as a list filter.
    EXPECT_EQ(CustomerViews::vclientec(db(), 3).value("dni"), "22222222B");
    // Code 0, no customer chosen, gives an empty row.
    EXPECT_TRUE(CustomerViews::vclientec(db(), 0).isEmpty());
}

// In a LIKE pattern % and _ stand for other characters, so an unescaped "A%" would find all three
// names. Here it finds only customer 3, whose name really begins with A%.
TEST_F(ClientesTest, TypedWildcardsMatchOnlyThemselves) {
    addCustomer(2, "AB", "A%1", {{"telefono", "9_1"}});
    addCustomer(3, "A%B", "AX1", {{"telefono", "901"}});
    addCustomer(4, "A_C", "A_1", {{"telefono", "9%1"}});
    FrmClientes f(nullptr);
    f.show();
    struct Case {
        int key;
        const char* typed;
        QStringList found;
    };
    // The last case also fixes the order by name: A%B, AB, A_C, since % sorts before the letters
    // and _ after the capitals. "%" alone finds nothing because no name begins with it.
    const Case cases[] = {{Nombre, "A%", {"3"}},   {Nombre, "A_", {"4"}},
                          {Nombre, "%", {}},       {Dni, "A%", {"2"}},
                          {Dni, "A_", {"4"}},      {Telefono, "9_", {"2"}},
                          {Telefono, "9%", {"4"}}, {Nombre, "A", {"3", "2", "4"}}};
    for (const Case& c : cases) {
        drive(&f).search(c.key, c.typed);
        EXPECT_EQ(column(f.rowsShown(), "cod_cliente"), c.found) << c.typed;
    }
}

// Unlike type 0, a type deleted since still counts as chosen: the save asks for nothing and keeps
// the code.
TEST_F(ClientesTest, ACustomerOfADeletedTypeIsSavedWithItsStoredType) {
    const qint64 flotas = insertRow(db(), "tipocli", {{"nombre", "FLOTAS"}});
    addCustomer(5, "TALLERES NORTE", "B1234567", {{"codtipo", flotas}});
    run(db(), "UPDATE tipocli SET deleted = 1 WHERE codtipcli = :t", {{"t", flotas}});
    FrmClientes f(nullptr);
    f.show();
    show(f, "TALLERES");
    f.modificar();
    drive(&f).type("txtTelefono", "600111222");
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList());
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(stored(5).value("codtipo").toLongLong(), flotas);
    EXPECT_EQ(stored(5).value("telefono"), "600111222");
}

// Both failures must end as a message, with the form still usable once the lock is released.
TEST_F(ClientesTest, AStoreFailureInASlotIsShownAndTheScreenGoesOn) {
    // Another workstation holds the database while the postal code is typed and while a
    // customer with a bank is clicked.
    addBank(3, "BANCO NORTE");
    addCustomer(2, "GARCIA", "1A", {{"codbanco", 3}});
    // Gives up on a locked database after 50 ms, so the test doesn't wait out the normal timeout.
    store->setBusyTimeout(50);
    FrmClientes f(nullptr);
    f.show();
    drive(&f).search(Nombre, "GARCIA");
    auto other = second();
    // Taken after the search, which needs the database itself. From here on the other connection
    // shuts out even reads.
    run(other->db(), "BEGIN EXCLUSIVE");
    // Clicks in the list widget instead of calling the form's method, so the failure arises inside
    // a slot.
    drive(&f).clickRow("list1", 0);
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_TRUE(msgs->texts().last().contains("en uso por otro puesto"))
        << msgs->texts().last().toStdString();
    run(other->db(), "ROLLBACK");
    f.cancelar();
    f.nuevo();
    // nuevo() has already run, so only the postal code lookup meets the lock.
    run(other->db(), "BEGIN EXCLUSIVE");
    // The next check reads the first message, so the one from the click has to go.
    msgs->shown.clear();
    // Two digits are enough to start the lookup, which fails here; the full code below works again
    // on the same form.
    drive(&f).type("txtC_postal", "28");
    ASSERT_FALSE(msgs->texts().isEmpty());
    EXPECT_TRUE(msgs->texts().first().contains("en uso por otro puesto"));
    run(other->db(), "ROLLBACK");
    drive(&f).type("txtC_postal", "28001");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "MADRID");
}

// Opened by a caller whose DNI search found nothing. Saving closes the form and returns the new
// code; leaving without a customer returns 0.
TEST_F(ClientesTest, CreateOnMissOpensWithTheDniAndReturnsTheSavedCustomer) {
    {
        FrmClientes f(nullptr, {Mode::CreateOnMiss, false, "44556677K"});
        f.show();
        EXPECT_EQ(f.state(), State::NewRecord);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "44556677K");
        EXPECT_EQ(drive(&f).find<QComboBox>("cboPais")->currentText(), "ESPAÑA");
        drive(&f).type("txtNombre", "PEREZ");
        drive(&f).type("txtTelefono", "600100200");
        f.guardar();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), 2);
        EXPECT_EQ(stored(2).value("dni"), "44556677K");
    }
    {
        FrmClientes f(nullptr, {Mode::CreateOnMiss, false, "99999999R"});
        f.show();
        f.cancelar();
        // Still the two from before: cancelling stored nothing for this DNI.
        EXPECT_EQ(scalar(db(), "SELECT count(*) FROM cliente").toInt(), 2);
        f.volver();
        EXPECT_EQ(f.result(), 0);
    }
    {
        // After "Cancelar" an existing customer may be clicked instead.
        FrmClientes f(nullptr, {Mode::CreateOnMiss, false, "99999999R"});
        f.show();
        f.cancelar();
        // The customer saved in the first block is found by the start of its DNI, and the click
        // closes the form with code 2.
        drive(&f).search(Dni, "4455");
        f.clickRow(0);
        EXPECT_EQ(f.result(), 2);
        EXPECT_FALSE(f.isVisible());
    }
}

// A picker closes with the code of the customer clicked or just created, and with 0 after
// "Volver".
TEST_F(ClientesTest, PickerWithAndWithoutNuevo) {
    addCustomer(2, "GARCIA", "1A");
    {
        // The second value, true, takes "Nuevo" away, even after a search without results.
        FrmClientes f(nullptr, {Mode::Picker, true, {}});
        f.show();
        EXPECT_EQ(f.state(), State::KeyChoice);
        EXPECT_FALSE(drive(&f).enabled("cmdNuevo"));
        f.chooseKey(Nombre);
        test::typeSearch(&f, "NADIE");
        EXPECT_FALSE(drive(&f).enabled("cmdNuevo"));
        // A direct call is ignored as well: the form stays in the search instead of opening a new
        // record.
        f.nuevo();
        EXPECT_EQ(f.state(), State::Searching);
        f.volver();
        EXPECT_EQ(f.result(), 0);
    }
    {
        FrmClientes f(nullptr, {Mode::Picker, false, {}});
        f.show();
        EXPECT_TRUE(drive(&f).enabled("cmdNuevo"));
        drive(&f).search(Nombre, "GAR");
        f.clickRow(0);
        EXPECT_EQ(f.result(), 2);
    }
    {
        FrmClientes f(nullptr, {Mode::Picker, false, {}});
        f.show();
        f.nuevo();
        drive(&f).type("txtNombre", "NUEVO");
        drive(&f).type("txtDni", "2B");
        drive(&f).type("txtTelefono", "600");
        f.guardar();
        // 2 belongs to GARCIA, so the new customer gets 3.
        EXPECT_EQ(f.result(), 3);
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(ClientesTest, VehiclePickReturnsAVehicleOfTheShownCustomer) {
    addCustomer(2, "SIN COCHE", "1A");
    addCustomer(3, "CON COCHES", "2B");
    addVehicle(7, "1111AAA", 3);
    addVehicle(8, "2222BBB", 3);
    {
        // The third argument turns the form into a vehicle picker: clicking a customer only shows
        // it, and the result is the code of the vehicle clicked.
        FrmClientes f(nullptr, {}, true);
        f.show();
        EXPECT_EQ(f.state(), State::KeyChoice);
        show(f, "SIN");
        EXPECT_EQ(f.state(), State::RecordShown);
        for (const char* b : {"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdVista"})
            EXPECT_FALSE(drive(&f).enabled(b)) << b;
        EXPECT_TRUE(f.vehicles().isEmpty());
        // With an empty list the index points at nothing; the call must neither close the form nor
        // set a result.
        f.clickVehicle(0); // nothing to pick
        EXPECT_TRUE(f.isVisible());
        f.volver();
        EXPECT_EQ(f.result(), 0);
    }
    {
        FrmClientes f(nullptr, {}, true);
        f.show();
        show(f, "CON");
        EXPECT_FALSE(drive(&f).enabled("cmdNuevo"));
        ASSERT_EQ(column(f.vehicles(), "matricula"), QStringList({"1111AAA", "2222BBB"}));
        f.clickVehicle(1);
        EXPECT_FALSE(f.isVisible());
        // The code of the second vehicle, not of customer 3. Outside this mode the same click
        // would open the vehicle's card, hence the check that no card was asked for.
        EXPECT_EQ(f.result(), 8);
        EXPECT_TRUE(cards().isEmpty());
    }
}

// Consulting allows viewing and printing only. A vehicle click opens its card and comes back to
// the same customer.
TEST_F(ClientesTest, ConsultViewsAndPrintsOnlyAndOpensTheVehicleCard) {
    setUpPrinting();
    addCustomer(2, "GARCIA", "1A");
    addVehicle(7, "1111AAA", 2);
    FrmClientes f(nullptr, {Mode::Consult, false, {}});
    f.show();
    EXPECT_EQ(f.state(), State::KeyChoice);
    show(f, "GARCIA");
    EXPECT_FALSE(drive(&f).enabled("cmdNuevo") || drive(&f).enabled("cmdModificar") ||
                 drive(&f).enabled("cmdBorrar"));
    EXPECT_TRUE(drive(&f).enabled("cmdVista"));
    // click() on a disabled button does nothing, so neither the state may change nor a message
    // appear.
    drive(&f).find<QToolButton>("cmdNuevo")->click();
    drive(&f).find<QToolButton>("cmdModificar")->click();
    drive(&f).find<QToolButton>("cmdBorrar")->click();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_TRUE(msgs->texts().isEmpty());
    f.clickVehicle(0);
    EXPECT_EQ(cards(), QList<qint64>{7});
    EXPECT_EQ(f.state(), State::RecordShown); // the customer is read again
    EXPECT_EQ(f.currentCode(), 2);
    f.vistaPreliminar();
    EXPECT_EQ(printed, QStringList{"lclientec"});
}

// The number of vehicles picks the layout: exactly one gives lclientec with PGN 1, while none or
// several give lcliente with PGN 0. The APEL flag is checked after each print, so a value left by
// the previous case would be noticed.
TEST_F(ClientesTest, CardByNumberOfVehiclesWithPageCountOnlyForOne) {
    setUpPrinting();
    addCustomer(2, "NINGUNO", "1A");
    addCustomer(3, "UNO", "2B", {{"apellido1", "RUIZ"}});
    addCustomer(4, "VARIOS", "3C");
    addVehicle(7, "1111AAA", 3);
    addVehicle(8, "2222BBB", 4);
    addVehicle(9, "3333CCC", 4);
    struct Case {
        QString name, layout;
        qint64 pgn;
        bool apel;
    };
    for (const Case& c : QList<Case>{{"NINGUNO", "lcliente", 0, false},
                                     {"UNO", "lclientec", 1, true},
                                     {"VARIOS", "lcliente", 0, false}}) {
        SCOPED_TRACE(c.name.toStdString());
        printed.clear();
        pages.clear();
        // A new form for each case, so nothing shown for the previous customer carries over.
        FrmClientes f(nullptr);
        f.show();
        show(f, c.name);
        f.vistaPreliminar();
        EXPECT_EQ(msgs->texts().join("|").toStdString(), "");
        ASSERT_EQ(printed, QStringList{c.layout});
        EXPECT_EQ(pages.first(), c.pgn);
        EXPECT_EQ(printers.last(), "PDF");
        EXPECT_EQ(G().flag("APEL"), c.apel);
        EXPECT_TRUE(lastBody.contains(c.name));
    }
    // lastBody now belongs to the last case, VARIOS, whose two vehicles must both be printed.
    EXPECT_TRUE(lastBody.contains("2222BBB") && lastBody.contains("3333CCC"));
    EXPECT_TRUE(lastBody.contains("GENERAL")); // the customer's type
}

// A printer name made of blanks counts as none. Each refusal shows its own message for four
// seconds, prints nothing and leaves the customer on screen.
TEST_F(ClientesTest, CardRefusedWithoutPrinterOrLogo) {
    setUpPrinting();
    addCustomer(2, "GARCIA", "1A");
    FrmClientes f(nullptr);
    f.show();
    show(f, "GARCIA");
    run(libres(), "UPDATE impresoras SET listados = '  '");
    f.vistaPreliminar();
    run(libres(), "UPDATE impresoras SET listados = 'PDF'");
    run(libres(), "UPDATE empresa SET logo = ''");
    f.vistaPreliminar();
    EXPECT_EQ(msgs->texts(), QStringList({"No ha configurado la Impresora para Listados",
                                          "No ha configurado el Logo de la Empresa"}));
    EXPECT_EQ(msgs->shown.first().timeoutMs, 4000);
    EXPECT_EQ(msgs->shown.last().timeoutMs, 4000);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(f.state(), State::RecordShown);
}

// Outside editing a click opens the address and hands the focus on; while editing the same box
// only takes the cursor.
TEST_F(ClientesTest, LinkBoxesOpenOutsideEditingOnly) {
    addCustomer(2, "GARCIA", "1A", {{"email", " garcia@correo.es"}, {"web", "www.garcia.es"}});
    addCustomer(3, "RUIZ", "2B", {{"web", "https://ruiz.es/taller"}});
    FrmClientes f(nullptr);
    f.show();
    show(f, "GARCIA");
    auto* email = drive(&f).find<LinkBox>("txtEmail");
    auto* web = drive(&f).find<LinkBox>("txtWeb");
    QTest::mouseClick(email, Qt::LeftButton);
    QTest::mouseClick(web, Qt::LeftButton);
    EXPECT_EQ(platform.calls, QStringList({"openDocument mailto:garcia@correo.es",
                                           "openWebPage http://www.garcia.es"}));
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QToolButton>("cmdNuevo"));
    platform.calls.clear();
    show(f, "RUIZ");
    QTest::mouseClick(email, Qt::LeftButton); // empty: nothing opens, the focus still leaves
    QTest::mouseClick(web, Qt::LeftButton);
    EXPECT_EQ(platform.calls, QStringList({"openWebPage https://ruiz.es/taller"}));
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QToolButton>("cmdNuevo"));
    platform.calls.clear();
    f.modificar();
    QTest::mouseClick(email, Qt::LeftButton);
    QTest::mouseClick(web, Qt::LeftButton);
    EXPECT_TRUE(platform.calls.isEmpty());
    EXPECT_EQ(f.focusWidget(), web); // an ordinary input box while editing
}

// The picker's answer replaces the bank at once in the panel but reaches the customer only with
// the save. An answer of 0 isn't "keep the old one": it leaves the customer without a bank.
TEST_F(ClientesTest, BankPickerOnlyWhileEditingAndVolverLeavesNoBank) {
    addBank(4, "BANCO NORTE");
    addBank(5, "CAJA SUR");
    addCustomer(2, "GARCIA", "1A", {{"codbanco", 4}});
    FrmClientes f(nullptr);
    f.show();
    show(f, "GARCIA");
    auto* panel = drive(&f).find<BankPanel>("pnlBanco");
    EXPECT_EQ(panel->field("nombre"), "BANCO NORTE");
    EXPECT_FALSE(drive(&f).enabled("cmdBancos"));
    // Called directly, past the disabled button, it must still not open the picker.
    f.asistenteBancos();
    EXPECT_TRUE(bancos->calls.isEmpty());
    f.modificar();
    EXPECT_TRUE(drive(&f).enabled("cmdBancos"));
    bancos->answers = {0}; // left with "Volver"
    f.asistenteBancos();
    EXPECT_EQ(panel->field("nombre"), "");
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtCuenta"));
    // Nothing was saved, so the stored bank 4 is read again.
    f.cancelar(); // the former bank comes back
    show(f, "GARCIA");
    EXPECT_EQ(panel->field("nombre"), "BANCO NORTE");
    f.modificar();
    bancos->answers = {5};
    f.asistenteBancos();
    EXPECT_EQ(panel->field("nombre"), "CAJA SUR");
    f.guardar();
    EXPECT_EQ(stored(2).value("codbanco").toLongLong(), 5);
    f.modificar();
    bancos->answers = {0};
    f.asistenteBancos();
    f.guardar();
    // After a save, the 0 from the picker is stored and clears the former bank 5.
    EXPECT_EQ(stored(2).value("codbanco").toLongLong(), 0);
    EXPECT_EQ(panel->field("nombre"), "");
}

// Leaving the file chooser without a file removes the photo, and the save then stores an empty
// path. To keep a photo, the chooser must not be opened.
TEST_F(ClientesTest, PhotoChosenShownAndRemovedByACancelledChooser) {
    const QString picture = QString(VELMOR_SOURCE_DIR) + "/fotos e iconos/muestras/persona.png";
    addCustomer(2, "GARCIA", "1A");
    FrmClientes f(nullptr);
    f.show();
    show(f, "GARCIA");
    EXPECT_TRUE(drive(&f).find<QToolButton>("cmdExaminar")->isHidden());
    f.modificar();
    EXPECT_FALSE(drive(&f).find<QToolButton>("cmdExaminar")->isHidden());
    // One answer for two calls: the second finds none left and counts as cancelled.
    platform.fileAnswers = {picture};
    f.examinar();
    EXPECT_TRUE(drive(&f).find<PhotoFrame>("imgFoto")->hasPicture());
    f.guardar();
    EXPECT_EQ(stored(2).value("imagen"), picture);
    f.modificar();
    f.examinar(); // cancelled
    EXPECT_FALSE(drive(&f).find<PhotoFrame>("imgFoto")->hasPicture());
    f.guardar();
    EXPECT_EQ(stored(2).value("imagen"), "");
    EXPECT_EQ(platform.calls, QStringList({"chooseFile", "chooseFile"}));
}

// A failed change drops what was typed and shows the customer as stored. A failed creation closes
// the form and returns 0, so the caller never receives the code of a customer that doesn't exist.
TEST_F(ClientesTest, FailedCommitShowsTheStoredCustomerAndThePickerReturnsNothing) {
    addCustomer(2, "GARCIA", "1A");
    // The triggers are created after GARCIA is inserted, since the second one stops each insert
    // from then on. Their text must reach the message shown.
    run(db(), "CREATE TRIGGER no_cambios BEFORE UPDATE ON cliente "
              "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    run(db(), "CREATE TRIGGER no_altas BEFORE INSERT ON cliente "
              "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    FrmClientes f(nullptr);
    f.show();
    show(f, "GARCIA");
    f.modificar();
    drive(&f).type("txtNombre", "GARCIA PEREZ");
    f.guardar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains("registro bloqueado"));
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "GARCIA");

    // The DNI arrives with the call, so only the name and telephone are missing for the save to
    // get as far as the insert.
    FrmClientes p(nullptr, {Mode::CreateOnMiss, false, "7C"});
    p.show();
    drive(&p).type("txtNombre", "NUEVO");
    drive(&p).type("txtTelefono", "600");
    p.guardar();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.result(), 0);
    // GARCIA and the customer of the test data; NUEVO left nothing behind.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM cliente").toInt(), 2);
}

// A single digit names no province, so the box stays empty until enough of the code is typed.
TEST_F(ClientesTest, PostalCodeFillsTheProvince) {
    FrmClientes f(nullptr);
    f.show();
    f.nuevo();
    drive(&f).type("txtC_postal", "2");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "");
    drive(&f).type("txtC_postal", "28001");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "MADRID");
}

// February has no 31st, and a failed conversion would otherwise end as an empty date. The save
// stops instead, brings the page of the field forward and leaves the record open for correction.
TEST_F(ClientesTest, AnImpossibleDateIsRefusedNotStoredEmpty) {
    FrmClientes f(nullptr);
    f.show();
    f.nuevo();
    drive(&f).type("txtNombre", "GARCIA");
    drive(&f).type("txtDni", "1234X");
    drive(&f).type("txtTelefono", "911222333");
    auto* fecha = drive(&f).find<QLineEdit>("txtFecha_alta");
    fecha->setText("31/02/2024");
    // Start from another page, so that the return to the date's page is seen.
    drive(&f).find<QTabWidget>("tabs")->setCurrentIndex(FrmClientes::Observaciones);
    msgs->shown.clear();
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList{invalidDateText});
    EXPECT_EQ(f.state(), State::NewRecord);
    EXPECT_EQ(f.focusWidget(), fecha);
    EXPECT_EQ(page(&f), FrmClientes::General);
    // 2024 is a leap year, so this day exists. It is typed as day/month/year and stored as
    // 2024-02-29.
    fecha->setText("29/02/2024");
    f.guardar();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(scalar(db(), "SELECT fecha_alta FROM cliente WHERE cod_cliente = :c",
                     {{"c", f.currentCode()}})
                  .toString(),
              "2024-02-29");
}
