/*
 * Drives the vehicle screen, its print dialog and the vehicle views the way a user or a sales
 * screen would, then checks the widgets, the queued messages and the rows left in the database.
 * Rows go in by direct inserts, and the forms are worked through drive(), public slots or real
 * mouse and key events. Neighbouring screens, message boxes, file choosers and the printer are
 * replaced by doubles that take their replies from queues, so the replies must be queued before
 * the call that consumes them. The print tests extend the same fixture with a sink that captures
 * each report while its scratch rows still exist.
 */
#include "core/clock.h"
#include "records/frmimpveh.h"
#include "records/frmvehiculos.h"
#include "records/vehicleviews.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/calendario.h"
#include "ui/printservice.h"
#include "ui/recordlink.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Sits in Qt's namespace so that GoogleTest finds it by argument-dependent lookup. Without it a
// failed comparison would print a QString as a container of characters instead of as readable
// text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::ScreenAbsent;
using velmor::test::ScreenDouble;
using velmor::test::whenUp;
using State = MasterForm::State;
using Mode = MasterForm::Mode;

// Fixture shared by the vehicle tests. Its add helpers write straight to the tables and bypass the
// rules of the screens, so a test can set up rows the form itself would refuse, such as a shared
// DNI or a colour without a row.
class VehiculosTest : public DataFolderTest {
protected:
    // The base is set up first and torn down last, so the doubles live entirely inside the
    // lifetime of the database and message queue they work with.
    void SetUp() override {
        DataFolderTest::SetUp();
        // Stand-ins for the customer and model screens: they answer from queues; a customer
        // created on a miss is stored as the real screen would store it.
        clientes = std::make_unique<ScreenDouble>("frmclientes");
        modelos = std::make_unique<ScreenDouble>("frmmodelo");
        // Runs for each call made to the customer double. The answer is read without being taken
        // from the queue, which counts on this callback running before the double consumes it. An
        // answer of 0 means the creation was left without saving, so no customer is written.
        clientes->onCall = [this](const Screens::Call& c) {
            if (c.mode != Screens::Mode::CreateOnMiss) return;
            // Recorded before the answer is looked at, so that an abandoned creation also leaves
            // its key here.
            createdFor << c.key;
            if (!clientes->answers.isEmpty() && clientes->answers.first() != 0)
                addCustomer(clientes->answers.first(), "NUEVO", c.key);
        };
    }
    void TearDown() override {
        // Removes the sink before the fixture goes away: the one HistorialTest installs captures
        // the fixture, and a later print would otherwise write into a destroyed object.
        PrintService::setSink({});
        clientes.reset();
        modelos.reset();
        DataFolderTest::TearDown();
    }

    // Stores a customer with a fixed e-mail and telephone; the link-box test depends on that
    // e-mail. Returns the code it was given, so that the call can be used as a value.
    qint64 addCustomer(qint64 code, const QString& name, const QString& dni,
                       const QString& surname = {}) {
        // The default surname is a null QString, which Qt SQL would bind as NULL. Turning it into
        // an empty, non-null string stores blank text instead.
        insertRow(db(), "cliente",
                  {{"cod_cliente", code},
                   {"nombre", name},
                   {"dni", dni},
                   {"apellido1", surname.isEmpty() ? QString("") : surname},
                   {"email", "cliente@taller.es"},
                   {"telefono", "911222333"}});
        return code;
    }
    qint64 addModel(qint64 code, const QString& marca, const QString& modelo, const QString& motor,
                    const QString& year) {
        insertRow(db(), "modelo",
                  {{"cod_modelo", code},
                   {"marca", marca},
                   {"modelo", modelo},
                   {"motor", motor},
                   {"año", year}});
        return code;
    }
    // Inserts a vehicle as PRIVADO unless told otherwise. The owner and model codes are written as
    // given, with no check here that such rows exist.
    qint64 addVehicle(qint64 code, const QString& plate, qint64 owner, qint64 model,
                      const Row& more = {}) {
        Row r{{"cod_vehiculo", code},
              {"matricula", plate},
              {"cod_cliente", owner},
              {"cod_modelo_a", model},
              {"estado", "PRIVADO"}};
        // Merged last, so that a value in more replaces the default of the same name: passing
        // estado OCASION overrides PRIVADO.
        r.insert(more);
        insertRow(db(), "vehiculo", r);
        return code;
    }

