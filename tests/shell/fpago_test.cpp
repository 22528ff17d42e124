#include "core/payment.h"
#include "shell/frmfpago.h"
#include "support/fixture.h"
#include "ui/upperlineedit.h"

#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <unistd.h>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;

class FpagoTest : public DataFolderTest {
protected:
};

TEST_F(FpagoTest, NewCancelBlankNameAndSave) {
    FrmFpago f(nullptr);
    f.show();
    EXPECT_EQ(f.names(), QStringList({"CONTADO"}));
    EXPECT_TRUE(drive(&f).enabled("cmdModificar"));
    f.nuevo();
    EXPECT_EQ(f.names(), QStringList({""}));
    EXPECT_FALSE(drive(&f).enabled("cmdSalir"));
    f.cancelar();
    EXPECT_EQ(f.names(), QStringList({"CONTADO"}));
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar"));
    f.nuevo();
    drive(&f).type("txtNombre", "   ");
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList({"Introduzca la forma de pago"}));
    EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
    EXPECT_TRUE(f.editing());
    drive(&f).type("txtNombre", "transferencia de una cuenta bancaria muy larga");
    f.guardar();
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(f.names(), QStringList({"CONTADO", "TRANSFERENCIA DE UNA CUENTA BA"}));
    EXPECT_EQ(paymentMethods(db()), f.names());
    EXPECT_EQ(paymentMethodsWithAll(db()).first(), "TODAS");
}

TEST_F(FpagoTest, RenameWarnsAndChangesThatRowOnly) {
    run(db(), "INSERT INTO fpago (nombre) VALUES ('TARJETA')");
    run(db(), "UPDATE cliente SET fpago = 'TARJETA' WHERE cod_cliente = 1");
    FrmFpago f(nullptr);
    f.show();
    f.clickRow(1);
    f.modificar();
    EXPECT_EQ(msgs->shown.last().kind, Msg::Kind::Stop);
    EXPECT_EQ(msgs->texts().last(),
              "SI MODIFICA LA FORMA DE PAGO AFECTARA A LAS VENTAS/COMPRAS CON DICHA FORMA DE PAGO");
    EXPECT_EQ(f.names(), QStringList({"TARJETA"}));
    drive(&f).type("txtNombre", "VISA");
    f.guardar();
    EXPECT_EQ(f.names(), QStringList({"CONTADO", "VISA"}));
    // Records keep the name they were stored with.
    EXPECT_EQ(scalar(db(), "SELECT fpago FROM cliente WHERE cod_cliente = 1").toString(),
              "TARJETA");
    // A row deleted on another workstation meanwhile is not renamed unseen.
    f.clickRow(1);
    f.modificar();
    drive(&f).type("txtNombre", "MASTERCARD");
    run(second()->db(), "UPDATE fpago SET deleted = 1 WHERE nombre = 'VISA'");
    msgs->shown.clear();
    f.guardar();
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains("eliminado desde otro puesto"));
    EXPECT_FALSE(f.editing());
    EXPECT_EQ(f.names(), QStringList({"CONTADO"}));
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM fpago WHERE nombre = 'MASTERCARD'").toInt(), 0);
}

TEST_F(FpagoTest, DeleteLastRowLeavesEmptyList) {
    FrmFpago f(nullptr);
    f.show();
    msgs->answers = {true};
    f.eliminar();
    EXPECT_TRUE(f.names().isEmpty());
    EXPECT_FALSE(drive(&f).enabled("cmdModificar") || drive(&f).enabled("cmdBorrar"));
    f.eliminar();
    EXPECT_EQ(msgs->texts().last(), "Seleccione la Forma de Pago que desee eleminar");
    // From the empty table: the database gives the key; a name may be stored twice.
    for (int i = 0; i < 2; ++i) {
        f.nuevo();
        drive(&f).type("txtNombre", "tarjeta");
        f.guardar();
    }
    EXPECT_EQ(f.names(), QStringList({"TARJETA", "TARJETA"}));
    EXPECT_EQ(paymentMethods(db()), f.names());
    EXPECT_EQ(scalar(db(), "SELECT count(DISTINCT cod_pa) FROM fpago WHERE deleted = 0 "
                           "AND cod_pa > 0")
                  .toInt(),
              2);
    EXPECT_TRUE(drive(&f).enabled("cmdModificar") && drive(&f).enabled("cmdBorrar"));
}

