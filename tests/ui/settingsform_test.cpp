// The one-row settings design on a small instance over the printers row: its two states, the
// required fields, the save that is not forced, and the lock taken at the first change.
#include "core/settingslock.h"
#include "support/fixture.h"
#include "ui/settingsform.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;

namespace {

// Runs a small settings screen with a single bound text box against a test database, checking its
// buttons, box text, shown messages, stored row and lock rows after each user action. Input goes
// through drive(), whose typing reaches changing(), and the lock is taken on that path. guardar()
// then either stores the value and frees the lock or refuses with a message. A second data folder
// connection plays the other workstation, which changes the row or holds the lock first.
class TestSettings : public SettingsForm {
public:
    explicit TestSettings(Definition::Refused refused, bool firstRun = false)
        : SettingsForm(nullptr, "frmprueba", "PRUEBA", definition(refused), firstRun) {
        auto* outer = new QVBoxLayout(this);
        box = new QLineEdit(this);
        box->setObjectName("txtTickets");
        outer->addWidget(box);
        binder.bind("tickets", box);
        binder.require("tickets", "Escriba la impresora");
        // textEdited fires for user input but not for setText(), so filling the box from the
        // stored row does not count as a change and takes no lock.
        QObject::connect(box, &QLineEdit::textEdited, this, [this] { changing(); });
        finish(outer);
    }
    QLineEdit* box;

private:
    // Static because the constructor calls it while building the base class, before this object's
    // own members exist.
    static Definition definition(Definition::Refused refused) {
        return {.table = "impresoras",
                .conflictText = "CAMBIADO EN OTRO PUESTO",
                .lockResource = "impresoras",
                .lockWhat = "los datos de las impresoras",
                .refused = refused};
    }
};

class SettingsFormTest : public DataFolderTest {
protected:
    // Reads the table directly, so a test compares what was really saved and not what the box
    // shows.
    QString stored() {
        return scalar(libres(), "SELECT tickets FROM impresoras WHERE id = 1").toString();
    }
    // Counts the whole table, so a lock held by either workstation is included and 0 means that
    // nobody holds one.
    int locks() { return scalar(libres(), "SELECT count(*) FROM bloqueo").toInt(); }
};

} // namespace