    static int page(QWidget* f) { return drive(f).find<QTabWidget>("tabs")->currentIndex(); }
    // Picks an entry as a user would. Changing the index from code does not make Qt emit
    // activated, so the signal is sent by hand for the form to react. A missing text fails the
    // test but returns only from this helper; the calling test goes on.
    static void choose(QWidget* f, const char* combo, const QString& text) {
        auto* c = drive(f).find<QComboBox>(combo);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Sets the text and calls the look-up directly, so it works without an active window or any
    // focus change. Tests about leaving the box use real focus instead.
    static void typeDni(FrmVehiculos& f, const QString& dni) {
        drive(&f).find<QLineEdit>("txtDni")->setText(dni);
        f.ownerLink()->lookup();
    }
    // Reads the vehicle from the table rather than from the form, and without filtering on the
    // deleted mark, so that what was really saved is what gets compared.
    Row stored(qint64 code) {
        return first(db(), "SELECT * FROM vehiculo WHERE cod_vehiculo = :c", {{"c", code}});
    }

    // Held by pointer because they must be created in SetUp and destroyed in TearDown, not with
    // the fixture object itself.
    std::unique_ptr<ScreenDouble> clientes, modelos;
    // Keys handed to the customer double for creation, in the order of the calls.
    QStringList createdFor;
};

// Saves an empty new vehicle again and again, filling one missing field after each refusal, so
// every message is reached in turn. Once nothing is missing, the same record is saved and its
// defaults and code are checked.
TEST_F(VehiculosTest, RequiredFieldsInOrderOnTheirPagesThenFirstSaveNumbering) {
    addCustomer(2, "ANA PEREZ", "11111111A");
    addModel(2, "SEAT", "IBIZA", "1.4 TDI", "2008");
    FrmVehiculos f(nullptr);
    f.show();
    f.nuevo();
    // "Nuevo": Datos Generales with the cursor on the customer picker; PRIVADO, today.
    EXPECT_EQ(page(&f), 0);
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QToolButton>("cmdClientes"));
    EXPECT_EQ(drive(&f).find<QComboBox>("cboEstado")->currentText(), "PRIVADO");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFechaAlta")->text(),
              Clock::today().toString("dd/MM/yyyy"));
    // isHidden tells whether the field itself was hidden. isVisible would not do, as it is also
    // false for a field on a tab page that is not the current one.
    EXPECT_FALSE(!drive(&f).find<QLineEdit>("txtPrecio")->isHidden());

    struct Step {
        const char* message;
        int page;
        const char* focus;
    };
    // Each entry gives the message expected, the page guardar must bring forward and the widget
    // that must receive the cursor. The order matters: filling the field of one step is what lets
    // the next message appear.
    const Step steps[] = {{"Introduzca el cliente del vehículo", 0, "cmdClientes"},
                          {"Introduzca la matrícula del vehículo", 1, "txtMatricula"},
                          {"Introduzca el modelo del vehículo", 1, "cmdModelo"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        msgs->shown.clear();
        // Page 2 is expected by none of the steps, so the page found afterwards must have been
        // chosen by guardar.
        drive(&f).find<QTabWidget>("tabs")->setCurrentIndex(2);
        f.guardar();
        ASSERT_EQ(msgs->texts(), QStringList{s.message});
        EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
        EXPECT_EQ(f.state(), State::NewRecord);
        EXPECT_EQ(page(&f), s.page);
        EXPECT_EQ(f.focusWidget(), f.findChild<QWidget*>(s.focus));
        // Supplies just the field the message asked for: the DNI links customer 2, the plate is
        // typed in lower case to show that it is stored as 1234BCD, and the model picker answers
        // 2.
        if (s.page == 0)
            typeDni(f, "11111111A");
        else if (std::string(s.focus) == "txtMatricula")
            drive(&f).type("txtMatricula", "1234bcd");
        else {
            modelos->answers = {2};
            f.marcasModelos();
        }
    }
    msgs->shown.clear();
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList());
    // Vehicle 1 of the initial rows is there: the new one takes 2.
    EXPECT_EQ(f.currentCode(), 2);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(page(&f), 0);
    const Row r = stored(2);
    EXPECT_EQ(r.value("cod_cliente").toInt(), 2);
    EXPECT_EQ(r.value("cod_modelo_a").toInt(), 2);
    EXPECT_EQ(r.value("matricula").toString(), "1234BCD");
    EXPECT_EQ(r.value("estado").toString(), "PRIVADO");
    // The same day has two forms: dd/MM/yyyy in the box and ISO in the table.
    EXPECT_EQ(r.value("fecha_alta").toString(), Clock::today().toString(Qt::ISODate));
    EXPECT_EQ(r.value("cod_color").toInt(), 0);
    EXPECT_EQ(r.value("kilometraje").toInt(), 0);
    EXPECT_TRUE(drive(&f).enabled("cmdVista"));

    // A deleted vehicle keeps its code taken; two vehicles may share a plate.
    msgs->answers = {true};
    f.eliminar();
    EXPECT_FALSE(drive(&f).enabled("cmdVista"));
    f.nuevo();
    typeDni(f, "11111111A");
    drive(&f).type("txtMatricula", "1234BCD");
    modelos->answers = {2};
    f.marcasModelos();
    f.guardar();
    EXPECT_EQ(f.currentCode(), 3);
}

// Looks up a second DNI on a new vehicle that already has owner 4, so that keeping the former
// owner, replacing it and losing it can be told apart.
TEST_F(VehiculosTest, OwnerByDniFoundCreatedOrKept) {
    addCustomer(2, "PRIMERO", "22222222B");
    addCustomer(3, "SEGUNDO", "22222222B");
    addCustomer(4, "OTRO", "44444444D");
    // One look-up and its outcome: answers feeds the message box, created holds the codes the
    // customer screen returns, and owner and box are what the form must show afterwards. For
    // 55555555E the reply is Yes, the double stores customer 5, and the link ends on 5 with the
    // typed DNI still in the box.
    struct Case {
        const char* name;
        QString dni;
        QList<bool> answers;
        QList<qint64> created;
        qint64 owner;
        QString box;
        QStringList messages;
    };
    const QString ask = "¿Desea dar de alta el Cliente del Vehículo?";
    const Case cases[] = {
        {"shared DNI: the first customer", "22222222B", {}, {}, 2, "22222222B", {}},
        {"not found, No: the former owner", "99999999Z", {false}, {}, 4, "44444444D", {ask}},
        {"not found, Yes and saved", "55555555E", {true}, {5}, 5, "55555555E", {ask}},
        {"not found, Yes then Volver: no owner", "66666666F", {true}, {0}, 0, "", {ask}},
        {"blank: nothing", "   ", {}, {}, 4, "   ", {}},
    };
    // Each case uses a new form but the same database, so customer 5 stays once created. The cases
    // after it use other keys and do not meet it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmVehiculos f(nullptr);
        f.show();
        f.nuevo();
        typeDni(f, "44444444D");
        ASSERT_EQ(f.owner(), 4);
        // The first look-up is preparation only. Messages and creation keys are cleared after it
        // so that the checks count the second one alone.
        msgs->shown.clear();
        msgs->answers = c.answers;
        clientes->answers = c.created;
        createdFor.clear();
        typeDni(f, c.dni);
        EXPECT_EQ(msgs->texts(), c.messages);
        EXPECT_EQ(f.owner(), c.owner);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), c.box);
        // A creation is expected exactly when the case queues a reply for it, including the reply
        // 0 of a creation that was abandoned.
        EXPECT_EQ(createdFor, c.created.isEmpty() ? QStringList() : QStringList{c.dni});
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtClienteNombre")->text().isEmpty(), c.owner == 0);
        f.cancelar();
    }
}

