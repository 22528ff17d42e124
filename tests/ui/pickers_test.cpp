// A screen opened by another one to pick or to create a record lets anyone who may use the
// calling screen choose; "Nuevo", "Modificar" and "Eliminar" there need the picked screen's own
// permission, the one that gates it in the menu and the main window.
#include "catalogue/frmrepuestos.h"
#include "core/access.h"
#include "core/credentials.h"
#include "core/document/productcode.h"
#include "purchasing/frmpedido.h"
#include "sales/frmpresupuesto.h"
#include "shell/frmtipusu.h"
#include "shell/frmusuarios.h"
#include "support/fixture.h"
#include "support/screentour.h"
#include "ui/linegrid.h"
#include "ui/recordlink.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSet>
#include <QTimer>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using velmor::test::whenUp;
using State = MasterForm::State;

namespace {

const QStringList changing = {"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdAceptar"};

// The buttons of `changing` that the screen offers now.
QStringList offered(QWidget* screen) {
    QStringList out;
    for (const QString& name : changing)
        if (auto* b = screen->findChild<QToolButton*>(name); b && b->isEnabled()) out << name;
    return out;
}

} // namespace

class PickerTest : public DataFolderTest {
protected:
    // Logs in a user whose type grants every permission but those listed.
    qint64 loginWithout(const QList<int>& withheld, const QString& name = "PEPE") {
        const qint64 code = userWithout(withheld, name);
        loginAs(code, name);
        return code;
    }

    // What a screen opened in a mode offers as it comes up, and after its "Nuevo", "Modificar"
    // and "Eliminar" were run as a shortcut would run them (the buttons aside).
    struct Seen {
        bool opened = false;
        bool masterForm = false;
        QStringList offered, afterCommands;
    };
    Seen open(const QString& name, Screens::Mode mode) {
        Seen seen;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            if (!seen.opened) {
                seen.opened = true;
                seen.masterForm = qobject_cast<MasterForm*>(d) != nullptr;
                seen.offered = offered(d);
                if (auto* e = qobject_cast<EditScreen*>(d)) {
                    e->nuevo();
                    e->modificar();
                    e->eliminar();
                    seen.afterCommands = offered(d);
                }
            }
            d->done(QDialog::Rejected);
        });
        poll.start();
        Screens::call(name, nullptr, Screens::Call(mode, "12345678Z"));
        poll.stop();
        velmor::test::settle();
        return seen;
    }
};

// Every screen the registry knows, in every way another screen opens one to pick or create a
// record, for a user whose type lacks that screen's permission, and for one who has it.
TEST_F(PickerTest, EveryPickerOffersChangesOnlyWithThePickedScreensPermission) {
    const Screens::Mode modes[] = {Screens::Mode::Picker, Screens::Mode::PickerWithoutNew,
                                   Screens::Mode::CreateOnMiss, Screens::Mode::PickVehicle};
    int masterForms = 0;
    for (const QString& name : Screens::names()) {
        const int permission = permissionOf(name);
        if (permission == 0) continue; // nothing to lack
        for (Screens::Mode mode : modes) {
            SCOPED_TRACE(name.toStdString() + " mode " + std::to_string(int(mode)));
            loginWithout({permission}, QStringLiteral("SIN%1M%2").arg(permission).arg(int(mode)));
            const Seen without = open(name, mode);
            EXPECT_EQ(without.offered, QStringList());
            EXPECT_EQ(without.afterCommands, QStringList());

            loginAs(1);
            const Seen with = open(name, mode);
            EXPECT_EQ(with.opened, without.opened);
            if (with.masterForm) ++masterForms;
            // A create-on-miss call that its user may make opens on the new record.
            if (with.masterForm && mode == Screens::Mode::CreateOnMiss) {
                EXPECT_TRUE(with.offered.contains("cmdAceptar"));
            }
        }
    }
    EXPECT_GE(masterForms, 20); // the pickers of records and of the catalogue, in their modes
}

// A key typed into a link box of any screen and not found offers to create the record only to
// a user who may keep such records; anyone else is asked nothing (the screen that would open
// could create nothing).
TEST_F(PickerTest, AKeyNotFoundIsOfferedForCreationOnlyWhereTheUserMayCreate) {
    QSet<int> permissions; // of the screens the links create in
    const auto missesAsked = [&] {
        int asked = 0;
        velmor::test::forEachScreen([&](const QString&, Screens::Mode, QDialog* d) {
            for (RecordLink* l : d->findChildren<RecordLink*>()) {
                if (permissionOf(l->linkedScreen()) != 0)
                    permissions.insert(permissionOf(l->linkedScreen()));
                l->setEditing(true);
                l->keyBox()->setText("ZZ999999");
                msgs->shown.clear();
                msgs->answers = {false};
                l->lookup();
                for (const Msg::Shown& s : msgs->shown)
                    if (s.text.startsWith("¿Desea dar de alta")) ++asked;
                l->setEditing(false);
            }
        });
        return asked;
    };
    loginAs(1);
    const int byAdministrator = missesAsked();
    EXPECT_GE(byAdministrator, 5); // customer, insurer, assessor and the two supplier links
    loginWithout(QList<int>(permissions.begin(), permissions.end()));
    EXPECT_EQ(missesAsked(), 0);
}

