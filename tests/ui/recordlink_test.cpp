#include "support/fixture.h"
#include "support/screendouble.h"
#include "support/screendriver.h"
#include "ui/buttonbars.h"
#include "ui/recordlink.h"
#include "ui/screen.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::ScreenAbsent;
using velmor::test::ScreenDouble;
using Mode = Screens::Mode;

namespace {

// A small screen with one link to a customer, a box after it and a command button, as a
// record screen holds them. The command notes the link it finds when it acts.
class LinkHost : public Screen {
public:
    explicit LinkHost(bool focusKeyAfterPicker = false) : Screen(nullptr, "linkhost") {
        auto* v = new QVBoxLayout(this);
        RecordLink::Definition d;
        d.objectName = "pnlCliente";
        d.title = "Datos del Cliente";
        d.key = {"D.N.I", "txtDni", "dni", 9};
        d.picker = {"cmdClientes", "Asistente de Clientes", "iconos/cliente.png", {}};
        d.screen = "frmclientes";
        d.createQuestion = "¿Desea dar de alta el Cliente?";
        d.fields = {{"nombre", "Nombre", "txtNombre", 1, 0, 2},
                    {"email", "Email", "txtEmail", 2, 0, 1, RecordLink::Field::Kind::Email}};
        d.find = [](QSqlDatabase db, const QString& key) {
            return scalar(db,
                          "SELECT cod_cliente FROM cliente WHERE deleted = 0 AND dni = :k "
                          "ORDER BY cod_cliente LIMIT 1",
                          {{"k", key}})
                .toLongLong();
        };
        d.read = [](QSqlDatabase db, qint64 code) {
            return first(db, "SELECT * FROM cliente WHERE deleted = 0 AND cod_cliente = :c",
                         {{"c", code}});
        };
        d.focusKeyAfterPicker = focusKeyAfterPicker;
        link = new RecordLink(this, d);
        v->addWidget(link);
        next = new QLineEdit(this);
        next->setObjectName("txtNext");
        v->addWidget(next);
        guardar = buttons::guardar(this);
        v->addWidget(guardar);
        buttons::onCommand(guardar, this, [this] { seenByCommand << link->code(); });
    }
    QLineEdit* key() const { return link->keyBox(); }

    RecordLink* link;
    QLineEdit* next;
    QToolButton* guardar;
    QList<qint64> seenByCommand;
};

class RecordLinkTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        addCustomer(2, "ANA", "22222222B");
        addCustomer(3, "LUIS", "33333333C");
        addCustomer(4, "EVA", "33333333C"); // a shared key: the first code wins
    }
    void addCustomer(qint64 code, const QString& name, const QString& dni) {
        insertRow(db(), "cliente", {{"cod_cliente", code}, {"nombre", name}, {"dni", dni}});
    }
    // The host shown and active, editing, linked to customer 2 and with the key box focused.
    void editing(LinkHost& h) {
        h.show();
        h.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
        h.link->setCode(2);
        h.link->setEditing(true);
        h.key()->setFocus();
    }
    static void typeKey(LinkHost& h, const QString& key) { drive(&h).type("txtDni", key); }
};

} // namespace