// Follows one form through the picker, a refused creation, a real focus change and a save, so each
// part starts from the owner the previous one left.
TEST_F(VehiculosTest, CustomerPickerAndLookupThroughTheCursor) {
    addCustomer(2, "ANA", "22222222B");
    addCustomer(3, "LUIS", "33333333C");
    FrmVehiculos f(nullptr);
    f.show();
    f.activateWindow();
    // Qt delivers focus changes only within an active window; without this wait the check on
    // leaving the box could fail for reasons unrelated to the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.nuevo();
    // One answer for two picks: the first takes 3, and the second finds the queue empty, which
    // counts as a cancelled picker.
    clientes->answers = {3};
    f.ownerLink()->pick();
    EXPECT_EQ(f.owner(), 3);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "33333333C");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtClienteNombre")->text(), "LUIS");

    // A cancelled picker keeps the owner, its key and its panel...
    f.ownerLink()->pick();
    EXPECT_EQ(f.owner(), 3);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "33333333C");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtClienteNombre")->text(), "LUIS");
    // ...so a miss answered No puts the owner's key back.
    msgs->answers = {false};
    typeDni(f, "00000000X");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "33333333C");
    EXPECT_EQ(f.owner(), 3);

    // Leaving the box with the cursor looks the DNI up.
    QLineEdit* dni = drive(&f).find<QLineEdit>("txtDni");
    // The focus is set before the text so that moving it to the plate really leaves the DNI box.
    // No look-up is called here; the focus change alone must bring it about.
    dni->setFocus();
    dni->setText("22222222B");
    drive(&f).find<QLineEdit>("txtMatricula")->setFocus();
    EXPECT_EQ(f.owner(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtClienteNombre")->text(), "ANA");

    // The owner's link boxes act in every state.
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtClienteEmail"), Qt::LeftButton);
    // Plate and model are filled because guardar refuses a vehicle without them, and the second
    // click has to happen on a saved record.
    drive(&f).type("txtMatricula", "M1");
    modelos->answers = {1};
    f.marcasModelos();
    f.guardar();
    ASSERT_EQ(f.state(), State::RecordShown);
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtDni")->isReadOnly());
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtClienteEmail"), Qt::LeftButton);
    // The same address twice: one click while the vehicle was new and one after it was saved, when
    // the boxes had become read-only.
    EXPECT_EQ(platform.calls, QStringList({"openDocument mailto:cliente@taller.es",
                                           "openDocument mailto:cliente@taller.es"}));
    // After opening an address the cursor is back on a button, whereas the blank link box below
    // keeps it. The difference shows whether the click was acted on.
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QToolButton>("cmdNuevo"));
    // A click on a blank link box does nothing: no address, the cursor stays.
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtClienteWeb"), Qt::LeftButton);
    EXPECT_EQ(platform.calls.size(), 2);
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtClienteWeb"));
}