// The accounts screen reached through "Asistente de Usuarios" of a document, by a user who may
// not keep accounts: a user can be chosen, no account made, changed or deleted.
TEST_F(PickerTest, TheUserPickerOfADocumentKeepsNoAccounts) {
    insertRow(db(), "usuarios", {{"cod_dep", 7}, {"nombre", encript1("ANA")}, {"cod_tip", 1}});
    const qint64 me = loginWithout({permissionOf("frmusuarios")});
    FrmPresupuesto estimate(nullptr);
    estimate.show();
    auto d = drive(&estimate);
    d.click("cmdNuevo");
    bool up = false;
    whenUp<FrmUsuarios>([&](FrmUsuarios* u) {
        up = true;
        EXPECT_EQ(drive(u).enabledOf({"cmdNuevo", "cmdModificar", "cmdBorrar", "cmdTipos"}),
                  QStringList());
        // Accounts are found by name only: no password is tried out here.
        auto* keys = drive(u).find<QComboBox>("cboBuscar");
        EXPECT_EQ(keys->count(), 1);
        EXPECT_EQ(keys->itemText(0), "NOMBRE");
        u->nuevo();
        EXPECT_NE(u->state(), State::NewRecord);
        drive(u).search(0, "ANA");
        u->clickRow(0);
        if (u->isVisible()) u->done(0); // not chosen: the test fails below, it does not hang
    });
    d.click("cmdUsuarios");
    EXPECT_TRUE(up);
    EXPECT_NE(estimate.document().header.value("codusu").toLongLong(), me);
    EXPECT_EQ(estimate.document().header.value("codusu").toLongLong(), 7);
    EXPECT_EQ(d.text("txtAutor"), "ANA");
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM usuarios").toInt(), 3);
}

// The type picker of the accounts screen, for a user who keeps accounts but not user types: a
// type can be given to the account, no type made or changed there.
TEST_F(PickerTest, TheTypePickerOfTheAccountsScreenKeepsNoTypes) {
    loginWithout({permissionOf("frmtipusu")});
    const int types = scalar(db(), "SELECT count(*) FROM tipousu").toInt();
    FrmUsuarios accounts(nullptr);
    accounts.show();
    auto d = drive(&accounts);
    d.click("cmdNuevo");
    ASSERT_EQ(accounts.state(), State::NewRecord);
    bool up = false;
    whenUp<FrmTipusu>([&](FrmTipusu* t) {
        up = true;
        EXPECT_EQ(drive(t).enabledOf({"cmdNuevo", "cmdModificar", "cmdBorrar"}), QStringList());
        t->nuevo();
        EXPECT_NE(t->state(), State::NewRecord);
        test::typeSearch(t, "SIN");
        t->clickRow(0);
        if (t->isVisible()) t->done(0);
    });
    d.click("cmdTipos");
    EXPECT_TRUE(up);
    EXPECT_EQ(d.text("txtTipo"), "SIN PEPE");
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu").toInt(), types);
}

// The part picker of a purchase order: a part scanned there is shown; only a user who keeps the
// inventory may go on to change it (its prices and stock). Either may put it on the order.
TEST_F(PickerTest, ThePartPickerChangesPartsOnlyWithTheInventoryPermission) {
    insertRow(db(), "producto", {{"cod_producto", 1}, {"venta", "FILTRO"}, {"actual", 4}});
    for (const bool keepsInventory : {false, true}) {
        SCOPED_TRACE(keepsInventory);
        if (keepsInventory)
            loginAs(1);
        else
            loginWithout({permissionOf("frmrepuestos")});
        FrmPedido order(nullptr);
        order.show();
        auto d = drive(&order);
        d.click("cmdNuevo");
        bool up = false;
        whenUp<FrmRepuestos>([&](FrmRepuestos* r) {
            up = true;
            auto p = drive(r);
            p.type("txtBarras", ProductCode::ean13(1));
            p.key("txtBarras", Qt::Key_Return);
            ASSERT_EQ(r->state(), State::RecordShown);
            EXPECT_EQ(p.enabledOf({"cmdNuevo", "cmdModificar", "cmdBorrar"}),
                      keepsInventory ? QStringList({"cmdNuevo", "cmdModificar", "cmdBorrar"})
                                     : QStringList());
            r->modificar();
            EXPECT_EQ(r->state(), keepsInventory ? State::Changing : State::RecordShown);
            r->cancelar();
            r->scanned(1);
            r->clickRow(0);
            if (r->isVisible()) r->done(0);
        });
        d.click("cmdRepuestos");
        EXPECT_TRUE(up);
        EXPECT_EQ(d.find<LineGrid>("grdRepuestos")->model()->rowCount(), 1);
        order.cancelar();
    }
}
