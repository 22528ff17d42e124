/*
 * Exercises the assessor and insurer record screens end to end: rows are seeded in a scratch
 * database, a form is opened, searched, clicked and edited, and the outcome is read from its
 * boxes, state, result code and the stored rows. Message answers and handlers for nested screens
 * must be set up before the call that needs them, because that call does not return until the
 * question or screen is done with. Shown messages pile up within a test, so some tests clear the
 * list before counting. The link between an insurer and its assessor is followed both on the page
 * and in the table, since the two differ until a save.
 */
#include "records/frmperito.h"
#include "records/frmseguro.h"
#include "records/frmvehiculos.h"
#include "records/insurerviews.h"
#include "support/fixture.h"
#include "ui/photoframe.h"
#include "ui/printservice.h"
#include "ui/recordlink.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;
using State = MasterForm::State;
using Mode = MasterForm::Mode;

namespace {

// Index of the page in front. The tests rely on the page order: 0 holds the required boxes, 1 is
// brought forward for the assessor's DNI, and 2 for the photo.
int page(QWidget* f) { return f->findChild<QTabWidget*>("tabPaginas")->currentIndex(); }
// Keeps the order of the rows on screen, so comparing with a list checks the sorting as well as
// the filter.
QStringList names(const MasterForm& f) {
    QStringList out;
    for (const Row& r : f.rowsShown())
        out << r.value("nombre").toString();
    return out;
}

} // namespace

// Fixture that adds row builders for both tables and switches for the print settings. The builders
// write straight to the database, so a test can choose codes and links without going through a
// form.
class InsurersTest : public DataFolderTest {
protected:
    // The base set-up runs first. The report folder is then pointed at the source tree, where the
    // card layouts are looked up.
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
    }
    // The sink set by the card test captures a local list by reference, so it must be dropped here
    // before a later test could print into a list that is gone.
    void TearDown() override {
        PrintService::setSink({});
        DataFolderTest::TearDown();
    }
    // The caller picks the code, and nothing here stops two assessors from sharing a DNI; the
    // look-up test depends on that. The telephone has a default because most tests do not care
    // about it.
    qint64 addPerito(qint64 code, const QString& nombre, const QString& dni,
                     const QString& tel = "600111222") {
        return insertRow(db(), "perito",
                         {{"cod_perito", code},
                          {"nombre", nombre},
                          {"dni", dni},
                          {"telefono", tel},
                          {"email", "perito@peritos.es"}});
    }
    // A perito of 0 means that no assessor is linked. The fixed e-mail and web address are the
    // ones the link-box test expects to see opened.
    qint64 addSeguro(qint64 code, const QString& nombre, const QString& cif, qint64 perito = 0) {
        return insertRow(db(), "seguros",
                         {{"cod_comp", code},
                          {"nombre", nombre},
                          {"cif", cif},
                          {"telefono1", "910000000"},
                          {"cod_per", perito},
                          {"email", "info@mutua.es"},
                          {"web", "www.mutua.es"}});
    }
    // Reads the link from the table, not from the form, so a test can tell a link that is merely
    // on screen from one that has been saved.
    qint64 storedLink(qint64 seguro) {
        return scalar(db(), "SELECT cod_per FROM seguros WHERE cod_comp = :c", {{"c", seguro}})
            .toLongLong();
    }
    // Both updates have no WHERE and so reach every row. A test can call this between two prints
    // on the same open form, as the settings are looked up again at each print.
    void printing(bool printer, bool logo) {
        run(libres(), "UPDATE impresoras SET listados = :p", {{"p", printer ? "PDF" : " "}});
        run(libres(), "UPDATE empresa SET logo = :l",
            {{"l", logo ? QString(VELMOR_SOURCE_DIR "/fotos e iconos/muestras/LOGOTIPO.png")
                        : QString("")}});
    }
};