TEST_F(SettingsFormTest, ButtonsAndBoxesFollowTheTwoStates) {
    run(libres(), "UPDATE impresoras SET tickets = 'T1'");
    TestSettings f(TestSettings::Definition::Refused::KeepTyped);
    f.show();
    struct Step {
        const char* action;
        bool editing;
    };
    // Each step starts from the state the previous one left. The empty action matches no branch
    // below and so checks the screen as it opens; "modificar" comes twice because cancelling and
    // saving both end the editing.
    const Step steps[] = {{"", false},
                          {"modificar", true},
                          {"cancelar", false},
                          {"modificar", true},
                          {"guardar", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        const QString a = s.action;
        if (a == "modificar") f.modificar();
        if (a == "cancelar") f.cancelar();
        if (a == "guardar") f.guardar();
        EXPECT_EQ(f.editing(), s.editing);
        EXPECT_EQ(f.box->isReadOnly(), !s.editing);
        EXPECT_EQ(drive(&f).enabled("cmdModificar"), !s.editing);
        EXPECT_EQ(drive(&f).enabled("cmdSalir"), !s.editing);
        EXPECT_EQ(drive(&f).enabled("cmdAceptar"), s.editing);
        EXPECT_EQ(drive(&f).enabled("cmdCancelar"), s.editing);
    }
    // Nothing was typed in this test, so this also shows that saving an unchanged row passes
    // without a message.
    EXPECT_TRUE(msgs->shown.isEmpty());
    f.volver();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SettingsFormTest, SaveAsksForRequiredFieldsAndIsNotForced) {
    run(libres(), "UPDATE impresoras SET tickets = 'T1'");
    for (auto refused : {TestSettings::Definition::Refused::KeepTyped,
                         TestSettings::Definition::Refused::ShowStored}) {
        const bool keep = refused == TestSettings::Definition::Refused::KeepTyped;
        SCOPED_TRACE(keep ? "keep typed" : "show stored");
        // The previous pass ends with MIA stored, so each pass puts T1 back before its form is
        // built.
        run(libres(), "UPDATE impresoras SET tickets = 'T1'");
        TestSettings f(refused);
        f.show();
        f.modificar();
        // Emptying the box is already a change, so the lock is held from here on, through both
        // refused saves.
        drive(&f).type("txtTickets", "");
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->texts(), QStringList{"Escriba la impresora"});
        EXPECT_TRUE(f.editing());

        // Another workstation changes the row meanwhile: nothing is stored.
        drive(&f).type("txtTickets", "MIA");
        auto other = second();
        // The lock is only a row that cooperating code asks for. This direct UPDATE goes round it
        // and succeeds, so the save has to notice by itself that the row is no longer the T1 it
        // started from.
        run(other->libres(), "UPDATE impresoras SET tickets = 'SUYA'");
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->texts(), QStringList{"CAMBIADO EN OTRO PUESTO"});
        EXPECT_EQ(stored(), "SUYA");
        // After the conflict, KeepTyped stays in editing with MIA in the box and its one lock;
        // ShowStored returns to viewing with SUYA and no lock.
        EXPECT_EQ(f.editing(), keep);
        EXPECT_EQ(f.box->text(), keep ? "MIA" : "SUYA");
        EXPECT_EQ(locks(), keep ? 1 : 0);

        // "Cancelar" shows the row as it now stands; the next edit saves and frees the lock.
        f.cancelar();
        EXPECT_EQ(f.box->text(), "SUYA");
        f.modificar();
        drive(&f).type("txtTickets", "MIA");
        msgs->shown.clear();
        // This edit began from SUYA, which is still what the table holds, so the same typed value
        // that was refused before is now stored.
        f.guardar();
        EXPECT_TRUE(msgs->shown.isEmpty()) << msgs->texts().join("|").toStdString();
        EXPECT_EQ(stored(), "MIA");
        EXPECT_EQ(locks(), 0);
    }
}

TEST_F(SettingsFormTest, TheFirstChangeTakesTheLockAndAnEditElsewhereCancelsOurs) {
    run(libres(), "UPDATE impresoras SET tickets = 'T1'");
    auto other = second();
    // Building the object takes nothing; the lock is only asked for by acquire(), first in vain
    // and later with success.
    SettingsLock theirs(other->libres(), "impresoras", "los datos de las impresoras",
                        "PUESTO2\\ana", "ANA");
    {
        // The inner scope destroys the form in the middle of an edit, with neither guardar() nor
        // cancelar() called, so its destruction has to free the lock.
        TestSettings f(TestSettings::Definition::Refused::KeepTyped);
        f.modificar();
        EXPECT_EQ(locks(), 0); // "Modificar" alone changes nothing
        drive(&f).type("txtTickets", "MIA");
        EXPECT_EQ(locks(), 1);
        EXPECT_FALSE(theirs.acquire());
    } // a closed screen leaves no lock
    EXPECT_EQ(locks(), 0);

    ASSERT_TRUE(theirs.acquire());
    TestSettings f(TestSettings::Definition::Refused::KeepTyped);
    f.modificar();
    drive(&f).type("txtTickets", "MIA");
    // The refused lock ends the edit at the first change: one message naming the holder, editing
    // off, and the box back from MIA to the stored T1.
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.contains("PUESTO2\\ana (ANA)"));
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(f.box->text(), "T1");
}

TEST_F(SettingsFormTest, FirstRunOpensInEditingAndClosesOnlyAfterASave) {
    TestSettings f(TestSettings::Definition::Refused::KeepTyped, true);
    f.show();
    EXPECT_TRUE(f.editing());
    f.cancelar();
    EXPECT_TRUE(f.isVisible());
    // Puts the form in editing whichever state cancelar() left it in, so that the typing below is
    // accepted.
    f.modificar();
    drive(&f).type("txtTickets", "NUEVA");
    f.guardar();
    // No volver() is called here: on a first run the successful save closes the screen itself.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(stored(), "NUEVA");
}