TEST_F(FpagoTest, FailedCommitShowsTheEngineTextAndCancels) {
    run(db(), "INSERT INTO fpago (nombre) VALUES ('TARJETA')");
    run(db(), "CREATE TRIGGER no_altas BEFORE INSERT ON fpago "
              "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    run(db(), "CREATE TRIGGER no_cambios BEFORE UPDATE ON fpago "
              "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END");
    FrmFpago f(nullptr);
    f.show();
    const QStringList all{"CONTADO", "TARJETA"};
    const std::function<void()> attempts[] = {
        [&] {
            f.nuevo();
            drive(&f).type("txtNombre", "VISA");
            f.guardar();
        }, // new row
        [&] {
            f.clickRow(1);
            f.modificar();
            drive(&f).type("txtNombre", "VISA");
            f.guardar();
        }, // rename
        [&] {
            msgs->answers = {true};
            f.clickRow(1);
            f.eliminar();
        }, // delete
    };
    for (const auto& attempt : attempts) {
        msgs->shown.clear();
        attempt();
        ASSERT_FALSE(msgs->texts().isEmpty());
        EXPECT_TRUE(msgs->texts().last().contains("registro bloqueado"))
            << msgs->texts().last().toStdString();
        EXPECT_EQ(msgs->shown.last().timeoutMs, 0);
        EXPECT_FALSE(f.editing());
        EXPECT_EQ(f.names(), all);
        EXPECT_TRUE(drive(&f).enabled("cmdNuevo") && drive(&f).enabled("cmdSalir"));
    }
    EXPECT_EQ(paymentMethods(db()), all);
}

TEST(AccountLine, ReservedNamesOnly) {
    struct Case {
        const char* method;
        bool cuenta;
        const char* icu;
    };
    for (const Case& c : {Case{"DOMICILIACION", false, "ES11 1111  BICCLI"},
                          Case{"DOMICIALIZAR", false, "ES11 1111  BICCLI"},
                          Case{"TRANSFERENCIA", false, "ES99 9999  BICTALLER"},
                          Case{"TRANSFERIR", false, "ES99 9999  BICTALLER"},
                          Case{"CONTADO", true, "ANTES"}, Case{"TARJETA", true, "ANTES"}}) {
        G().setText("ICU", "ANTES");
        setAccountLine(c.method, "ES11 1111", "BICCLI", "ES99 9999", "BICTALLER");
        EXPECT_EQ(G().flag("CUENTA"), c.cuenta) << c.method;
        EXPECT_EQ(G().text("ICU"), c.icu) << c.method;
    }
}

namespace {
// The data folder's files out of reach for the life of this object, as when the share that
// holds them is gone from the network: no entry of the folder can be read, written or made
// (for the root account too, which acts as another account meanwhile).
class ShareGone {
public:
    explicit ShareGone(const QString& folder)
        : folders_({folder + "/BD", folder + "/Tablas Libres"}) {
        for (const QString& f : folders_)
            QFile::setPermissions(f, QFileDevice::Permissions());
        if (geteuid() == 0) wasRoot_ = seteuid(65534) == 0;
    }
    ~ShareGone() {
        if (wasRoot_) (void)seteuid(0);
        for (const QString& f : folders_)
            QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
    }

private:
    QStringList folders_;
    bool wasRoot_ = false;
};
} // namespace

// The share of the data folder gone in the middle of a session: the save is refused with a
// Spanish message, and nothing stored before is lost; once the share is back the data folder
// opens whole and the save can be made again.
TEST_F(FpagoTest, ASaveWhileTheShareIsGoneIsToldInSpanishAndLosesNothing) {
    FrmFpago f(nullptr);
    f.show();
    f.nuevo();
    drive(&f).type("txtNombre", "TRANSFERENCIA");
    f.guardar();
    ASSERT_EQ(paymentMethods(db()), QStringList({"CONTADO", "TRANSFERENCIA"}));
    {
        const ShareGone gone(dir.path());
        f.nuevo();
        drive(&f).type("txtNombre", "TARJETA");
        msgs->shown.clear();
        f.guardar();
        ASSERT_EQ(msgs->shown.size(), 1);
        // Spanish, the engine's own words at most in brackets after it.
        const QString told = msgs->shown.first().text;
        const QString said = QString(told).remove(QRegularExpression("\\(.*\\)"));
        for (const char* english : {"unable", "database", "disk", "error", "file", "write"})
            EXPECT_FALSE(said.contains(english, Qt::CaseInsensitive)) << told.toStdString();
        EXPECT_TRUE(said.contains("datos")) << told.toStdString();
        EXPECT_FALSE(f.editing());
    }
    // The share back: the same session saves again.
    f.nuevo();
    drive(&f).type("txtNombre", "TARJETA");
    f.guardar();
    EXPECT_EQ(paymentMethods(db()), QStringList({"CONTADO", "TARJETA", "TRANSFERENCIA"}));
    // What was stored is there, and nothing half written.
    store.reset();
    store = Store::open(dir.path(), 2000);
    Store::setCurrent(store.get());
    EXPECT_EQ(scalar(db(), "PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(paymentMethods(db()), QStringList({"CONTADO", "TARJETA", "TRANSFERENCIA"}));
}