// Uses one open form throughout, first with the insurer screen unavailable and then available, so
// the form must notice the change at the time of the call and not when it was built.
TEST_F(VehiculosTest, InsurerScreenAbsentAndPresent) {
    insertRow(db(), "seguros", {{"cod_comp", 1}, {"nombre", "MUTUA"}, {"cif", "B11111111"}});
    insertRow(db(), "seguros", {{"cod_comp", 2}, {"nombre", "ZURICH"}, {"cif", "B22222222"}});
    // Held by pointer so that the absence can be ended halfway through the test.
    auto absent = std::make_unique<ScreenAbsent>("frmseguro");
    FrmVehiculos f(nullptr);
    f.show();
    f.nuevo();
    // Counterpart of typeDni for the insurer: sets the CIF and runs its look-up without needing
    // focus.
    auto cif = [&](const QString& t) {
        drive(&f).find<QLineEdit>("txtCif")->setText(t);
        f.insurerLink()->lookup();
    };
    cif("B11111111");
    EXPECT_EQ(f.insurer(), 1);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtSeguroNombre")->text(), "MUTUA");
    // Without the insurance-company screen: no question, the former CIF comes back; the
    // picker button does nothing.
    cif("X00000000");
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtCif")->text(), "B11111111");
    f.insurerLink()->pick();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtSeguroNombre")->text(), "MUTUA");

    // The absence ends before a double takes over the same screen name.
    absent.reset();
    ScreenDouble seguros("frmseguro");
    // The picker takes the 2 and the later creation takes the 0, in that order.
    seguros.answers = {2, 0};
    f.insurerLink()->pick();
    EXPECT_EQ(f.insurer(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtCif")->text(), "B22222222");
    // A creation left without saving leaves the vehicle without insurer.
    msgs->answers = {true};
    cif("X00000000");
    EXPECT_EQ(msgs->texts(),
              QStringList{"¿Desea dar de alta la Compañía de Seguros del Vehículo?"});
    // Only two calls are expected, since the pick made while the screen was absent came before
    // this double existed. The size is asserted because the second call is indexed below.
    ASSERT_EQ(seguros.calls.size(), 2);
    EXPECT_EQ(seguros.modes(),
              QList<Screens::Mode>({Screens::Mode::Picker, Screens::Mode::CreateOnMiss}));
    EXPECT_EQ(seguros.calls[1].key, "X00000000");
    EXPECT_EQ(f.insurer(), 0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtCif")->text(), "");
}

// A look-up that the store cannot answer shows the engine's text and offers no creation:
// the key box shows again the key of the record in its panel.
TEST_F(VehiculosTest, LookupThatFailsOffersNoCreation) {
    addCustomer(2, "ANA", "22222222B");
    insertRow(db(), "seguros", {{"cod_comp", 1}, {"nombre", "MUTUA"}, {"cif", "B11111111"}});
    ScreenDouble seguros("frmseguro");
    // The owner and insurer boxes go through the same steps: found is a key that exists, typed is
    // one looked up after the table has been taken away.
    struct Case {
        const char* box;
        QString found, typed, table;
        std::function<void(FrmVehiculos&)> lookup;
    };
    const Case cases[] = {
        {"txtDni", "22222222B", "99999999Z", "cliente",
         [](FrmVehiculos& f) { f.ownerLink()->lookup(); }},
        {"txtCif", "B11111111", "X00000000", "seguros",
         [](FrmVehiculos& f) { f.insurerLink()->lookup(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        FrmVehiculos f(nullptr);
        f.show();
        f.nuevo();
        // A successful look-up first fills the panel, so there is a key for the box to go back to
        // when the next one fails.
        drive(&f).find<QLineEdit>(c.box)->setText(c.found);
        c.lookup(f);
        // Renaming the table makes the query itself fail, which is different from a query that
        // runs and finds no row.
        run(db(), QStringLiteral("ALTER TABLE %1 RENAME TO %1_fuera").arg(c.table));
        msgs->shown.clear();
        // A Yes is left ready on purpose: if the form did ask about a creation, it would go ahead
        // and show up in the call lists checked below.
        msgs->answers = {true};
        drive(&f).find<QLineEdit>(c.box)->setText(c.typed);
        c.lookup(f);
        ASSERT_EQ(msgs->shown.size(), 1);
        EXPECT_FALSE(msgs->shown.first().text.startsWith("¿Desea"));
        EXPECT_EQ(drive(&f).find<QLineEdit>(c.box)->text(), c.found);
        EXPECT_TRUE(createdFor.isEmpty());
        EXPECT_TRUE(seguros.calls.isEmpty());
        // The name is put back before the next case, which needs its own table and runs on the
        // same database.
        run(db(), QStringLiteral("ALTER TABLE %1_fuera RENAME TO %1").arg(c.table));
        f.cancelar();
    }
}

// The picture buttons take no focus, so a click on "Guardar" does not leave the DNI or CIF
// box: the save runs its look-up first, question first, and stores what the look-up linked.
// Enter in the box looks it up as Tab does.
TEST_F(VehiculosTest, GuardarAfterATypedKeyLooksItUpFirst) {
    addCustomer(2, "ANA", "22222222B");
    addCustomer(3, "LUIS", "33333333C");
    addModel(2, "SEAT", "IBIZA", "1.4", "2008");
    addVehicle(5, "1111AAA", 2, 2);
    insertRow(db(), "seguros", {{"cod_comp", 1}, {"nombre", "MUTUA"}, {"cif", "B11111111"}});
    FrmVehiculos f(nullptr);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    drive(&f).search(0, "1111");
    f.clickRow(0);
    // Types with real focus and keystrokes, leaving the cursor in the box so that its look-up is
    // still pending. selectAll makes the new key replace the old one instead of being added to it.
    auto typeKey = [&](const char* box, const QString& key) {
        QLineEdit* e = drive(&f).find<QLineEdit>(box);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, key);
    };
    // Clicks the real button rather than calling guardar(), because what is under test is what
    // happens when a click does not move the focus.
    auto guardar = [&] {
        QTest::mouseClick(drive(&f).find<QToolButton>("cmdAceptar"), Qt::LeftButton);
    };

    f.modificar();
    typeKey("txtDni", "33333333C");
    guardar();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(stored(5).value("cod_cliente").toLongLong(), 3);

    // Not found: the question comes while the vehicle is still being changed; "No" keeps the
    // owner, and the save goes on.
    f.modificar();
    typeKey("txtDni", "99999999Z");
    msgs->answers = {false};
    QList<State> whenAsked;
    // Notes the state of the form at the moment a message appears. Looking at it after the save
    // would only show the final state.
    msgs->onShow = [&](const Msg::Shown&) { whenAsked << f.state(); };
    guardar();
    // Cleared once used, as the callback refers to local variables and would go on recording
    // messages of the later save.
    msgs->onShow = {};
    EXPECT_EQ(msgs->texts(), QStringList{"¿Desea dar de alta el Cliente del Vehículo?"});
    EXPECT_EQ(whenAsked, QList<State>{State::Changing});
    // Owner 3 comes from the first save of this test; the refused creation changed neither the row
    // nor the box.
    EXPECT_EQ(stored(5).value("cod_cliente").toLongLong(), 3);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "33333333C");

    // The insurer's CIF, taken with Enter.
    f.modificar();
    typeKey("txtCif", "B11111111");
    QTest::keyClick(drive(&f).find<QLineEdit>("txtCif"), Qt::Key_Return);
    EXPECT_EQ(f.insurer(), 1);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtSeguroNombre")->text(), "MUTUA");
    EXPECT_NE(f.focusWidget(), drive(&f).find<QLineEdit>("txtCif"));
    guardar();
    EXPECT_EQ(stored(5).value("cod_seguro").toLongLong(), 1);
}

// Walks one vehicle through two changes, checking both what the form shows and what reaches the
// table, since several fields are shown differently from how they are stored or are kept while
// hidden.
TEST_F(VehiculosTest, ModelPickerPriceRuleItvAndPhotos) {
    addCustomer(2, "ANA", "22222222B");
    addModel(2, "SEAT", "IBIZA", "1.4", "2008");
    // The price is held as a whole number of hundredths: 1250050 appears in the box as 12500,50.
    addVehicle(2, "1111AAA", 2, 2,
               {{"estado", "OCASION"},
                {"precio", 1250050},
                {"f_caducidad", "2026-03-31"},
                {"imagen", VELMOR_SOURCE_DIR "/fotos e iconos/muestras/vehiculo.png"}});
    FrmVehiculos f(nullptr);
    f.show();
    drive(&f).search(0, "1111");
    f.clickRow(0);
    ASSERT_EQ(f.currentCode(), 2);
    EXPECT_TRUE(!drive(&f).find<QLineEdit>("txtPrecio")->isHidden());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPrecio")->text(), "12500,50");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtItv")->text(), "31/03/2026");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtMarca")->text(), "SEAT");

    f.modificar();
    // A cancelled model picker keeps the model; its panel stays empty.
    f.marcasModelos();
    // The picker had no answer queued, so it counts as cancelled. The panel is blank, yet the code
    // must survive, and the save below stores 2 again.
    EXPECT_EQ(f.model(), 2);
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtMarca")->text().isEmpty());
    // Another state hides the price and keeps its amount.
    choose(&f, "cboEstado", "PRIVADO");
    EXPECT_FALSE(!drive(&f).find<QLineEdit>("txtPrecio")->isHidden());
    // The ITV date only through the date picker: "SALIR" empties it.
    G().setNum("POS", 0);
    // Queued before the click because the click does not return until the date picker closes. The
    // timer fires inside the picker's own event loop and closes it through salir; with no picker
    // up it records a failure.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<Calendario*>(w); c && c->isVisible()) return c->salir();
        ADD_FAILURE() << "no date picker";
    });
    QTest::keyClicks(drive(&f).find<QLineEdit>("txtItv"), "12/12/2020"); // nothing is typed
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtItv")->text(), "31/03/2026");
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtItv"), Qt::LeftButton);
    // POS was set to 0 before the click, so the 7 must have been written on the way to the picker.
    EXPECT_EQ(G().num("POS"), 7);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtItv")->text(), "");
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtPotencia"));
    // The chooser's answer replaces the photo: a cancelled chooser removes it.
    platform.fileAnswers = {};
    // With no answers queued the chooser counts as cancelled. Index 0 is the photo saved in imagen
    // and index 1 the one saved in imagen2.
    f.examinar(0);
    platform.fileAnswers = {"/datos/Fotos/Coche 2.jpg"};
    f.examinar(1);
    // The box shows the path in capitals, but the row read below keeps the case that was chosen.
    // Saving the text of the box would break the path on a file system that tells cases apart.
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtFoto2")->text(), "/DATOS/FOTOS/COCHE 2.JPG");
    f.guardar();
    Row r = stored(2);
    EXPECT_EQ(r.value("cod_modelo_a").toInt(), 2);
    EXPECT_EQ(r.value("estado").toString(), "PRIVADO");
    // The amount survives a save made while its box was hidden, so switching the state back loses
    // nothing.
    EXPECT_EQ(r.value("precio").toLongLong(), 1250050);
    EXPECT_EQ(r.value("f_caducidad").toString(), "");
    EXPECT_EQ(r.value("imagen").toString(), "");
    EXPECT_EQ(r.value("imagen2").toString(), "/datos/Fotos/Coche 2.jpg");
    // The panel emptied by the cancelled picker is filled again from the saved record.
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtMarca")->text(), "SEAT");

    // Back to OCASION: the price shows again with its amount; a picked ITV day is stored ISO.
    f.modificar();
    choose(&f, "cboEstado", "OCASION");
    EXPECT_TRUE(!drive(&f).find<QLineEdit>("txtPrecio")->isHidden());
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtPrecio"));
    // Arranged before fechaItv for the same reason as the timer above: the call waits for the
    // picker to close.
    whenUp<Calendario>([](Calendario* c) {
        c->calendar()->setSelectedDate(QDate(2027, 1, 9));
        // The key goes to the table view inside the calendar, which is the widget that handles
        // keys there; Return confirms the selected day.
        QTest::keyClick(c->calendar()->findChild<QTableView*>(), Qt::Key_Return);
    });
    f.fechaItv();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtItv")->text(), "09/01/2027");
    f.guardar();
    r = stored(2);
    EXPECT_EQ(r.value("precio").toLongLong(), 1250050);
    EXPECT_EQ(r.value("f_caducidad").toString(), "2027-01-09");
}

