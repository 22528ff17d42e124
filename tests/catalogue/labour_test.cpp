/*
 * Tests the labour job screen by driving its widgets and then checking the messages, the focus,
 * the state and the stored row of table mano. addJob puts rows straight into the table, while fill
 * and chooseType go through the screen as a user would. Prices are stored as integers with two
 * decimals, so 3000 is 30,00. Dialogs are answered by a callback given to whenUp before the call
 * that opens them. The tests count on a table without jobs at their start, as the first saved job
 * must get code 1.
 */
#include "catalogue/frmmanoobra.h"
#include "catalogue/frmpintura.h"
#include "support/fixture.h"
#include "ui/screenregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;
using State = MasterForm::State;

namespace {

// Setting the index just changes the drop-down, so the screen's own chooseType is called as well
// to make it react. A failed ASSERT_GE leaves this helper but not the test that called it.
void chooseType(FrmManoObra& f, const QString& type) {
    auto* c = drive(&f).find<QComboBox>("cboTipo");
    const int i = c->findText(type);
    ASSERT_GE(i, 0) << type.toStdString();
    c->setCurrentIndex(i);
    f.chooseType(i);
}
// Ticks one panel in the chooser that the assistant opens and accepts it (nothing ticked
// when `panel` is empty; cancelled when `accept` is false).
void answerChooser(const char* panel, bool accept = true) {
    // The lambda runs after this function has returned, when the chooser opens, so the panel name
    // and the accept flag are captured by value.
    const QString name = panel;
    whenUp<FrmPintura>([name, accept](FrmPintura* p) {
        if (!name.isEmpty())
            QTest::mouseClick(drive(p).find<QCheckBox>(name.toUtf8()), Qt::LeftButton);
        QTest::mouseClick(drive(p).find<QToolButton>(accept ? "cmdAceptar" : "cmdCancelar"),
                          Qt::LeftButton);
    });
}

} // namespace

// Adds shortcuts for jobs to the shared fixture, from which the tests also take db(), second() and
// the recorded messages in msgs.
class LabourTest : public DataFolderTest {
protected:
    qint64 addJob(qint64 code, const QString& tipo, const QString& desc, qint64 phora = 3000,
                  int minuto = 0) {
        return insertRow(db(), "mano",
                         {{"cod_obra", code},
                          {"tipo", tipo},
                          {"descripcio", desc},
                          {"phora", phora},
                          {"hora", 1},
                          {"minuto", minuto}});
    }
    // Does not filter on the deleted mark, so a test can also read a job after its deletion.
    Row job(qint64 code) {
        return first(db(), "SELECT * FROM mano WHERE cod_obra = :c", {{"c", code}});
    }
    // A new job with every required value, ready for "Guardar".
    void fill(FrmManoObra& f, const QString& type = "MECANICA", const QString& desc = "CAMBIO",
              const QString& price = "30") {
        // The fields are filled in the order in which "Guardar" asks for them.
        f.nuevo();
        chooseType(f, type);
        drive(&f).type("txtDescripcion", desc);
        drive(&f).type("txtPrecio", price);
    }
};