// The two screens' own texts: keys, the key chooser's tooltip and the required fields in
// their order, each bringing "Datos Generales" forward with the focus on its box.
TEST_F(InsurersTest, KeysTooltipsAndRequiredFieldsInOrder) {
    // Holds a factory and not a form, so each screen is built inside the loop and destroyed before
    // the next one is made.
    struct Case {
        std::function<MasterForm*()> make;
        QString tooltip;
        QStringList keys;
        QList<QPair<QString, QString>> required; // box, message
    };
    // The texts are compared letter by letter, so any change of wording in a screen has to be made
    // here too. The required boxes must be listed in the order in which the save checks them.
    const Case cases[] = {
        {[] { return new FrmPerito(nullptr); },
         "Elige una opción",
         {"NOMBRE", "DNI", "TELEFONO"},
         {{"txtNombre", "Introduzca el nombre del perito"},
          {"txtDni", "Introduzca el D.N.I del perito"},
          {"txtTelefono", "Introduzca el teléfono del perito"}}},
        {[] { return new FrmSeguro(nullptr); },
         "Eliga una opción",
         {"NOMBRE", "CIF", "1ºTELEFONO"},
         {{"txtNombre", "Introduzca el nombre de la compañía de seguros"},
          {"txtCif", "Introduzca el D.N.I de la compañía de seguros"},
          {"txtTelefono1", "Introduzca el teléfono de la compañía de seguros"}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<MasterForm> f(c.make());
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        auto* keys = f->findChild<QComboBox*>("cboBuscar");
        EXPECT_EQ(keys->toolTip(), c.tooltip);
        QStringList items;
        for (int i = 0; i < keys->count(); ++i)
            items << keys->itemText(i);
        EXPECT_EQ(items, c.keys);

        f->nuevo();
        // Drops whatever was shown earlier, so that the count below equals the number of refused
        // saves.
        msgs->shown.clear();
        // Each round fills one more box. With all empty the save asks for the name; with the name
        // typed, round 1 asks for the DNI or CIF; round 2 asks for the telephone. One message per
        // save shows that checking stops at the first empty box.
        for (int i = 0; i < c.required.size(); ++i) {
            // Moves away from page 0 on purpose; otherwise the page check below would pass even if
            // the save did not bring the page forward.
            f->findChild<QTabWidget*>("tabPaginas")->setCurrentIndex(2);
            f->guardar();
            ASSERT_EQ(msgs->shown.size(), i + 1);
            EXPECT_EQ(msgs->shown.last().text, c.required[i].second);
            EXPECT_EQ(msgs->shown.last().timeoutMs, 3000);
            EXPECT_EQ(page(f.get()), 0);
            EXPECT_EQ(f->focusWidget(), drive(f.get()).find<QLineEdit>(c.required[i].first));
            EXPECT_EQ(f->state(), State::NewRecord);
            drive(f.get()).type(c.required[i].first, "123");
        }
        // With all three boxes filled the save goes through without a further message. Each table
        // starts empty, so both screens hand out code 1.
        f->guardar();
        EXPECT_EQ(f->state(), State::RecordShown);
        EXPECT_EQ(f->currentCode(), 1);
        EXPECT_EQ(msgs->shown.size(), c.required.size());
    }
}

TEST_F(InsurersTest, PeritoSearchCreateOnMissAndNumbering) {
    addPerito(1, "ANA", "33612345A");
    addPerito(2, "LUIS", "33699999B");
    addPerito(3, "EVA", "12345678C");
    {
        FrmPerito f(nullptr);
        f.show();
        // The first argument is the position in the key chooser, so 1 searches by DNI. "336" fits
        // 33612345A and 33699999B but not 12345678C.
        drive(&f).search(1, "336");
        EXPECT_EQ(names(f), QStringList({"ANA", "LUIS"}));
        // The pages show the first found, but nothing can be changed before a click.
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "ANA");
        EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
        test::typeSearch(&f, "");
        EXPECT_EQ(names(f).size(), 3);
        // The highest code, deleted and not purged, is not handed out again.
        f.clickRow(2);
        // Rows do not follow the codes: LUIS, code 2, comes last both by name and by DNI. After
        // his deletion code 3 is still the highest, which is why the next assessor created gets 4.
        ASSERT_EQ(f.currentCode(), 2);
        // The deletion asks for confirmation, so the "yes" has to be waiting before the call.
        msgs->answers = {true};
        f.eliminar();
        EXPECT_EQ(f.state(), State::Idle);
    }
    // Create-on-miss: the typed DNI is in "D.N.I"; the save returns the code even when the
    // DNI was changed before saving.
    {
        // The third option is the text that was searched for without success; the screen opens on
        // a new record with it already in its box.
        FrmPerito f(nullptr, {Mode::CreateOnMiss, false, "55555555Z"});
        f.show();
        EXPECT_EQ(f.state(), State::NewRecord);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtDni")->text(), "55555555Z");
        drive(&f).type("txtNombre", "PEDRO");
        drive(&f).type("txtDni", "55555555Y");
        drive(&f).type("txtTelefono", "12345678901");
        f.guardar();
        // In this mode a save also closes the screen, and the result is the new code: highest code
        // 3 plus one.
        EXPECT_EQ(f.result(), 4);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(InsurerViews::assessor(db(), 4).value("dni").toString(), "55555555Y");
    }
    {
        FrmPerito f(nullptr, {Mode::CreateOnMiss, false, "1"});
        f.show();
        // Cancelling gives up the new record but leaves the screen open; it takes "Volver" to
        // close it, and then the result is 0, meaning no assessor.
        f.cancelar();
        EXPECT_TRUE(f.isVisible());
        f.volver();
        EXPECT_EQ(f.result(), 0);
    }
    // The telephone takes eleven digits, the mobile nine.
    FrmPerito f(nullptr);
    f.nuevo();
    // Typing past the limit drops the extra digits: thirteen typed leave the first eleven, and ten
    // typed in the mobile leave nine.
    drive(&f).type("txtTelefono", "1234567890123");
    drive(&f).type("txtMovil", "1234567890");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtTelefono")->text(), "12345678901");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtMovil")->text(), "123456789");
}