// Checks the list and the detail panel together: each search must show its first match in the
// fields but leave the buttons that act on a record disabled until a row is clicked.
TEST_F(VehiculosTest, SearchShowsTheFirstFoundWhole) {
    addCustomer(2, "ANA", "22222222B");
    addModel(2, "SEAT", "IBIZA", "1.4", "2008");
    addModel(3, "SEAT", "LEON", "2.0", "2012");
    addModel(4, "RENAULT", "CLIO", "1.2", "2010");
    addVehicle(2, "2222BBB", 2, 2);
    addVehicle(3, "3333CCC", 2, 3, {{"estado", "OCASION"}, {"precio", 500000}});
    addVehicle(4, "4444DDD", 2, 4);
    FrmVehiculos f(nullptr);
    f.show();
    auto plates = [&] {
        QStringList out;
        for (const Row& r : f.rowsShown())
            out << r.value("matricula").toString();
        return out;
    };
    // The position in this list is the number that the search helper takes as its key, so a
    // reordering would shift the meaning of the cases below.
    const QStringList keys = {"MATRICULA", "MARCA", "MODELO", "MOTOR", "AÑO", "ESTADO"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(drive(&f).find<QComboBox>("cboBuscar")->itemText(i), keys[i]);
    struct Case {
        int key;
        QString text;
        QStringList plates;
    };
    // Text is matched from the start of the value: SE finds both SEAT vehicles while EAT finds
    // none, and 201 finds the years 2012 and 2010. Blank text lists every vehicle, including
    // CONTADO, which is among the initial rows and comes after the plates that begin with a digit.
    const Case cases[] = {{1, "SE", {"2222BBB", "3333CCC"}},
                          {1, "EAT", {}},
                          {2, "LE", {"3333CCC"}},
                          {4, "201", {"3333CCC", "4444DDD"}},
                          {5, "OCA", {"3333CCC"}},
                          {0, "", {"2222BBB", "3333CCC", "4444DDD", "CONTADO"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // X begins none of the values searched here, so each case starts from an empty list and
        // its own text, even the blank one, is a real change.
        drive(&f).search(c.key, "X");
        test::typeSearch(&f, c.text);
        EXPECT_EQ(plates(), c.plates);
        // value(0) gives an empty string for an empty list, so the search without matches also
        // checks that the plate box is blank.
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtMatricula")->text(), c.plates.value(0));
        EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
        EXPECT_FALSE(drive(&f).enabled("cmdVista"));
        EXPECT_EQ(page(&f), 0);
    }
    drive(&f).search(5, "OCA");
    EXPECT_TRUE(!drive(&f).find<QLineEdit>("txtPrecio")->isHidden());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "22222222B");
    // The click is what turns a row that is merely displayed into the chosen record, and with it
    // come changing and printing.
    f.clickRow(0);
    EXPECT_TRUE(drive(&f).enabled("cmdModificar"));
    EXPECT_TRUE(drive(&f).enabled("cmdVista"));
}

// Opens the form in each of its restricted ways. They differ in what a click on a row does and in
// which buttons remain.
TEST_F(VehiculosTest, PickerConsultAndCardModes) {
    addCustomer(2, "ANA", "22222222B");
    addVehicle(2, "2222BBB", 2, 1, {{"estado", "OCASION"}, {"precio", 99900}});
    {
        FrmVehiculos f(nullptr, {Mode::Picker, true, {}});
        f.show();
        EXPECT_FALSE(drive(&f).enabled("cmdNuevo"));
        EXPECT_EQ(f.state(), State::KeyChoice);
        drive(&f).search(0, "2222");
        f.clickRow(0);
        // Clicking the row is enough to choose: the result is the vehicle's code with no further
        // step.
        EXPECT_EQ(f.result(), 2);
    }
    {
        FrmVehiculos f(nullptr, {Mode::Picker, true, {}});
        f.show();
        f.volver();
        // Going back without choosing gives 0, the same value the doubles use for a cancelled
        // picker.
        EXPECT_EQ(f.result(), 0);
    }
    {
        FrmVehiculos f(nullptr, {Mode::Consult, false, {}});
        f.show();
        EXPECT_EQ(f.state(), State::KeyChoice);
        EXPECT_FALSE(drive(&f).enabled("cmdNuevo"));
        drive(&f).search(0, "2222");
        f.clickRow(0);
        // Consulting allows printing the vehicle but not changing or deleting it.
        EXPECT_TRUE(drive(&f).enabled("cmdVista"));
        EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
        EXPECT_FALSE(drive(&f).enabled("cmdBorrar"));
    }
    // The code passed as third argument opens that vehicle directly, without a search, and the
    // search button and list are out of reach.
    FrmVehiculos f(nullptr, {}, 2);
    f.show();
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtMatricula")->text(), "2222BBB");
    EXPECT_TRUE(!drive(&f).find<QLineEdit>("txtPrecio")->isHidden());
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "22222222B");
    for (const char* b : {"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdAceptar", "cmdCancelar"})
        EXPECT_FALSE(drive(&f).enabled(b)) << b;
    EXPECT_TRUE(drive(&f).enabled("cmdVista"));
    EXPECT_TRUE(drive(&f).enabled("cmdSalir"));
    EXPECT_TRUE(drive(&f).find<QToolButton>("cmdBuscar")->isHidden());
    EXPECT_FALSE(drive(&f).find<QTableView>("list1")->isEnabled());
}

// Makes the database refuse the update and checks that the form drops the typed plate, shows the
// stored one and can be used again.
TEST_F(VehiculosTest, FailedSaveOfAChangeShowsTheVehicleAsStored) {
    addCustomer(2, "ANA", "22222222B");
    addVehicle(2, "2222BBB", 2, 1);
    // The trigger acts on updates alone. RAISE(ABORT) undoes the statement and its text becomes
    // the engine's error, which must appear in the message.
    run(db(), "CREATE TRIGGER no_update BEFORE UPDATE ON vehiculo "
              "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    FrmVehiculos f(nullptr);
    f.show();
    drive(&f).search(0, "2222");
    f.clickRow(0);
    f.modificar();
    drive(&f).type("txtMatricula", "9999ZZZ");
    f.guardar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown.first().text.contains("registro bloqueado"));
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtMatricula")->text(), "2222BBB");
    EXPECT_TRUE(drive(&f).enabled("cmdModificar"));
}

// A stored value that its list no longer offers shows nothing and is saved back unchanged
// (a change of another field loses nothing); a value chosen from the list replaces it.
TEST_F(VehiculosTest, ValuesMissingFromTheirListsAreKept) {
    addCustomer(2, "ANA", "22222222B");
    // CARRUAJE and colour 9 are the values without an entry in their lists; DIESEL is there for
    // comparison.
    addVehicle(2, "2222BBB", 2, 1,
               {{"tipo", "CARRUAJE"}, {"combustible", "DIESEL"}, {"cod_color", 9}});
    FrmVehiculos f(nullptr);
    f.show();
    drive(&f).search(0, "2222");
    f.clickRow(0);
    // An index of -1 is Qt's way of saying that nothing is selected. A save that took its value
    // from the list alone would therefore write a blank over CARRUAJE.
    EXPECT_EQ(drive(&f).find<QComboBox>("cboTipo")->currentIndex(), -1);
    EXPECT_EQ(drive(&f).find<QComboBox>("cboColor")->currentIndex(), -1);
    f.modificar();
    // Touches an unrelated field so that a real update is written while the lists still show
    // nothing.
    drive(&f).type("txtSerial", "S1");
    f.guardar();
    Row r = stored(2);
    EXPECT_EQ(r.value("serial").toString(), "S1");
    EXPECT_EQ(r.value("tipo").toString(), "CARRUAJE");
    EXPECT_EQ(r.value("combustible").toString(), "DIESEL");
    EXPECT_EQ(r.value("cod_color").toInt(), 9);
    f.modificar();
    choose(&f, "cboTipo", "FURGONETA");
    f.guardar();
    EXPECT_EQ(stored(2).value("tipo").toString(), "FURGONETA");
    // A new vehicle starts with every list empty but the state.
    f.nuevo();
    EXPECT_EQ(drive(&f).find<QComboBox>("cboTipo")->currentIndex(), -1);
    EXPECT_EQ(drive(&f).find<QComboBox>("cboEstado")->currentText(), "PRIVADO");
}

// Checks the joined row the views give for a vehicle: owner, model and vehicle fields side by
// side, with the owner's code as cod_cliente_a and the photo as imagen_a.
TEST_F(VehiculosTest, VehicleViewForTheSalesScreens) {
    addCustomer(2, "ANA", "22222222B", "PEREZ");
    addModel(2, "SEAT", "IBIZA", "1.4", "2008");
    addVehicle(2, "2222BBB", 2, 2, {{"kilometraje", 123456}, {"imagen", "/f/a.jpg"}});
    addVehicle(3, "2222BBB", 2, 2);
    const Row v = VehicleViews::vehiculop(db(), 2);
    EXPECT_EQ(v.value("cod_cliente_a").toInt(), 2);
    EXPECT_EQ(v.value("apellido1").toString(), "PEREZ");
    EXPECT_EQ(v.value("marca").toString(), "SEAT");
    EXPECT_EQ(v.value("kilometraje").toInt(), 123456);
    EXPECT_EQ(v.value("imagen_a").toString(), "/f/a.jpg");
    EXPECT_EQ(VehicleViews::vehiculop(db(), 1).value("cod_cliente_a").toInt(), 1);
    // Plates are not unique, so the search by plate gives a set of rows. It compares the whole
    // plate: 2222BB, one letter short, finds none.
    EXPECT_EQ(VehicleViews::vehiculopByPlate(db(), "2222BBB").size(), 2);
    EXPECT_TRUE(VehicleViews::vehiculopByPlate(db(), "2222BB").isEmpty());
    EXPECT_TRUE(VehicleViews::vehiculop(db(), 0).isEmpty());
    // A code of 0 with a blank plate means nothing was asked for, and must give no rows instead of
    // all of them.
    EXPECT_TRUE(VehicleViews::vvehiculop.rows(db(), {{"VPCOD", 0}, {"VPMAT", " "}}).isEmpty());
    // Marking the vehicle as deleted takes it out of the view, although its row stays in the
    // table.
    markDeleted(db(), "vehiculo", "cod_vehiculo", 2);
    EXPECT_TRUE(VehicleViews::vehiculop(db(), 2).isEmpty());
}

// Fixture for the prints of vehicle 2. It sets the printer, company name and logo, then diverts
// each report to a sink, so that tests can read the contents without printing.
class HistorialTest : public VehiculosTest {
protected:
    void SetUp() override {
        VehiculosTest::SetUp();
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        run(libres(), "UPDATE impresoras SET listados = 'PDF'");
        run(libres(), "UPDATE empresa SET nomtien = 'TALLER', logo = :l",
            {{"l", VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png"}});
        addCustomer(2, "ANA", "22222222B", "PEREZ");
        addModel(2, "SEAT", "IBIZA", "1.4", "2008");
        insertRow(db(), "colores", {{"cod_co", 2}, {"nombre", "ROJO"}});
        addVehicle(2, "2222BBB", 2, 2, {{"cod_color", 2}, {"kilometraje", 90000}});
        // Runs in the middle of a print, which is the only time the scratch rows in impresion can
        // be counted before they are removed. It also keeps the layout name, the printer, the body
        // and the formatted lines.
        PrintService::setSink([this](const Report& r, const QString& printer) {
            printed << r.layout().name();
            printers << printer;
            bodies << r.bodyHtml();
            liveRows = scalar(db(), "SELECT count(*) FROM impresion WHERE deleted = 0").toInt();
            lines = r.values().value("lineas").value<Report::RowSet>();
        });
    }
    // Gives vehicle 2 two parts and one labour line, each with its own date and kilometres, plus a
    // line of vehicle 1 that must be left out. A test calls it only when it wants a history that
    // is not empty.
    void addLines() {
        insertRow(db(), "albaran", {{"cod_alb", 7}, {"albaran", 31}, {"codveh", 2}, {"codcli", 2}});
        // 1200 × 2 is 2400, and taking off a tenth (descuento 1000) leaves the 2160 stored in
        // pretotal.
        insertRow(db(), "repuestosa",
                  {{"venta", "FILTRO DE ACEITE"},
                   {"precio", 1200},
                   {"cantidad", 2},
                   {"pretotal", 2160},
                   {"descuento", 1000},
                   {"codalb", 7},
                   {"codveh", 2},
                   {"fecha", "2024-05-02"},
                   {"km", 85000}});
        insertRow(db(), "manoobraa",
                  {{"descripcio", "CAMBIO DE ACEITE"},
                   {"precio", 3000},
                   {"horas", 2},
                   {"minutos", 15},
                   {"total", 6750}, // printed as stored
                   {"codalb", 7},
                   {"codveh", 2},
                   {"fecha", "2024-05-03"},
                   {"km", 85010}});
        // Its document, 8, has no row in albaran, yet the line still belongs in the history.
        insertRow(db(), "repuestosa",
                  {{"venta", "ESCOBILLAS"},
                   {"precio", 900},
                   {"cantidad", 1},
                   {"pretotal", 900},
                   {"codalb", 8},
                   {"codveh", 2},
                   {"fecha", "2024-09-10"},
                   {"km", 88000}});
        // Another vehicle's line is not in the history.
        insertRow(db(), "repuestosa", {{"venta", "OTRO"}, {"codalb", 9}, {"codveh", 1}});
    }
    QStringList printed, printers, bodies;
    // Starts at -1 so that a sink that did not run can be told from a print with no scratch rows,
    // which gives 0.
    int liveRows = -1;
    Report::RowSet lines;
};

// Checks the history at three points: the rows as collected, the lines as formatted for the report
// and the scratch rows after the print.
TEST_F(HistorialTest, PartsThenLabourWithTheirOwnDatesAndKilometres) {
    addLines();
    const Rows rows = FrmImpVeh::historyRows(db(), 2);
    ASSERT_EQ(rows.size(), 3);
    // Parts come before labour whatever their dates: the ESCOBILLAS of September stand ahead of
    // the labour done in May.
    EXPECT_EQ(rows[0].value("descripcio").toString(), "FILTRO DE ACEITE");
    EXPECT_EQ(rows[0].value("total").toLongLong(), 2160);
    // The stored line has a discount, but the history row carries 0 because its total of 2160
    // already has it taken off.
    EXPECT_EQ(rows[0].value("descu").toInt(), 0);
    EXPECT_EQ(rows[1].value("descripcio").toString(), "ESCOBILLAS");
    EXPECT_EQ(rows[2].value("canthor").toInt(), 2);
    EXPECT_EQ(rows[2].value("mi").toInt(), 15);
    EXPECT_EQ(rows[2].value("total").toLongLong(), 6750); // (2 + 15/60) × 30
    EXPECT_EQ(rows[2].value("km").toInt(), 85010);
    EXPECT_EQ(rows[2].value("fecha").toString(), "2024-05-03");
    // coduso carries the code of the document the line came from, here 7, which the report turns
    // into its printed number, Albarán 31.
    EXPECT_EQ(rows[2].value("coduso").toInt(), 7);

    FrmImpVeh d(nullptr, 2);
    d.historial();
    EXPECT_EQ(msgs->texts(), QStringList()) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(printed, QStringList{"lhistorial"});
    EXPECT_EQ(printers, QStringList{"PDF"});
    EXPECT_EQ(liveRows, 3); // written for the print...
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM impresion WHERE deleted = 0").toInt(),
              0); // ...and gone
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].value("total").toString(), "67,50 €");
    EXPECT_EQ(lines[2].value("cantidad").toString(), "2 h 15 min");
    EXPECT_EQ(lines[0].value("documento").toString(), "Albarán 31");
    EXPECT_EQ(lines[0].value("km").toString(), "85.000");
    const QString& body = bodies.first();
    EXPECT_TRUE(body.contains("02/05/2024"));
    EXPECT_TRUE(body.contains("10/09/2024"));
    EXPECT_TRUE(body.contains("88.000"));
    EXPECT_FALSE(body.contains("90.000")); // not the vehicle's present odometer
    EXPECT_TRUE(body.contains("98,10 €")); // 21,60 + 9,00 + 67,50
    EXPECT_FALSE(d.isVisible());

    // A second print numbers above the first print's rows.
    const qint64 before = scalar(db(), "SELECT max(co_imp) FROM impresion").toLongLong();
    FrmImpVeh::printHistory(nullptr, 2);
    // The lowest number above the former maximum must be the very next one, so the second print
    // neither reuses a number nor leaves a gap.
    EXPECT_EQ(scalar(db(), "SELECT min(co_imp) FROM impresion WHERE co_imp > :b", {{"b", before}})
                  .toLongLong(),
              before + 1);
}

TEST_F(HistorialTest, EmptyHistoryMissingPrinterOrLogoAndAnotherPrintsRows) {
    // No documents: nothing written, an empty history.
    FrmImpVeh::printHistory(nullptr, 2);
    EXPECT_EQ(printed, QStringList{"lhistorial"});
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM impresion").toInt(), 0);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(bodies.first().contains("no tiene trabajos"));

    // Rows of another print of the same vehicle that is running are left alone.
    insertRow(db(), "impresion",
              {{"descripcio", "ALBARAN EN CURSO"}, {"coduso", 7}, {"codveh", 2}});
    addLines();
    run(libres(), "UPDATE impresoras SET listados = ''");
    printed.clear();
    FrmImpVeh::printHistory(nullptr, 2);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(msgs->texts(), QStringList{"No ha configurado la Impresora para Listados"});
    // The live row is the one belonging to the other print. The three marked as deleted are this
    // print's own, written before the missing printer stopped it and removed all the same.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM impresion WHERE deleted = 0").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM impresion WHERE deleted = 1").toInt(), 3);

    run(libres(), "UPDATE impresoras SET listados = 'PDF'");
    run(libres(), "UPDATE empresa SET logo = ''");
    msgs->shown.clear();
    FrmImpVeh::printHistory(nullptr, 2);
    EXPECT_EQ(msgs->texts(), QStringList{"No ha configurado el Logo de la Empresa"});
    // The refusal over the logo cleans up in the same way: only the other print's row is still
    // live.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM impresion WHERE deleted = 0").toInt(), 1);
}

// The card takes its data directly from the vehicle and its linked rows, so the sink must see no
// live scratch rows even though the vehicle has work lines.
TEST_F(HistorialTest, CardPrintsTheVehicleWithoutScratchRows) {
    addLines();
    insertRow(db(), "seguros", {{"cod_comp", 1}, {"nombre", "MUTUA"}, {"cif", "B11111111"}});
    run(db(), "UPDATE vehiculo SET cod_seguro = 1, estado = 'OCASION', precio = 1234550, "
              "f_caducidad = '2026-03-31', abs = 1 WHERE cod_vehiculo = 2");
    FrmImpVeh d(nullptr, 2);
    d.vehiculo();
    EXPECT_EQ(printed, QStringList{"lvehiculo"});
    EXPECT_EQ(liveRows, 0);
    const QString& body = bodies.first();
    // 1234550 hundredths are printed as 12.345,50 €. Here 90.000 is expected, since the card shows
    // the vehicle's present odometer, unlike the history.
    for (const char* text : {"2222BBB", "SEAT", "IBIZA", "ROJO", "ANA PEREZ", "MUTUA", "31/03/2026",
                             "12.345,50 €", "90.000"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(text))) << text;
    const QVariantMap values = FrmImpVeh::cardValues(db(), 2);
    EXPECT_TRUE(values.value("APEL").toBool());
}

TEST_F(HistorialTest, VistaPreliminarFromTheScreenAndBack) {
    addLines();
    FrmVehiculos f(nullptr, {}, 2);
    f.show();
    // Queued first because vistaPreliminar does not return until the dialog closes; the timer
    // finds the dialog from inside its event loop and starts the history print.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmImpVeh*>(w); d && d->isVisible()) return d->historial();
        ADD_FAILURE() << "no print dialog";
    });
    f.vistaPreliminar();
    EXPECT_EQ(printed, QStringList{"lhistorial"});
    EXPECT_EQ(lines.size(), 3);
    // The vehicle's code is left in the shared values under LCOD, and the form must come back from
    // the dialog on the same record.
    EXPECT_EQ(G().num("LCOD"), 2);
    EXPECT_TRUE(G().flag("APEL"));
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtMatricula")->text(), "2222BBB");
    EXPECT_TRUE(drive(&f).enabled("cmdVista"));
}