// The type list is the free table tipomo; "Guardar" names the type, the description and a
// price per hour of 0 in that order; a job of 0 h 0 min is stored, numbered 1, then after the
// highest code even when that job is deleted.
TEST_F(LabourTest, TypesRequiredOrderAndNumbering) {
    FrmManoObra f(nullptr);
    f.show();
    auto* types = drive(&f).find<QComboBox>("cboTipo");
    QStringList items;
    for (int i = 0; i < types->count(); ++i)
        items << types->itemText(i);
    QStringList shipped;
    // The expected names come from the table itself in rowid order, so the test also fixes the
    // order of the drop-down.
    for (const Row& r : rows(libres(), "SELECT nombre FROM tipomo ORDER BY rowid"))
        shipped << r.value("nombre").toString();
    EXPECT_EQ(items, shipped);
    EXPECT_TRUE(items.contains("CHAPA/PINTURA"));
    EXPECT_EQ(drive(&f).find<QComboBox>("cboBuscar")->toolTip(), "Eliga una opción");
    EXPECT_EQ(f.heading(), "TRABAJOS DE MANO DE OBRA");

    f.nuevo();
    EXPECT_EQ(f.focusWidget(), types);
    // Each round saves, expects refusal i with the focus on its widget, and then fills that field
    // so that the next round reaches the next refusal. The last value filled in is "0,00", which
    // must still count as a missing price.
    const QList<QPair<QString, QWidget*>> refusals = {
        {"Introduzca el tipo del trabajo de mano de obra", types},
        {"Introduzca la descripción del trabajo de mano de obra",
         drive(&f).find<QLineEdit>("txtDescripcion")},
        {"Introduzca el precio por hora del trabajo de mano de obra",
         drive(&f).find<QLineEdit>("txtPrecio")}};
    for (int i = 0; i < refusals.size(); ++i) {
        f.guardar();
        ASSERT_EQ(msgs->shown.size(), i + 1);
        EXPECT_EQ(msgs->shown.last().text, refusals[i].first);
        EXPECT_EQ(msgs->shown.last().timeoutMs, 3000);
        EXPECT_EQ(f.focusWidget(), refusals[i].second);
        EXPECT_EQ(f.state(), State::NewRecord);
        if (i == 0) chooseType(f, "MECANICA");
        if (i == 1) drive(&f).type("txtDescripcion", "cambio de aceite");
        if (i == 2) drive(&f).type("txtPrecio", "0,00");
    }
    f.guardar(); // still 0,00
    EXPECT_EQ(msgs->shown.last().text, refusals[2].first);
    // The price is typed with a point, stored as 3550 and shown again with a comma as "35,50".
    drive(&f).type("txtPrecio", "35.5");
    f.guardar();
    EXPECT_EQ(f.state(), State::RecordShown);
    Row r = job(1);
    EXPECT_EQ(r.value("tipo").toString(), "MECANICA");
    EXPECT_EQ(r.value("descripcio").toString(), "CAMBIO DE ACEITE");
    EXPECT_EQ(r.value("phora").toLongLong(), 3550);
    EXPECT_EQ(r.value("hora").toInt(), 0);
    EXPECT_EQ(r.value("minuto").toInt(), 0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPrecio")->text(), "35,50");
    EXPECT_FALSE(drive(&f).find<QToolButton>("cmdPintura")->isVisible());

    // Job 1 exists and job 7 is added and marked deleted. The next code must be 8, not 2, so
    // deleted rows count for the highest code.
    addJob(7, "LAVADO", "LAVADO COMPLETO");
    markDeleted(db(), "mano", "cod_obra", 7);
    fill(f);
    f.guardar();
    EXPECT_EQ(f.currentCode(), 8);

    // The code is shown, never typed.
    f.nuevo();
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtCodigo")->isReadOnly());
    f.cancelar();
    f.buscarPressed();
    // Key 0 searches by type, so "M" finds the MECANICA jobs; key 1, used in later tests, searches
    // by description.
    f.chooseKey(0);
    QTest::keyClicks(drive(&f).find<QLineEdit>("txtBuscar"), "M");
    f.clickRow(0);
    f.modificar();
    EXPECT_EQ(f.state(), State::Changing);
    EXPECT_TRUE(drive(&f).find<QLineEdit>("txtCodigo")->isReadOnly());
}

// Minutes stay within 0..59 as they are typed or spun; nothing goes into the hours; a stored
// value is shown as stored.
TEST_F(LabourTest, MinutesRule) {
    FrmManoObra f(nullptr);
    f.show();
    f.nuevo();
    auto* hours = drive(&f).find<QSpinBox>("spnHoras");
    auto* minutes = drive(&f).find<QSpinBox>("spnMinutos");
    hours->setValue(2);
    struct Case {
        QString typed;
        QList<int> afterEachDigit;
    };
    // The value is checked after each digit. "60" gives 6 and then 0, because 60 is above 59; "75"
    // gives 7 and then 0; "59" stays valid and gives 5 and then 59.
    const Case typed[] = {{"60", {6, 0}}, {"75", {7, 0}}, {"59", {5, 59}}, {"1", {1}}};
    for (const Case& c : typed) {
        // Selecting and deleting empties the box, so the digits of one case do not join those of
        // the case before.
        minutes->selectAll();
        QTest::keyClick(minutes, Qt::Key_Delete);
        for (int i = 0; i < c.typed.size(); ++i) {
            QTest::keyClicks(minutes, c.typed.mid(i, 1));
            EXPECT_EQ(minutes->value(), c.afterEachDigit[i]) << c.typed.toStdString();
        }
    }
    // A step up from 59 goes to 0 without adding an hour, and a step down from 0 stays there, so
    // the hours must still be 2.
    minutes->setValue(59);
    minutes->stepUp();
    EXPECT_EQ(minutes->value(), 0);
    minutes->stepDown();
    EXPECT_EQ(minutes->value(), 0);
    EXPECT_EQ(hours->value(), 2);
    f.cancelar();

    // 75 minutes could not be typed, but the row is inserted directly, and the query must show it
    // unchanged.
    addJob(3, "MECANICA", "AJUSTE", 2000, 75);
    f.query(MasterForm::Query::One, 3);
    EXPECT_EQ(minutes->value(), 75);
}

// The paint assistant shows for "CHAPA/PINTURA" only and appends panel texts with "+".
TEST_F(LabourTest, PaintAssistant) {
    FrmManoObra f(nullptr);
    f.show();
    auto* paint = drive(&f).find<QToolButton>("cmdPintura");
    auto* desc = drive(&f).find<QLineEdit>("txtDescripcion");
    EXPECT_EQ(paint->toolTip(), "Asistente de Pintura");
    f.nuevo();
    EXPECT_FALSE(paint->isVisible());
    chooseType(f, "CHAPA/PINTURA");
    EXPECT_TRUE(paint->isVisible());
    chooseType(f, "MECANICA");
    EXPECT_FALSE(paint->isVisible());
    chooseType(f, "CHAPA/PINTURA");

    // The answer has to be waiting before the click, since the click opens the chooser and the
    // text is checked straight after it.
    answerChooser("chkCapot");
    QTest::mouseClick(paint, Qt::LeftButton);
    EXPECT_EQ(desc->text(), "PINTAR CAPOT");
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtPrecio"));
    // The two spaces at the end must be gone before the "+" is added: the expected text has none
    // around it.
    desc->setText(desc->text() + "  ");
    answerChooser("chkTecho");
    f.asistentePintura();
    EXPECT_EQ(desc->text(), "PINTAR CAPOT+PINTAR TECHO");
    answerChooser("chkMaleta", false); // cancelled
    f.asistentePintura();
    answerChooser(""); // nothing ticked
    f.asistentePintura();
    EXPECT_EQ(desc->text(), "PINTAR CAPOT+PINTAR TECHO");
    // With no text added the focus goes to the description, whereas after an added text it went to
    // the price.
    EXPECT_EQ(f.focusWidget(), desc);
    EXPECT_TRUE(msgs->shown.isEmpty());

    // Beyond 240 characters the joined text is cut there, and the user is told.
    desc->setText(QString(230, 'X'));
    answerChooser("chkTodo");
    f.asistentePintura();
    EXPECT_EQ(desc->text(), QString(230, 'X') + "+PINTAR TO");
    // No message had been shown up to here, so the single one must come from the cut.
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown.last().text.contains("240")) << msgs->shown.last().text.toStdString();

    drive(&f).type("txtPrecio", "40");
    f.guardar();
    EXPECT_EQ(job(1).value("descripcio").toString().size(), 240);
    EXPECT_FALSE(paint->isVisible());
    f.modificar();
    EXPECT_EQ(drive(&f).find<QComboBox>("cboTipo")->currentText(), "CHAPA/PINTURA");
    EXPECT_FALSE(paint->isVisible()); // until the type is chosen again
    chooseType(f, "CHAPA/PINTURA");
    EXPECT_TRUE(paint->isVisible());
    f.cancelar();
    EXPECT_FALSE(paint->isVisible());
}

