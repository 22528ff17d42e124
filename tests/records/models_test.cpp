/*
 * Exercises the model form, the search view behind models, and the simple list forms for colours
 * and customer types. Tests build a form directly, bring it to a record with nuevo or with a
 * search and clickRow, and then call guardar, modificar or eliminar. They check the form's state,
 * the messages collected in msgs and the rows read back from the database. Replies to questions
 * are queued in msgs->answers before the call that asks. Expected codes and counts rest on the
 * four models present when each test starts.
 */
#include "records/customerviews.h"
#include "records/frmcolores.h"
#include "records/frmmodelo.h"
#include "records/frmticli.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using State = MasterForm::State;
using Mode = MasterForm::Mode;

namespace {
// Positions in the form's list of search keys, passed as plain numbers to search and chooseKey, so
// the order matters. It differs from the order of fill, which begins with the year.
enum Key { Marca = 0, Modelo, Motor, Año };
} // namespace

class ModelosTest : public DataFolderTest {
protected:
    // The rows are chosen to tell searches apart: two share the make SEAT, two have years starting
    // with 19, and the older of those has the higher code, so sorting by year and by code give
    // different results.
    void SetUp() override {
        DataFolderTest::SetUp();
        // Model 1 is the initial row; these come after it.
        addModel(2, "1998", "SEAT", "IBIZA", "1.4 TDI");
        addModel(3, "2005", "SEAT", "LEON", "1.9 TDI");
        addModel(4, "1995", "RENAULT", "CLIO", "1.2");
    }
    // Writes straight to the table, past the form's checks and numbering, so the caller must pick
    // a free code.
    void addModel(qint64 code, const QString& year, const QString& make, const QString& model,
                  const QString& engine) {
        insertRow(db(), "modelo",
                  {{"cod_modelo", code},
                   {"año", year},
                   {"marca", make},
                   {"modelo", model},
                   {"motor", engine}});
    }
    // Types into the boxes instead of setting their text, so the limits on input apply as they do
    // for a user.
    static void fill(QWidget* f, const QString& year, const QString& make, const QString& model,
                     const QString& engine) {
        drive(f).type("txtAño", year);
        drive(f).type("txtMarca", make);
        drive(f).type("txtModelo", model);
        drive(f).type("txtMotor", engine);
    }
    // Keeps the order of the rows, so comparing its result checks the sorting as well as the
    // content. Numbers come out as text, code 4 as "4".
    static QStringList column(const Rows& rows, const char* field) {
        QStringList out;
        for (const Row& r : rows)
            out << r.value(field).toString();
        return out;
    }
    // Makes SQLite refuse a change to a model: RAISE(ABORT) undoes the statement and passes its
    // text on as the error. The trigger runs per row, so an UPDATE that matches no row still
    // succeeds.
    void failUpdates() {
        run(db(), "CREATE TRIGGER no_cambios BEFORE UPDATE ON modelo "
                  "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    }
    // Call it only after SetUp has added its models, since addModel would be refused too.
    void failInserts() {
        run(db(), "CREATE TRIGGER no_altas BEFORE INSERT ON modelo "
                  "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    }
};

// Several cases leave later boxes empty as well, yet expect a single message, which shows that
// checking stops at the first gap. Boxes holding only blanks count as empty.
TEST_F(ModelosTest, RequiredInOrderYearMakeModelEngine) {
    struct Case {
        QString year, make, model, engine, message;
        const char* focus;
    };
    const QList<Case> cases = {
        {"", "", "", "", "Introduzca el año del vehículo", "txtAño"},
        {"2001", "  ", "", "", "Introduzca la marca del vehículo", "txtMarca"},
        {"2001", "FORD", "", "TDCI", "Introduzca el modelo del vehículo", "txtModelo"},
        {"2001", "FORD", "FOCUS", "   ", "Introduzca el motor del vehículo", "txtMotor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        FrmModelo f(nullptr);
        f.show();
        f.nuevo();
        fill(&f, c.year, c.make, c.model, c.engine);
        // Cleared after the typing, so that only what guardar reports is compared.
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->texts(), QStringList{c.message});
        EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
        // The cursor goes to the box at fault and the new record stays open, so the user can
        // complete it and save again.
        EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>(c.focus));
        EXPECT_EQ(f.state(), State::NewRecord);
    }
    // Still the four starting models: a refused save stores nothing.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM modelo").toInt(), 4);
}

// A deleted model keeps its row and its code. With 4 marked deleted the next code must be 5, as 4
// is still taken.
TEST_F(ModelosTest, NewModelIsNumberedAfterTheHighestCodeDeletedIncluded) {
    run(db(), "UPDATE modelo SET deleted = 1 WHERE cod_modelo = 4");
    FrmModelo f(nullptr);
    f.show();
    f.nuevo();
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtAño"));
    fill(&f, "2010", "ford", "focus", "1.6 tdci");
    f.guardar();
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('|').toStdString();
    EXPECT_EQ(f.currentCode(), 5);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtCod_modelo")->text(), "5");
    const Row r = CustomerViews::model(db(), 5);
    // Typed in small letters, stored in capitals.
    EXPECT_EQ(r.value("marca"), "FORD");
    EXPECT_EQ(r.value("motor"), "1.6 TDCI");
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar"));
    // The year box takes four digits and nothing else.
    f.modificar();
    // The x is refused, 2, 0, 1 and 1 fill the four places, and the 5 finds no room.
    drive(&f).type("txtAño", "20x115");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtAño")->text(), "2011");
}

TEST_F(ModelosTest, SearchByEachKeyAndBuscarKeepsTheListUntilTheTextChanges) {
    FrmModelo f(nullptr);
    f.show();
    EXPECT_TRUE(f.rowsShown().isEmpty()); // opening shows an empty list
    // Finds 1995 and 1998 by their beginning; model 4 comes before model 2 because the rows are
    // sorted by year.
    drive(&f).search(Año, "19");
    EXPECT_EQ(column(f.rowsShown(), "cod_modelo"), QStringList({"4", "2"}));
    EXPECT_EQ(f.findChild<QTableView*>("list1")->model()->index(0, 0).data().toString(), "1995");
    // Buscar again: the rows stay until the search text first changes.
    f.buscarPressed();
    EXPECT_EQ(f.state(), State::KeyChoice);
    EXPECT_EQ(f.rowsShown().size(), 2);
    // Choosing another key doesn't run a search either: the two rows of the year search are still
    // there.
    f.chooseKey(Marca);
    EXPECT_EQ(f.rowsShown().size(), 2);
    test::typeSearch(&f, "SE");
    EXPECT_EQ(column(f.rowsShown(), "modelo"), QStringList({"IBIZA", "LEON"}));
    // Empty text is the beginning of any value, so the whole table is listed.
    test::typeSearch(&f, "");
    EXPECT_EQ(f.rowsShown().size(), 4); // every model, model 1 included
    drive(&f).search(Modelo, "LEO");
    EXPECT_EQ(column(f.rowsShown(), "cod_modelo"), QStringList({"3"}));
    // Matches 1.4 TDI, 1.9 TDI and 1.2, but not the initial model.
    drive(&f).search(Motor, "1.");
    EXPECT_EQ(f.rowsShown().size(), 3);
    drive(&f).search(Marca, "EAT"); // a prefix, not a part of the name
    EXPECT_TRUE(f.rowsShown().isEmpty());
    // The view's patterns: one blank matches nothing, the bare text matches exactly.
    EXPECT_TRUE(CustomerViews::vmodelo(db(), 0, " ", " ", " ", " ").isEmpty());
    EXPECT_EQ(CustomerViews::vmodelo(db(), 0, "SEAT", " ", " ", " ").size(), 2);
    EXPECT_TRUE(CustomerViews::vmodelo(db(), 0, "SEA", " ", " ", " ").isEmpty());
    EXPECT_EQ(CustomerViews::vmodelo(db(), 3, " ", " ", " ", "1995").size(), 2);
}

// Model 5 holds % and _ as ordinary characters. Were they taken as wildcards, "S%" would find the
// SEAT models, "1_" would find 1.4, 1.9 and 1.2, and "%" would find models of any year.
TEST_F(ModelosTest, TypedWildcardsMatchOnlyThemselves) {
    addModel(5, "2001", "SE%T", "L_ON", "1_9");
    FrmModelo f(nullptr);
    f.show();
    struct Case {
        int key;
        const char* typed;
        QStringList found;
    };
    const Case cases[] = {{Marca, "SE%", {"5"}},         {Marca, "S%", {}}, {Modelo, "L_", {"5"}},
                          {Motor, "1_", {"5"}},          {Motor, "1%", {}}, {Año, "%", {}},
                          {Marca, "SE", {"5", "2", "3"}}};
    for (const Case& c : cases) {
        drive(&f).search(c.key, c.typed);
        EXPECT_EQ(column(f.rowsShown(), "cod_modelo"), c.found) << c.typed;
    }
}

TEST_F(ModelosTest, DeleteAsksAndLeavesAnEmptyList) {
    FrmModelo f(nullptr);
    f.show();
    // With no record chosen, eliminar only tells the user to select one; no question is asked.
    f.eliminar();
    EXPECT_EQ(msgs->texts(), QStringList{"Seleccione la Marca y Modelo que desee eleminar"});
    drive(&f).search(Marca, "RENAULT");
    f.clickRow(0);
    ASSERT_EQ(f.currentCode(), 4);
    msgs->shown.clear();
    // Answers the coming question with no: the record must stay on the form.
    msgs->answers = {false};
    f.eliminar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown.first().kind, Msg::Kind::Question);
    EXPECT_EQ(msgs->shown.first().text, "¿Está seguro que desea eliminar este registro?");
    EXPECT_EQ(f.state(), State::RecordShown);
    msgs->answers = {true};
    f.eliminar();
    // Deleting sets a mark and leaves the row in the table, which is why new codes still count it.
    EXPECT_EQ(scalar(db(), "SELECT deleted FROM modelo WHERE cod_modelo = 4").toInt(), 1);
    EXPECT_TRUE(f.rowsShown().isEmpty());
    EXPECT_FALSE(drive(&f).enabled("cmdModificar") || drive(&f).enabled("cmdBorrar"));
}

// A picker closes itself on a click or a save and hands back the model's code; 0 means nothing was
// picked. Each block destroys its form before the next one starts.
TEST_F(ModelosTest, PickerReturnsTheClickedOrSavedModelAndVolverNothing) {
    {
        FrmModelo f(nullptr, {Mode::Picker, false, {}});
        EXPECT_EQ(f.state(), State::KeyChoice);
        EXPECT_TRUE(drive(&f).enabled("cmdNuevo"));
        f.volver();
        EXPECT_EQ(f.result(), 0);
    }
    {
        FrmModelo f(nullptr, {Mode::Picker, false, {}});
        drive(&f).search(Modelo, "LEON");
        f.clickRow(0);
        EXPECT_EQ(f.result(), 3);
        EXPECT_FALSE(f.isVisible());
    }
    {
        FrmModelo f(nullptr, {Mode::Picker, false, {}});
        f.show();
        f.nuevo();
        fill(&f, "2015", "KIA", "CEED", "1.6 CRDI");
        f.guardar();
        // 5 is the code just given to the KIA, the first one after the four existing models.
        EXPECT_EQ(f.result(), 5);
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(ModelosTest, FailedCommitShowsTheEngineTextThenTheStoredModel) {
    // Both triggers are set from the start: the first half of the test runs into the update one,
    // the second half into the insert one.
    failUpdates();
    failInserts();
    FrmModelo f(nullptr);
    f.show();
    drive(&f).search(Modelo, "IBIZA");
    f.clickRow(0);
    f.modificar();
    drive(&f).type("txtModelo", "IBIZA GT");
    f.guardar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains("registro bloqueado"));
    // Engine errors carry a timeout of 0, unlike the 3000 of the notices about empty boxes.
    EXPECT_EQ(msgs->shown.first().timeoutMs, 0);
    // The change is gone: the model as stored, shown and ready to be changed again.
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtModelo")->text(), "IBIZA");
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar"));

    // A new model that cannot be stored: nothing is shown; the picker closes with 0.
    f.nuevo();
    fill(&f, "2015", "KIA", "CEED", "1.6");
    f.guardar();
    // After a failed change there is a stored row to go back to, but a failed new model has none,
    // so the form ends idle with code 0.
    EXPECT_EQ(f.state(), State::Idle);
    EXPECT_EQ(f.currentCode(), 0);
    EXPECT_FALSE(drive(&f).enabled("cmdModificar"));
    // Same failure in a picker: it closes as after a good save, and only the result of 0 tells the
    // caller that there is no model.
    FrmModelo p(nullptr, {Mode::Picker, false, {}});
    p.show();
    p.nuevo();
    fill(&p, "2015", "KIA", "CEED", "1.6");
    p.guardar();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.result(), 0);
}

// Colours and customer types: the simple list form with their own texts and widths.
TEST_F(ModelosTest, ColoursAndCustomerTypesKeepTheirTextsAndWidths) {
    struct Case {
        // A factory, because the two forms are different classes. It returns a form without a
        // parent, which the loop takes over in a unique_ptr.
        std::function<SimpleListForm*()> make;
        QString heading, header, tooLong, stored, emptyName, question;
        // True where modificar warns that the change reaches the customers who use the entry.
        bool warns;
    };
    const QString forty = "FLOTAS DE ALQUILER Y RENTING DEL NORESTE"; // 40 characters
    const QList<Case> cases = {
        {[] { return new FrmColores(nullptr); }, "COLORES", "COLOR",
         "AZUL MARINO METALIZADO OSCURO", "AZUL MARINO METALIZA", "Introduzca el color",
         "¿Está seguro que desea eliminar el Color seleccionado?", false},
        {[] { return new FrmTicli(nullptr); }, "TIPOS DE CLIENTES", "TIPO DE CLIENTE", forty + "X",
         forty, "Introduzca el tipo de cliente",
         "¿Está seguro que desea eliminar el Tipo de Cliente seleccionado?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading.toStdString());
        msgs->shown.clear();
        std::unique_ptr<SimpleListForm> f(c.make());
        f->show();
        EXPECT_EQ(f->heading(), c.heading);
        EXPECT_EQ(f->findChild<QTableWidget*>("list1") != nullptr, true);
        // Saving with no name is refused but leaves the new entry open, so the name typed next
        // belongs to that same entry.
        f->nuevo();
        f->guardar();
        EXPECT_EQ(msgs->texts(), QStringList{c.emptyName});
        // Typed in small letters, so one save checks both the capitals and the cut.
        drive(f.get()).type("txtNombre", c.tooLong.toLower());
        f->guardar();
        EXPECT_TRUE(f->names().contains(c.stored)) << f->names().join('|').toStdString();
        msgs->shown.clear();
        // Looked up by name, because the lists are sorted and a new entry need not be the last.
        f->clickRow(int(f->names().indexOf(c.stored)));
        f->modificar();
        EXPECT_EQ(msgs->texts(),
                  c.warns ? QStringList{"SI MODIFICA EL TIPO DE CLIENTE AFECTARA A LOS CLIENTES "
                                        "CON DICHO TIPO"}
                          : QStringList{});
        // Leaves the edit unsaved before another row is clicked.
        f->cancelar();
        msgs->shown.clear();
        // Answered with no, so the entry survives and the final lists can still expect it.
        msgs->answers = {false};
        f->clickRow(0);
        f->eliminar();
        EXPECT_EQ(msgs->texts(), QStringList{c.question});
    }
    // One initial entry plus the one stored above in each table, sorted by name.
    EXPECT_EQ(column(CustomerViews::vcolor(db()), "nombre"),
              QStringList({"AZUL MARINO METALIZA", "SIN ESPECIFICAR"}));
    EXPECT_EQ(column(CustomerViews::vtipclit(db()), "nombre"), QStringList({forty, "GENERAL"}));
}