TEST_F(InsurersTest, PeritoPhotoFollowsTheChooser) {
    const QString photo = VELMOR_SOURCE_DIR "/fotos e iconos/muestras/persona.png";
    insertRow(
        db(), "perito",
        {{"cod_perito", 1}, {"nombre", "ANA"}, {"dni", "1"}, {"telefono", "1"}, {"imagen", photo}});
    FrmPerito f(nullptr);
    f.show();
    drive(&f).search(0, "ANA");
    f.clickRow(0);
    auto* examinar = f.findChild<QToolButton*>("cmdExaminar");
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false just
    // because its page is not in front, and so would prove nothing here.
    EXPECT_TRUE(examinar->isHidden());
    f.findChild<QTabWidget*>("tabPaginas")->setCurrentIndex(2);
    EXPECT_TRUE(f.findChild<PhotoFrame*>("imgFoto")->hasPicture());
    // Leaving the chooser without a file removes the photo; "Cancelar" keeps the stored one.
    f.modificar();
    EXPECT_FALSE(examinar->isHidden());
    // No file has been prepared for the chooser, so it comes back empty-handed, which clears both
    // the path box and the picture.
    f.examinar();
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtImagen")->text(), "");
    EXPECT_FALSE(f.findChild<PhotoFrame*>("imgFoto")->hasPicture());
    f.cancelar();
    EXPECT_EQ(InsurerViews::assessor(db(), 1).value("imagen").toString(), photo);
    // Same steps as before, this time ending in a save, so the removal reaches the table instead
    // of being undone.
    drive(&f).search(0, "ANA");
    f.clickRow(0);
    f.modificar();
    f.examinar();
    f.guardar();
    EXPECT_EQ(InsurerViews::assessor(db(), 1).value("imagen").toString(), "");
    // A path whose file is missing leaves the frame empty and the path as stored.
    run(db(), "UPDATE perito SET imagen = '/no/esta.png'");
    // The path was changed directly in the table, so the record is searched and clicked again to
    // make the form read the new value.
    drive(&f).search(0, "ANA");
    f.clickRow(0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtImagen")->text(), "/no/esta.png");
    EXPECT_FALSE(f.findChild<PhotoFrame*>("imgFoto")->hasPicture());
}

// The DNI look-up of the page "Perito": a known DNI links its assessor (the first of those
// that share it); "No" puts back the DNI of the assessor shown; a blank box changes nothing.
TEST_F(InsurersTest, AssessorLookupByDni) {
    // Codes 2 and 3 share the DNI 222, so the look-up has to choose between them, and the test
    // expects 2.
    addPerito(1, "ANA", "111");
    addPerito(2, "LUIS", "222");
    addPerito(3, "LUISA", "222");
    addSeguro(1, "MUTUA", "A1", 1);
    FrmSeguro f(nullptr);
    f.show();
    drive(&f).search(0, "MUTUA");
    f.clickRow(0);
    EXPECT_EQ(f.assessor(), 1);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDniPerito")->text(), "111");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), "ANA");
    // Outside editing the box is only shown, and the picker is off.
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtDniPerito")->isReadOnly());
    EXPECT_FALSE(f.findChild<QToolButton*>("cmdPeritos")->isEnabled());
    f.modificar();
    EXPECT_FALSE(drive(&f).find<QLineEdit>("txtDniPerito")->isReadOnly());
    EXPECT_TRUE(f.findChild<QToolButton*>("cmdPeritos")->isEnabled());

    // Setting the text by code does not count as leaving the box, so the look-up is called by
    // hand.
    drive(&f).find<QLineEdit>("txtDniPerito")->setText("222");
    f.assessorLink()->lookup();
    EXPECT_EQ(f.assessor(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), "LUIS");
    // Passing through the box again keeps the same assessor.
    f.assessorLink()->lookup();
    EXPECT_EQ(f.assessor(), 2);

    drive(&f).find<QLineEdit>("txtDniPerito")->setText("999");
    // The prepared answer is "No". Assessor 2 is linked by now, so the box goes back to 222 and
    // not to the 111 that is still stored.
    msgs->answers = {false};
    f.assessorLink()->lookup();
    EXPECT_EQ(msgs->texts(),
              QStringList{"¿Desea dar de alta el Perito de la Compañía de Seguros?"});
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDniPerito")->text(), "222");
    EXPECT_EQ(f.assessor(), 2);

    drive(&f).find<QLineEdit>("txtDniPerito")->setText("   ");
    f.assessorLink()->lookup();
    EXPECT_EQ(f.assessor(), 2);
    // Still the one question from 999: a box of spaces neither asks nor unlinks.
    EXPECT_EQ(msgs->shown.size(), 1);

    // A look-up the store cannot answer shows its text and offers no creation.
    run(db(), "ALTER TABLE perito RENAME TO perito_fuera");
    drive(&f).find<QLineEdit>("txtDniPerito")->setText("999");
    msgs->shown.clear();
    // A "yes" is ready so that a wrongly offered creation would go ahead and be noticed, not
    // quietly declined.
    msgs->answers = {true};
    f.assessorLink()->lookup();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_FALSE(msgs->shown.first().text.startsWith("¿Desea"));
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDniPerito")->text(), "222");
    EXPECT_EQ(f.assessor(), 2);
    // The table must be back before the save, because the assessor's name is checked again after
    // it.
    run(db(), "ALTER TABLE perito_fuera RENAME TO perito");

    f.guardar();
    EXPECT_EQ(storedLink(1), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), "LUIS");
}