// "Detalle" before a type refuses with "Introduzca el Tipo" and locks the description and
// the detail until a type is chosen.
TEST_F(LabourTest, TypeBeforeDetail) {
    FrmManoObra f(nullptr);
    f.show();
    f.nuevo();
    auto* detail = drive(&f).find<QPlainTextEdit>("txtDetalle");
    auto* desc = drive(&f).find<QLineEdit>("txtDescripcion");
    // The click goes to the viewport, because that is the widget in a QPlainTextEdit that receives
    // mouse events.
    QTest::mouseClick(detail->viewport(), Qt::LeftButton);
    ASSERT_EQ(msgs->texts(), QStringList{"Introduzca el Tipo"});
    // This message has timeout 0, unlike the refusals of "Guardar" with their 3000.
    EXPECT_EQ(msgs->shown.last().timeoutMs, 0);
    EXPECT_FALSE(detail->isEnabled());
    EXPECT_FALSE(desc->isEnabled());
    chooseType(f, "MECANICA");
    EXPECT_TRUE(detail->isEnabled());
    EXPECT_TRUE(desc->isEnabled());
    QTest::mouseClick(detail->viewport(), Qt::LeftButton);
    EXPECT_EQ(msgs->shown.size(), 1); // a type is there now
    drive(&f).type("txtDescripcion", "revision");
    // The text has 19 + 300 = 319 characters and must be cut to 240.
    detail->setPlainText("Con filtro de aire " + QString(300, 'x'));
    EXPECT_EQ(detail->toPlainText().size(), 240);
    drive(&f).type("txtPrecio", "25");
    f.guardar();
    // The first 19 characters are compared with their small letters, so the detail is stored as
    // typed, unlike the description.
    EXPECT_EQ(job(1).value("detalle").toString().left(19), "Con filtro de aire ");
}