TEST_F(RecordLinkTest, LeavingTheKeyBoxLooksTheKeyUp) {
    const QString question = "¿Desea dar de alta el Cliente?";
    struct Case {
        const char* what;
        QString typed;
        QList<bool> answers;
        QList<qint64> created; // the creation screen's answers
        bool screenThere;
        qint64 link;
        QString key, name;
        QStringList asked;
        QStringList createdWith;
    };
    const Case cases[] = {
        {"found", "33333333c", {}, {}, true, 3, "33333333C", "LUIS", {}, {}},
        {"missed, No", "99999999Z", {false}, {}, true, 2, "22222222B", "ANA", {question}, {}},
        {"missed, Yes and saved",
         "99999999Z",
         {true},
         {5},
         true,
         5,
         "99999999Z",
         "NUEVO",
         {question},
         {"99999999Z"}},
        {"missed, Yes and left",
         "99999999Z",
         {true},
         {0},
         true,
         0,
         "",
         "",
         {question},
         {"99999999Z"}},
        {"blank", "", {}, {}, true, 2, "", "ANA", {}, {}},
        {"no screen to create in", "99999999Z", {true}, {}, false, 2, "22222222B", "ANA", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenDouble clientes("frmclientes");
        clientes.answers = c.created;
        clientes.onCall = [&](const Screens::Call& call) {
            if (!clientes.answers.isEmpty() && clientes.answers.first() != 0)
                addCustomer(clientes.answers.first(), "NUEVO", call.key);
        };
        std::unique_ptr<ScreenAbsent> absent;
        if (!c.screenThere) absent = std::make_unique<ScreenAbsent>("frmclientes");
        LinkHost h;
        editing(h);
        msgs->shown.clear();
        msgs->answers = c.answers;
        typeKey(h, c.typed);
        drive(&h).click("txtNext"); // a click elsewhere
        EXPECT_EQ(h.link->code(), c.link);
        EXPECT_EQ(h.key()->text(), c.key);
        EXPECT_EQ(h.link->field("nombre"), c.name);
        EXPECT_EQ(msgs->texts(), c.asked);
        QStringList keys;
        for (const auto& call : clientes.calls) {
            EXPECT_EQ(call.mode, Mode::CreateOnMiss);
            keys << call.key;
        }
        EXPECT_EQ(keys, c.createdWith);
        run(db(), "DELETE FROM cliente WHERE cod_cliente = 5");
    }
}

// A look-up the store cannot answer is no miss: its text, no question, the former key back.
TEST_F(RecordLinkTest, LookupThatFailsOffersNoCreation) {
    LinkHost h;
    editing(h);
    run(db(), "ALTER TABLE cliente RENAME TO cliente_fuera");
    msgs->answers = {true};
    typeKey(h, "99999999Z");
    drive(&h).click("txtNext");
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_FALSE(msgs->shown.first().text.startsWith("¿Desea"));
    EXPECT_EQ(h.key()->text(), "22222222B");
    EXPECT_EQ(h.link->code(), 2);
    run(db(), "ALTER TABLE cliente_fuera RENAME TO cliente");
}

// Outside editing the key box is only shown and leaving it looks nothing up.
TEST_F(RecordLinkTest, NothingIsLookedUpOrPickedOutsideEditing) {
    ScreenDouble clientes("frmclientes");
    LinkHost h;
    editing(h);
    h.link->setEditing(false);
    EXPECT_TRUE(h.key()->isReadOnly());
    EXPECT_FALSE(h.link->pickerButton()->isEnabled());
    // Typed, left and the picker clicked: nothing gets in or happens...
    drive(&h).type("txtDni", "33333333C");
    drive(&h).leave("txtDni");
    drive(&h).click("cmdClientes");
    EXPECT_EQ(h.key()->text(), "22222222B");
    // ...nor when the screen asks for a look-up or a pick with another key in the box.
    h.key()->setText("33333333C");
    h.link->lookup();
    h.link->pick();
    EXPECT_EQ(h.link->code(), 2);
    EXPECT_TRUE(clientes.calls.isEmpty());
    EXPECT_TRUE(msgs->shown.isEmpty());
}

TEST_F(RecordLinkTest, PickerLinksItsAnswerAndZeroKeepsTheLink) {
    for (bool focusKey : {false, true}) {
        SCOPED_TRACE(focusKey ? "cursor to the key after the picker" : "cursor stays");
        ScreenDouble clientes("frmclientes");
        LinkHost h(focusKey);
        editing(h);
        drive(&h).click("txtNext");
        clientes.answers = {3};
        drive(&h).click("cmdClientes");
        EXPECT_EQ(clientes.modes(), QList<Mode>{Mode::Picker});
        EXPECT_EQ(h.link->code(), 3);
        EXPECT_EQ(h.key()->text(), "33333333C");
        EXPECT_EQ(h.link->field("nombre"), "LUIS");
        // "Volver" in the picker: the link, the key box and the panel stay as they were (the
        // panel is empty only while the picker is open)...
        drive(&h).click("txtNext");
        QString nameDuringPicker = "?";
        clientes.onCall = [&](const Screens::Call&) { nameDuringPicker = h.link->field("nombre"); };
        drive(&h).click("cmdClientes");
        clientes.onCall = {};
        EXPECT_EQ(nameDuringPicker, "");
        EXPECT_EQ(h.link->code(), 3);
        EXPECT_EQ(h.key()->text(), "33333333C");
        EXPECT_EQ(h.link->field("nombre"), "LUIS");
        EXPECT_EQ(h.focusWidget(), focusKey ? h.key() : h.next);
        // ...so a miss answered "No" afterwards puts back the linked record's key.
        msgs->answers = {false};
        typeKey(h, "00000000X");
        drive(&h).leave("txtDni");
        EXPECT_EQ(h.key()->text(), "33333333C");
        EXPECT_EQ(h.link->code(), 3);
    }
}

// The command buttons take no focus, so a click does not leave the key box: the command
// runs the look-up first, question included, and then acts on the new link.
TEST_F(RecordLinkTest, CommandRunsThePendingLookupFirst) {
    ScreenDouble clientes("frmclientes");
    clientes.answers = {0};
    struct Case {
        QString typed;
        QList<bool> answers;
        qint64 seen;
        int questions;
    };
    const Case cases[] = {
        {"33333333C", {}, 3, 0}, {"99999999Z", {true}, 0, 1}, {"99999999Z", {false}, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        LinkHost h;
        editing(h);
        msgs->shown.clear();
        msgs->answers = c.answers;
        QList<qint64> seenAtQuestion;
        msgs->onShow = [&](const Msg::Shown&) { seenAtQuestion << qint64(h.seenByCommand.size()); };
        typeKey(h, c.typed);
        drive(&h).click("cmdAceptar");
        EXPECT_EQ(h.focusWidget(), h.key()); // the click did not move the cursor
        EXPECT_EQ(h.seenByCommand, QList<qint64>{c.seen});
        EXPECT_EQ(msgs->shown.size(), c.questions);
        for (qint64 before : seenAtQuestion)
            EXPECT_EQ(before, 0); // the question came before the command
        // Leaving the box afterwards does not look the same key up again.
        drive(&h).click("txtNext");
        EXPECT_EQ(msgs->shown.size(), c.questions);
        msgs->onShow = {};
    }
    // Nothing pending (the box was left, or not edited since): the command only acts.
    LinkHost h;
    editing(h);
    drive(&h).click("txtNext");
    msgs->shown.clear();
    drive(&h).click("cmdAceptar");
    EXPECT_TRUE(msgs->shown.isEmpty());
    EXPECT_EQ(h.seenByCommand, QList<qint64>{2});
}

// Enter in the key box looks the key up and moves on, as Tab does.
TEST_F(RecordLinkTest, EnterLooksTheKeyUpAsTabDoes) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        LinkHost h;
        editing(h);
        typeKey(h, "33333333C");
        drive(&h).key("txtDni", key);
        EXPECT_EQ(h.link->code(), 3);
        EXPECT_EQ(h.link->field("nombre"), "LUIS");
        EXPECT_NE(h.focusWidget(), h.key());
        EXPECT_TRUE(msgs->shown.isEmpty());
    }
}

TEST_F(RecordLinkTest, LinkBoxOfThePanelActsInEveryState) {
    run(db(), "UPDATE cliente SET email = 'ana@taller.es' WHERE cod_cliente = 2");
    LinkHost h;
    editing(h);
    int followed = 0;
    QObject::connect(h.link, &RecordLink::followed, [&] { ++followed; });
    for (bool edit : {true, false}) {
        h.link->setEditing(edit);
        drive(&h).click("txtEmail");
    }
    EXPECT_EQ(platform.calls, QStringList({"openDocument mailto:ana@taller.es",
                                           "openDocument mailto:ana@taller.es"}));
    EXPECT_EQ(followed, 2);
}