// An assessor created from "Perito" is stored at once by its own screen; the insurer's link
// to it only by the insurer's "Guardar": "Cancelar" keeps the assessor and drops the link.
TEST_F(InsurersTest, AssessorCreatedFromThePageIsStoredAtOnceTheLinkOnlyBySave) {
    addSeguro(1, "MUTUA", "A1");
    FrmSeguro f(nullptr);
    f.show();
    // The order matters. The cancelled round leaves the stored link at 0, so the "not yet" check
    // holds in the second round too; after a save the insurer would already start with a link.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Guardar" : "Cancelar");
        drive(&f).search(0, "MUTUA");
        f.clickRow(0);
        f.modificar();
        // Each round needs its own DNI: the assessor created in the first round stays stored, and
        // the same DNI would then be found without any question.
        const QString dni = save ? "70000002B" : "70000001A";
        drive(&f).find<QLineEdit>("txtDniPerito")->setText(dni);
        msgs->answers = {true};
        bool opened = false;
        // Registered before the look-up, which blocks while the assessor screen is open. The
        // captured locals stay alive until then, as the look-up returns within the same round.
        whenUp<FrmPerito>([&](FrmPerito* p) {
            opened = true;
            EXPECT_EQ(p->mode(), Mode::CreateOnMiss);
            EXPECT_EQ(drive(p).find<QLineEdit>("txtDni")->text(), dni);
            drive(p).type("txtNombre", save ? "JUAN" : "PEPE");
            drive(p).type("txtTelefono", "600000000");
            p->guardar();
        });
        f.assessorLink()->lookup();
        // The checks inside the handler run only if the screen really came up; without this flag
        // they could be skipped unnoticed.
        ASSERT_TRUE(opened);
        const qint64 created = InsurerViews::assessorByDni(db(), dni);
        ASSERT_NE(created, 0);
        EXPECT_EQ(f.assessor(), created);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtDniPerito")->text(), dni);
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), save ? "JUAN" : "PEPE");
        EXPECT_EQ(storedLink(1), 0); // not yet
        if (save)
            f.guardar();
        else
            f.cancelar();
        // The insurer's row changes only in the saving round, while the assessor is found by its
        // DNI in both.
        EXPECT_EQ(storedLink(1), save ? created : 0);
        EXPECT_EQ(InsurerViews::assessorByDni(db(), dni), created);
    }
}