// Searching by type or description, an empty text listing every job.
TEST_F(LabourTest, SearchByTypeAndDescription) {
    addJob(1, "CHAPA/PINTURA", "PINTAR CAPOT");
    addJob(2, "MECANICA", "CAMBIO DE ACEITE");
    addJob(3, "CHAPA/PINTURA", "ENDEREZAR PUERTA");
    FrmManoObra f(nullptr);
    f.show();
    auto* text = drive(&f).find<QLineEdit>("txtBuscar");
    auto codes = [&f] {
        QList<qint64> out;
        for (const Row& r : f.rowsShown())
            out << r.value("cod_obra").toLongLong();
        return out;
    };
    f.buscarPressed();
    f.chooseKey(0);
    // Small letters must find the type stored in capitals.
    QTest::keyClicks(text, "ch");
    f.flushSearch(); // the pause after typing
    EXPECT_EQ(codes(), (QList<qint64>{3, 1}));
    // The first job listed is already shown in the boxes before a row is clicked.
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtDescripcion")->text(), "ENDEREZAR PUERTA");
    text->clear();
    f.flushSearch();
    EXPECT_EQ(codes().size(), 3);
    f.buscarPressed();
    f.chooseKey(1);
    QTest::keyClicks(text, "CAM");
    f.flushSearch();
    EXPECT_EQ(codes(), QList<qint64>{2});
    // Showing the result is not enough to allow changes: the buttons wait for a clicked row.
    EXPECT_FALSE(drive(&f).find<QToolButton>("cmdModificar")->isEnabled());
    f.clickRow(0);
    EXPECT_TRUE(drive(&f).find<QToolButton>("cmdModificar")->isEnabled());
    EXPECT_TRUE(drive(&f).find<QToolButton>("cmdBorrar")->isEnabled());

    // Sets the answer to the confirmation question before eliminar asks it.
    msgs->answers = {true};
    f.eliminar();
    EXPECT_EQ(msgs->shown.last().text,
              "¿Está seguro que desea eliminar la Mano de Obra seleccionada?");
    // The row stays in the table and just carries the deleted mark.
    EXPECT_EQ(job(2).value("deleted").toInt(), 1);
}