// Pictures of the vehicle screen's pages and of its two prints for a person to look at. Runs
// only when VELMOR_SHOTS names a folder.
TEST_F(HistorialTest, Pictures) {
    const QString out = qEnvironmentVariable("VELMOR_SHOTS");
    // Skips instead of failing, so an ordinary run passes without writing pictures.
    if (out.isEmpty()) GTEST_SKIP() << "set VELMOR_SHOTS to a folder to take pictures";
    QDir().mkpath(out);
    addLines();
    insertRow(db(), "seguros",
              {{"cod_comp", 1},
               {"nombre", "MUTUA DEL NORTE"},
               {"cif", "B11111111"},
               {"gerente", "LUIS GOMEZ"},
               {"telefono1", "915550101"},
               {"email", "siniestros@mutua.es"},
               {"web", "www.mutua.es"}});
    run(db(),
        "UPDATE vehiculo SET cod_seguro = 1, estado = 'OCASION', precio = 1234550, serial = "
        "'VSSZZZ6JZ9R123456', tipo = 'TURISMO', puertas = '5', combustible = 'DIESEL', "
        "combustion = 'COMMON RAIL', tp_direccion = 'ASISTIDA', transmision = 'MANUAL', "
        "f_caducidad = '2026-03-31', potencia = 105, abs = 1, aa = 1, airbag = 1, radio = 1, "
        "observacion = 'Revisar la correa de distribución en la próxima visita.', "
        "imagen = :img, fecha_alta = '2024-01-15' WHERE cod_vehiculo = 2",
        {{"img", VELMOR_SOURCE_DIR "/fotos e iconos/muestras/vehiculo.png"}});
    // Replaces the capturing sink of the fixture for this test, so both prints end up as PDF files
    // named after their layouts.
    PrintService::setSink([&](const Report& r, const QString&) {
        r.writePdf(QDir(out).filePath(r.layout().name() + ".pdf"));
    });
    FrmImpVeh::printCard(nullptr, 2);
    FrmImpVeh::printHistory(nullptr, 2);

    FrmVehiculos f(nullptr);
    f.resize(1000, 740);
    f.show();
    drive(&f).search(0, "2222");
    f.clickRow(0);
    auto* tabs = drive(&f).find<QTabWidget>("tabs");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // Lets pending layout and paint work finish before the grab; otherwise the picture could
        // show the page half drawn.
        test::settle();
        f.grab().save(QDir(out).filePath(QStringLiteral("frmvehiculos_%1.png").arg(i + 1)));
    }
    f.modificar();
    // One more picture with the form in its changing state, where the fields are open for editing.
    // The change is then cancelled, so nothing is saved.
    tabs->setCurrentIndex(3);
    test::settle();
    f.grab().save(QDir(out).filePath("frmvehiculos_editando.png"));
    f.cancelar();
    FrmImpVeh d(nullptr, 2);
    d.show();
    test::settle();
    d.grab().save(QDir(out).filePath("frmimpveh.png"));
}