TEST_F(InsurersTest, AssessorCreationGivenUpAndPickerAnswers) {
    addPerito(1, "ANA", "111");
    addPerito(2, "LUIS", "222");
    addSeguro(1, "MUTUA", "A1", 1);
    FrmSeguro f(nullptr);
    f.show();
    drive(&f).search(0, "MUTUA");
    f.clickRow(0);
    f.modificar();
    // "Yes", then the assessor screen left with "Volver": no assessor at all.
    drive(&f).find<QLineEdit>("txtDniPerito")->setText("999");
    msgs->answers = {true};
    // Cancelling comes first because the screen opens on a new record; "Volver" then closes it
    // with result 0.
    whenUp<FrmPerito>([](FrmPerito* p) {
        p->cancelar();
        p->volver();
    });
    f.assessorLink()->lookup();
    // Unlike answering "No", which puts the previous assessor back, giving up the creation drops
    // the link to assessor 1 and empties both boxes.
    EXPECT_EQ(f.assessor(), 0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDniPerito")->text(), "");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), "");

    // The picker: a pick links it; a picker left with 0 keeps the link, its DNI and its page.
    whenUp<FrmPerito>([](FrmPerito* p) {
        // "LU" leaves only LUIS in the list, and clicking him is enough to close the picker with
        // his code, 2.
        EXPECT_EQ(p->mode(), Mode::Picker);
        drive(&*p).search(0, "LU");
        p->clickRow(0);
    });
    f.assessorLink()->pick();
    EXPECT_EQ(f.assessor(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDniPerito")->text(), "222");
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtDniPerito"));
    whenUp<FrmPerito>([](FrmPerito* p) { p->volver(); });
    f.assessorLink()->pick();
    EXPECT_EQ(f.assessor(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDniPerito")->text(), "222");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), "LUIS");
    f.guardar();
    EXPECT_EQ(storedLink(1), 2);

    // Deleting the assessor leaves the link; the page then shows no assessor.
    run(db(), "UPDATE perito SET deleted = 1 WHERE cod_perito = 2");
    drive(&f).search(0, "MUTUA");
    f.clickRow(0);
    EXPECT_EQ(f.assessor(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), "");
    EXPECT_EQ(storedLink(1), 2);
}

// The look-up runs when the box is really left, not when another window takes the focus.
TEST_F(InsurersTest, AssessorLookupOnLeavingTheBox) {
    addPerito(1, "ANA", "111");
    FrmSeguro f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    // Focus is only real in an active window, so the test stops here if the window cannot be
    // activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.nuevo();
    f.findChild<QTabWidget*>("tabPaginas")->setCurrentIndex(1);
    QLineEdit* dni = drive(&f).find<QLineEdit>("txtDniPerito");
    dni->setFocus();
    QTest::keyClicks(dni, "111");
    // The event is sent by hand to control its reason, while the box keeps its text. Losing focus
    // to another window must leave the assessor at 0; the Tab event after it runs the look-up and
    // links 1.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(dni, &away);
    EXPECT_EQ(f.assessor(), 0);
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dni, &tab);
    EXPECT_EQ(f.assessor(), 1);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPerito_nombre")->text(), "ANA");
}

TEST_F(InsurersTest, SeguroPickerCreateOnMissAndNumbering) {
    addSeguro(1, "ALFA SEGUROS", "A1");
    addSeguro(2, "SEGUROS ALFA", "A2");
    {
        FrmSeguro f(nullptr);
        f.show();
        // The search matches from the start of the name, so "SEGUROS ALFA" is left out although it
        // contains the text.
        drive(&f).search(0, "ALF");
        EXPECT_EQ(names(f), QStringList{"ALFA SEGUROS"});
        test::typeSearch(&f, "");
        EXPECT_EQ(names(f).size(), 2);
        f.clickRow(1);
        msgs->answers = {true};
        f.eliminar();
        EXPECT_EQ(
            msgs->texts(),
            QStringList{"¿Está seguro que desea eliminar la Compañía de Seguros seleccionada?"});
        // Nothing is selected after the deletion, so this second call gives a notice instead of a
        // question and needs no prepared answer.
        f.eliminar();
        EXPECT_EQ(msgs->texts().last(), "Seleccione la Compañía de Seguros que desee eleminar");
    }
    {
        FrmSeguro f(nullptr, {Mode::Picker, false, {}});
        f.show();
        EXPECT_EQ(f.state(), State::KeyChoice);
        EXPECT_TRUE(drive(&f).enabled("cmdNuevo"));
        // Key 1 is the CIF. Company 2 was deleted above, so the first row is company 1, and
        // clicking it sets the result.
        drive(&f).search(1, "A");
        f.clickRow(0);
        EXPECT_EQ(f.result(), 1);
    }
    {
        FrmSeguro f(nullptr, {Mode::CreateOnMiss, false, "B9"});
        f.show();
        EXPECT_EQ(drive(&f).find<QLineEdit>("txtCif")->text(), "B9");
        drive(&f).type("txtNombre", "NUEVA");
        drive(&f).type("txtCif", "B8");
        drive(&f).type("txtTelefono1", "1");
        f.guardar();
        EXPECT_EQ(f.result(), 3); // 2 is deleted, not purged
    }
    {
        FrmSeguro f(nullptr, {Mode::CreateOnMiss, false, "B9"});
        f.show();
        f.cancelar();
        // After "Cancelar" an existing company may be clicked.
        drive(&f).search(0, "NUE");
        // Relies on the company NUEVA saved in the previous block with code 3. A click on an
        // existing row gives a result in this mode just as in the picker.
        f.clickRow(0);
        EXPECT_EQ(f.result(), 3);
    }
}

// The vehicle screen's insurer panel opens this screen through the registry: a CIF that is
// not found opens it on a new company with that CIF; the picker gives back the clicked one.
TEST_F(InsurersTest, RegisteredForThePickerAndTheCreationOfAVehiclesInsurer) {
    whenUp<FrmSeguro>([](FrmSeguro* s) {
        EXPECT_EQ(s->mode(), Mode::CreateOnMiss);
        EXPECT_EQ(drive(s).find<QLineEdit>("txtCif")->text(), "Q2800000");
        drive(s).type("txtNombre", "MAPA");
        drive(s).type("txtTelefono1", "900100200");
        s->guardar();
    });
    // The call returns once the screen closes and hands back its result. The table was empty, so
    // the new company has code 1, and the picker call further down finds that same row.
    EXPECT_EQ(Screens::call("frmseguro", nullptr, {Screens::Mode::CreateOnMiss, "Q2800000"}), 1);
    whenUp<FrmSeguro>([](FrmSeguro* s) {
        EXPECT_EQ(s->mode(), Mode::Picker);
        drive(&*s).search(0, "MA");
        s->clickRow(0);
    });
    EXPECT_EQ(Screens::call("frmseguro", nullptr, {Screens::Mode::Picker}), 1);
    whenUp<FrmSeguro>([](FrmSeguro* s) { s->volver(); });
    EXPECT_EQ(Screens::call("frmseguro", nullptr, {Screens::Mode::Picker}), 0);
}

TEST_F(InsurersTest, LinkBoxesActOnlyOutsideEditing) {
    addSeguro(1, "MUTUA", "A1");
    FrmSeguro f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    drive(&f).search(0, "MUTUA");
    f.clickRow(0);
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtEmail"), Qt::LeftButton);
    // A click outside editing opens the address and does not leave the focus in the box.
    EXPECT_EQ(f.focusWidget(), f.findChild<QToolButton*>("cmdNuevo"));
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtWeb"), Qt::LeftButton);
    EXPECT_EQ(platform.calls, QStringList({"openDocument mailto:info@mutua.es",
                                           "openWebPage http://www.mutua.es"}));
    f.modificar();
    QTest::mouseClick(drive(&f).find<QLineEdit>("txtEmail"), Qt::LeftButton);
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtEmail"));
    // Still two calls: while editing, the click just puts the cursor in the box so that the
    // address can be changed.
    EXPECT_EQ(platform.calls.size(), 2);

    insertRow(db(), "perito",
              {{"cod_perito", 1},
               {"nombre", "ANA"},
               {"dni", "1"},
               {"telefono", "1"},
               {"email", "ana@peritos.es"}});
    FrmPerito p(nullptr);
    p.show();
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    drive(&p).search(0, "ANA");
    p.clickRow(0);
    QTest::mouseClick(drive(&p).find<QLineEdit>("txtEmail"), Qt::LeftButton);
    EXPECT_EQ(platform.calls.last(), "openDocument mailto:ana@peritos.es");
}

// The cards: the notices when the printer or the logo is missing, else the card of the
// record shown (the insurer's with its assessor), with no page-count run.
TEST_F(InsurersTest, CardsPrintTheRecordShown) {
    addPerito(1, "ANA", "111");
    addSeguro(1, "MUTUA", "A1", 1);
    QList<QPair<QString, QString>> printed; // layout, body
    // Takes the place of the printer and keeps the layout name and body of each report for the
    // checks below.
    PrintService::setSink([&](const Report& r, const QString& printer) {
        EXPECT_EQ(printer, "PDF");
        printed.append({r.layout().name(), r.bodyHtml()});
    });
    FrmSeguro s(nullptr);
    s.show();
    // The preview stays off with no record and also with a list of matches; it takes a click on a
    // row to enable it.
    EXPECT_FALSE(drive(&s).enabled("cmdVista"));
    drive(&s).search(0, "MU");
    EXPECT_FALSE(drive(&s).enabled("cmdVista"));
    s.clickRow(0);
    EXPECT_TRUE(drive(&s).enabled("cmdVista"));
    // With both settings missing only the printer is reported, because it is checked first and the
    // preview stops there. The logo's notice appears once the printer is set.
    printing(false, false);
    s.vistaPreliminar();
    printing(true, false);
    s.vistaPreliminar();
    EXPECT_EQ(msgs->texts(), QStringList({"No ha configurado la Impresora para Listados",
                                          "No ha configurado el Logo de la Empresa"}));
    EXPECT_EQ(msgs->shown.first().timeoutMs, 4000);
    EXPECT_TRUE(printed.isEmpty());
    printing(true, true);
    s.vistaPreliminar();
    ASSERT_EQ(printed.size(), 1) << msgs->texts().join("|").toStdString();
    EXPECT_EQ(printed[0].first, "lseguro");
    EXPECT_TRUE(printed[0].second.contains("MUTUA"));
    // ANA is not in the insurer's own row; her name reaches the card through the link to assessor
    // 1.
    EXPECT_TRUE(printed[0].second.contains("ANA"));

    FrmPerito p(nullptr, {Mode::Consult, false, {}});
    p.show();
    drive(&p).search(0, "AN");
    p.clickRow(0);
    p.vistaPreliminar();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].first, "lperito");
    EXPECT_TRUE(printed[1].second.contains("111"));
}

// Consult mode: starts as after "Buscar"; no record can be created, changed or deleted;
// the card still prints.
TEST_F(InsurersTest, ConsultModeNeverEnablesChanges) {
    addPerito(1, "ANA", "111");
    addSeguro(1, "MUTUA", "A1", 1);
    // The options are spelled out as MasterForm::Options because make_unique cannot forward a bare
    // braced list.
    std::unique_ptr<MasterForm> forms[] = {
        std::make_unique<FrmSeguro>(nullptr, MasterForm::Options{Mode::Consult, false, {}}),
        std::make_unique<FrmPerito>(nullptr, MasterForm::Options{Mode::Consult, false, {}})};
    for (auto& f : forms) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        EXPECT_EQ(f->state(), State::KeyChoice);
        // Called at three stages: on opening, with the list filled, and with a record clicked,
        // which is where editing would normally be enabled.
        auto never = [&] {
            EXPECT_FALSE(drive(f.get()).enabled("cmdNuevo"));
            EXPECT_FALSE(drive(f.get()).enabled("cmdModificar"));
            EXPECT_FALSE(drive(f.get()).enabled("cmdBorrar"));
        };
        never();
        drive(&*f).search(0, "A");
        test::typeSearch(f.get(), "");
        ASSERT_EQ(f->rowsShown().size(), 1);
        never();
        f->clickRow(0);
        never();
        EXPECT_TRUE(drive(f.get()).enabled("cmdVista"));
        // Calls the actions directly, past the disabled buttons, to show that the methods
        // themselves refuse in this mode. The record stays shown, and the row counts at the end
        // confirm that nothing was written.
        f->nuevo();
        f->modificar();
        f->eliminar();
        EXPECT_EQ(f->state(), State::RecordShown);
        f->volver();
        EXPECT_EQ(f->result(), 0);
    }
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM perito WHERE deleted = 0").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM seguros WHERE deleted = 0").toInt(), 1);
}