// A stored type that the list no longer offers is shown and kept by a save, and is not
// offered to the next job.
TEST_F(LabourTest, TypeNoLongerListedIsKept) {
    addJob(1, "CARROCERIA", "AJUSTE DE PUERTA");
    FrmManoObra f(nullptr);
    f.show();
    auto* types = drive(&f).find<QComboBox>("cboTipo");
    // Counted before the old type is shown, to prove later that it did not stay in the drop-down.
    const int offered = types->count();
    f.buscarPressed();
    f.chooseKey(1);
    QTest::keyClicks(drive(&f).find<QLineEdit>("txtBuscar"), "AJ");
    f.clickRow(0);
    EXPECT_EQ(types->currentText(), "CARROCERIA");
    f.modificar();
    drive(&f).type("txtDescripcion", "AJUSTE DE PUERTAS");
    f.guardar();
    EXPECT_EQ(job(1).value("tipo").toString(), "CARROCERIA");
    EXPECT_EQ(job(1).value("descripcio").toString(), "AJUSTE DE PUERTAS");
    f.nuevo();
    EXPECT_EQ(types->count(), offered);
    EXPECT_EQ(types->findText("CARROCERIA"), -1);
}

// The picker returns the job clicked or saved, and nothing for "Volver" or a save that
// could not be stored.
TEST_F(LabourTest, PickerResults) {
    addJob(1, "MECANICA", "CAMBIO DE ACEITE");
    struct Case {
        const char* what;
        std::function<void(FrmManoObra*)> act;
        qint64 expected;
    };
    // The cases share one database and run in this order. "new" expects code 2 because job 1 is
    // the highest so far, and "failed change" comes last because it deletes job 1, which "click"
    // needs.
    const Case cases[] = {
        {"volver", [](FrmManoObra* f) { f->volver(); }, 0},
        {"click",
         [](FrmManoObra* f) {
             // The picker opens ready for a search key, so these cases call chooseKey without
             // buscarPressed.
             EXPECT_EQ(f->state(), State::KeyChoice);
             EXPECT_TRUE(drive(f).find<QToolButton>("cmdNuevo")->isEnabled());
             f->chooseKey(1);
             QTest::keyClicks(drive(f).find<QLineEdit>("txtBuscar"), "CAM");
             f->clickRow(0);
         },
         1},
        {"new",
         [](FrmManoObra* f) {
             f->nuevo();
             chooseType(*f, "LAVADO");
             drive(f).type("txtDescripcion", "LAVADO");
             drive(f).type("txtPrecio", "12");
             f->guardar();
         },
         2},
        {"failed change",
         [this](FrmManoObra* f) {
             f->chooseKey(1);
             QTest::keyClicks(drive(f).find<QLineEdit>("txtBuscar"), "CAM");
             f->clickRow(0);
             f->modificar();
             // The job is marked deleted through the second store while its edit is open, so the
             // save finds no live row and the picker must return 0.
             markDeleted(second()->db(), "mano", "cod_obra", 1);
             f->guardar();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto act = c.act;
        // Registered before the call, which returns its result once the picker has closed.
        whenUp<FrmManoObra>([act](FrmManoObra* f) { act(f); });
        EXPECT_EQ(Screens::call("frmmanoobra", nullptr, {Screens::Mode::Picker}), c.expected);
    }
}
