// The lookup-list design on two small instances: a plain list over the colours, and one whose
// rows also belong to a row of another list (short descriptions of a part type).
#include "support/fixture.h"
#include "ui/simplelistform.h"

#include <QComboBox>
#include <functional>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;

namespace {

// Walks a list form through adding, editing, cancelling and deleting, and compares the enabled
// buttons, visible names and messages after each action. One class serves both instances: a flag
// swaps the table and adds a combo box that must be chosen before saving. Actions are called on
// the form directly, while typing, choosing and the answers to questions go through drive(). The
// steps build on each other, so their order matters.
class TestList : public SimpleListForm {
public:
    explicit TestList(bool withChoice) : SimpleListForm(nullptr, definition(withChoice)) {
        finishSetup();
    }
    using SimpleListForm::setFilter;

private:
    // Static because its result is passed to the base constructor, before this object is complete.
    static Definition definition(bool withChoice) {
        Definition d;
        d.name = "frmprueba";
        d.heading = "PRUEBA";
        d.table = "colores";
        d.key = "cod_co";
        d.column = "nombre";
        d.header = "COLOR";
        d.label = "Color";
        d.maxLength = 10;
        d.emptyName = "Introduzca el color";
        d.deleteQuestion = "¿Eliminar el color?";
        d.deleteNothing = "Seleccione el color";
        // Only the table, key and column change and the choice is added; the texts and the length
        // limit of 10 set above stay as they are.
        if (withChoice) {
            d.table = "ctipop";
            d.key = "num";
            d.column = "descrip";
            d.choice = {"ctipop", "tipop", "ctipop", "tipo", "Tipo", "TIPO", "Introduzca el tipo"};
        }
        return d;
    }
};

class SimpleListFormTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        run(db(), "DELETE FROM colores");
        // Inserted out of alphabetical order, so a list that showed rows in order of insertion
        // would fail the first step.
        for (const char* n : {"VERDE", "AZUL", "ROJO"})
            run(db(), "INSERT INTO colores (nombre) VALUES (:n)", {{"n", n}});
    }
    // Leaves out rows marked as deleted and sorts by name, so the result can be compared with the
    // list on screen.
    QStringList stored() {
        QStringList out;
        for (const Row& r : rows(db(), "SELECT nombre FROM colores WHERE deleted = 0 ORDER BY 1"))
            out << r.value("nombre").toString();
        return out;
    }
    // The enabled buttons, in the bar's order.
    QStringList buttons(TestList& f) {
        return drive(&f).enabledOf(
            {"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdAceptar", "cmdCancelar", "cmdSalir"});
    }
};

} // namespace

TEST_F(SimpleListFormTest, EachStateOffersItsButtonsAndTheListFollowsTheSaves) {
    TestList f(false);
    f.show();
    const QStringList viewing{"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdSalir"};
    const QStringList editing{"cmdAceptar", "cmdCancelar"};
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList buttons;
        QStringList names;
        QStringList messages;
    };
    // The lambdas hold f by reference and run only in the loop below, so each one acts on the form
    // as the earlier steps left it.
    const QList<Step> steps = {
        {"open: every name in order, the first current",
         [] {},
         viewing,
         {"AZUL", "ROJO", "VERDE"},
         {}},
        {"nuevo: one blank row", [&] { f.nuevo(); }, editing, {""}, {}},
        {"a blank name is refused",
         [&] {
             // Two spaces count as blank. The form stays in editing on the same new row, which the
             // next step fills and saves.
             drive(&f).type("txtNombre", "  ");
             f.guardar();
         },
         editing,
         {""},
         {"Introduzca el color"}},
        {"saved, cut to its length; the first row current",
         [&] {
             // The 14 characters typed are put in capitals and cut to the limit of 10, giving
             // "AMARILLO C" with the space counted. That name sorts first, so it is also the
             // current row that the next step edits.
             drive(&f).type("txtNombre", "amarillo claro");
             f.guardar();
         },
         viewing,
         {"AMARILLO C", "AZUL", "ROJO", "VERDE"},
         {}},
        {"modificar: the current row alone", [&] { f.modificar(); }, editing, {"AMARILLO C"}, {}},
        {"cancelar: the list again",
         [&] { f.cancelar(); },
         viewing,
         {"AMARILLO C", "AZUL", "ROJO", "VERDE"},
         {}},
        {"eliminar asks; No keeps the row",
         [&] {
             // Rows count from 0: AMARILLO C, AZUL, ROJO, so row 2 is ROJO, the name missing after
             // the "Sí" step.
             f.clickRow(2);
             // The answer is set beforehand because the question is asked inside eliminar().
             drive(&f).answer(false);
             f.eliminar();
         },
         viewing,
         {"AMARILLO C", "AZUL", "ROJO", "VERDE"},
         {"¿Eliminar el color?"}},
        {"eliminar, Sí",
         [&] {
             f.clickRow(2);
             drive(&f).answer(true);
             f.eliminar();
         },
         viewing,
         {"AMARILLO C", "AZUL", "VERDE"},
         {"¿Eliminar el color?"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared before each action, so the messages compared belong to that step alone.
        msgs->shown.clear();
        s.act();
        EXPECT_EQ(buttons(f), s.buttons);
        EXPECT_EQ(f.names(), s.names);
        EXPECT_EQ(msgs->texts(), s.messages);
    }
    EXPECT_EQ(stored(), QStringList({"AMARILLO C", "AZUL", "VERDE"}));
}

TEST_F(SimpleListFormTest, EmptyListAsksForARowToDeleteAndAChoiceIsTestedBeforeTheName) {
    // The rows stay in the table and are only marked, yet the list must treat them as gone.
    run(db(), "UPDATE colores SET deleted = 1");
    {
        TestList f(false);
        EXPECT_TRUE(f.names().isEmpty());
        // The negated "or" requires both buttons to be disabled.
        EXPECT_FALSE(drive(&f).enabled("cmdModificar") || drive(&f).enabled("cmdBorrar"));
        // Called directly although its button is disabled: with no current row it shows the
        // "nothing selected" text and not the delete question.
        f.eliminar();
        EXPECT_EQ(msgs->texts(), QStringList({"Seleccione el color"}));
    }
    // Added before the form is built, so that CHAPA is there to be chosen in its combo box.
    run(db(), "INSERT INTO tipop (tipo) VALUES ('CHAPA')");
    TestList f(true);
    f.show();
    f.nuevo();
    drive(&f).type("txtNombre", "gris");
    msgs->shown.clear();
    f.guardar();
    // The name is already filled in, so the missing choice alone stops this save.
    EXPECT_EQ(msgs->texts(), QStringList({"Introduzca el tipo"}));
    EXPECT_TRUE(f.editing());
    ASSERT_TRUE(drive(&f).choose("cboTipo", "CHAPA"));
    // The name typed before the refusal is still in place, so choosing the type is enough for the
    // save to store GRIS.
    f.guardar();
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(f.names(), QStringList({"GRIS"}));
    EXPECT_EQ(f.choiceNames(), QStringList({"CHAPA"}));
}