// A refused commit: a change shows the record again as it is stored; a new record leaves the
// screen Idle and uses up no code.
TEST_F(InsurersTest, RefusedSaveShowsAChangeAsStoredAndUsesNoCode) {
    addPerito(1, "ANA", "111");
    addSeguro(1, "MUTUA", "A1", 1);
    struct Case {
        std::function<MasterForm*()> make;
        QString table;
        QStringList required; // the boxes "Guardar" asks for, in order
        QString name;         // the stored record's name
    };
    const Case cases[] = {
        {[] { return new FrmSeguro(nullptr); },
         "seguros",
         {"txtNombre", "txtCif", "txtTelefono1"},
         "MUTUA"},
        {[] { return new FrmPerito(nullptr); },
         "perito",
         {"txtNombre", "txtDni", "txtTelefono"},
         "ANA"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<MasterForm> f(c.make());
        SCOPED_TRACE(c.table.toStdString());
        f->show();
        // The triggers make SQLite abort each write to the table with a known text while reads
        // keep working, so the form can still search and reload. UPDATE covers the changed record
        // and INSERT the new one.
        for (const char* op : {"UPDATE", "INSERT"})
            run(db(), QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN SELECT "
                                     "RAISE(ABORT, 'registro bloqueado'); END")
                          .arg(op, c.table));
        drive(&*f).search(0, c.name);
        f->clickRow(0);
        f->modificar();
        drive(f.get()).type("txtNombre", "CAMBIO");
        msgs->shown.clear();
        f->guardar();
        ASSERT_EQ(msgs->shown.size(), 1);
        EXPECT_TRUE(msgs->shown.first().text.contains("registro bloqueado"));
        // A timeout of 0 sets this error apart from the required-field notices, which use 3000.
        EXPECT_EQ(msgs->shown.first().timeoutMs, 0);
        EXPECT_EQ(f->state(), State::RecordShown);
        EXPECT_EQ(f->currentCode(), 1);
        // The typed CAMBIO is gone and the stored name is back, so the form was reloaded after the
        // refusal.
        EXPECT_EQ(drive(f.get()).find<QLineEdit>("txtNombre")->text(), c.name);
        EXPECT_TRUE(drive(f.get()).enabled("cmdModificar"));
        EXPECT_TRUE(drive(f.get()).enabled("cmdVista"));
        // Only the insurer screen has this box; the reload must bring back the linked assessor
        // too.
        if (c.table == "seguros") {
            EXPECT_EQ(drive(f.get()).find<QLineEdit>("txtPerito_nombre")->text(), "ANA");
        }

        f->nuevo();
        for (const QString& b : c.required)
            drive(f.get()).type(b, "9");
        f->guardar();
        EXPECT_EQ(f->state(), State::Idle);
        EXPECT_EQ(f->currentCode(), 0);
        // Trigger names are shared by the whole database, so these must go before the next table
        // creates its own under the same names. It also lets the retry below succeed.
        for (const char* op : {"UPDATE", "INSERT"})
            run(db(), QStringLiteral("DROP TRIGGER refuse_%1").arg(op));
        f->nuevo();
        for (const QString& b : c.required)
            drive(f.get()).type(b, "9");
        f->guardar();
        EXPECT_EQ(f->currentCode(), 2); // the refused save took no code
    }
}
