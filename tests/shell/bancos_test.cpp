#include "shell/frmbancos.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using State = MasterForm::State;

class BancosTest : public DataFolderTest {
protected:
    static QLineEdit* box(QWidget* f, const char* name) { return f->findChild<QLineEdit*>(name); }
    static bool on(QWidget* f, const char* name) {
        return f->findChild<QToolButton*>(name)->isEnabled();
    }
    static bool shown(QWidget* f, const char* name) {
        return !f->findChild<QWidget*>(name)->isHidden();
    }
    void type(QWidget* f, const char* name, const QString& text) {
        QLineEdit* e = box(f, name);
        e->clear();
        QTest::keyClicks(e, text);
    }
    qint64 addBank(FrmBancos& f, const QString& name, const QString& tel) {
        f.nuevo();
        type(&f, "txtNombre", name);
        type(&f, "txtTelefono1", tel);
        f.guardar();
        return f.currentCode();
    }
    void search(FrmBancos& f, int key, const QString& text) {
        f.buscarPressed();
        f.chooseKey(key);
        f.findChild<QLineEdit*>("txtBuscar")->setText(text);
    }
};

TEST_F(BancosTest, ControlTablePerState) {
    FrmBancos f(nullptr);
    f.show();
    // Nuevo Modificar Eliminar Guardar Cancelar Volver | Buscar chooser text | list fields
    struct Expect {
        bool n, m, e, g, c, v, buscar, chooser, text, list, fields;
    };
    auto check = [&](const Expect& x, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(on(&f, "cmdNuevo"), x.n);
        EXPECT_EQ(on(&f, "cmdModificar"), x.m);
        EXPECT_EQ(on(&f, "cmdBorrar"), x.e);
        EXPECT_EQ(on(&f, "cmdAceptar"), x.g);
        EXPECT_EQ(on(&f, "cmdCancelar"), x.c);
        EXPECT_EQ(on(&f, "cmdSalir"), x.v);
        EXPECT_EQ(shown(&f, "cmdBuscar"), x.buscar);
        EXPECT_EQ(shown(&f, "cboBuscar"), x.chooser);
        EXPECT_EQ(shown(&f, "txtBuscar"), x.text);
        EXPECT_EQ(f.findChild<QTableWidget*>("list1")->isEnabled(), x.list);
        EXPECT_EQ(!box(&f, "txtNombre")->isReadOnly(), x.fields);
        EXPECT_TRUE(box(&f, "txtProvincia")->isReadOnly());
        EXPECT_TRUE(box(&f, "txtCodigo")->isReadOnly());
    };
    check({1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, "Idle");
    f.nuevo();
    check({0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}, "New record");
    type(&f, "txtNombre", "BANCO NORTE");
    type(&f, "txtTelefono1", "915550000");
    f.guardar();
    check({1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "Record shown");
    f.buscarPressed();
    check({1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0}, "Key choice");
    // The none state: neither the list nor the boxes keep the record.
    EXPECT_EQ(f.rowsShown().size(), 0);
    EXPECT_EQ(box(&f, "txtNombre")->text(), "");
    EXPECT_EQ(box(&f, "txtCodigo")->text(), "");
    f.chooseKey(0);
    check({1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0}, "Searching");
    EXPECT_EQ(f.state(), State::Searching);
    box(&f, "txtBuscar")->setText("BANCO");
    f.clickRow(0);
    check({1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "Record shown after a click");
    f.modificar();
    check({0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}, "Changing");
    f.cancelar();
    check({1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, "Idle after Cancelar");
    EXPECT_EQ(box(&f, "txtNombre")->text(), "");
}

TEST_F(BancosTest, CodesRequiredOrderCancelAndModify) {
    FrmBancos f(nullptr);
    f.show();
    f.nuevo();
    f.guardar();
    type(&f, "txtNombre", "BANCO");
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList({"Introduzca el nombre del banco",
                                          "Introduzca el 1º Teléfono del banco"}));
    EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
    EXPECT_EQ(f.state(), State::NewRecord);
    EXPECT_EQ(f.focusWidget(), box(&f, "txtTelefono1"));
    f.cancelar();
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM banco").toInt(), 0);
    EXPECT_EQ(addBank(f, "UNO", "1"), 1);
    EXPECT_EQ(addBank(f, "DOS", "2"), 2);
    f.modificar();
    type(&f, "txtNombre", "DOS BIS");
    f.guardar();
    EXPECT_EQ(f.currentCode(), 2);
    EXPECT_EQ(box(&f, "txtNombre")->text(), "DOS BIS");
    for (int i = 3; i <= 5; ++i)
        addBank(f, QString("B%1").arg(i), "3");
    msgs->answers = {false, true};
    f.eliminar(); // answered No
    EXPECT_EQ(f.state(), State::RecordShown);
    f.eliminar(); // answered Yes
    EXPECT_EQ(f.state(), State::Idle);
    EXPECT_EQ(scalar(db(), "SELECT deleted FROM banco WHERE cod_banc = 5").toInt(), 1);
    EXPECT_EQ(addBank(f, "SEIS", "6"), 6);
    // Purged codes are not handed out again (high-water mark), not even the highest ones.
    run(db(), "DELETE FROM banco WHERE cod_banc >= 5");
    EXPECT_EQ(addBank(f, "SIETE", "7"), 7);
}

TEST_F(BancosTest, PrefixSearchAtEveryKeystroke) {
    FrmBancos f(nullptr);
    f.show();
    addBank(f, "GALICIA", "981000000");
    addBank(f, "GARANTIA", "915000000");
    addBank(f, "BANCO GALLEGO", "911000000");
    addBank(f, "CAJA 50%", "600000000");
    auto names = [&] {
        QStringList out;
        for (const Row& r : f.rowsShown())
            out << r.value("nombre").toString();
        return out;
    };
    search(f, 0, "GA");
    EXPECT_EQ(names(), QStringList({"GALICIA", "GARANTIA"}));
    f.findChild<QLineEdit*>("txtBuscar")->setText("gal");
    EXPECT_EQ(names(), QStringList()); // case-sensitive: typed text is upper case in the box
    f.findChild<QLineEdit*>("txtBuscar")->setText("");
    EXPECT_EQ(names().size(), 4);
    f.findChild<QLineEdit*>("txtBuscar")->setText("CAJA 50%");
    EXPECT_EQ(names(), QStringList({"CAJA 50%"}));
    f.findChild<QLineEdit*>("txtBuscar")->setText("%");
    EXPECT_TRUE(names().isEmpty());
    search(f, 1, "91");
    EXPECT_EQ(names(), QStringList({"BANCO GALLEGO", "GARANTIA"}));
    // The boxes stay empty until a row is clicked.
    EXPECT_FALSE(f.findChild<QToolButton*>("cmdModificar")->isEnabled());
    f.clickRow(1);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(box(&f, "txtNombre")->text(), "GARANTIA");
    EXPECT_EQ(f.rowsShown().size(), 1);
}

TEST_F(BancosTest, PostalCodeFillsProvince) {
    FrmBancos f(nullptr);
    f.show();
    f.nuevo();
    type(&f, "txtPostal", "2");
    EXPECT_EQ(box(&f, "txtProvincia")->text(), "");
    QTest::keyClicks(box(&f, "txtPostal"), "8001");
    EXPECT_EQ(box(&f, "txtProvincia")->text(), "MADRID");
    type(&f, "txtPostal", "99");
    EXPECT_EQ(box(&f, "txtProvincia")->text(), "");
    type(&f, "txtPostal", "abc");
    EXPECT_EQ(box(&f, "txtPostal")->text(), "");
}

TEST_F(BancosTest, PickerReturnsClickedOrSavedCodeAndZeroOnVolver) {
    {
        FrmBancos seed(nullptr);
        addBank(seed, "ALFA", "1");
    }
    {
        FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        EXPECT_EQ(f.state(), State::KeyChoice);
        f.volver();
        EXPECT_EQ(f.result(), 0);
    }
    {
        FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        search(f, 0, "AL");
        f.clickRow(0);
        EXPECT_EQ(f.result(), 1);
        EXPECT_FALSE(f.isVisible());
    }
    {
        FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        EXPECT_EQ(addBank(f, "BETA", "2"), 2);
        EXPECT_EQ(f.result(), 2);
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(BancosTest, FailedCommitShowsStoreTextAndLeavesNothing) {
    FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
    f.show();
    f.nuevo();
    type(&f, "txtNombre", "ROTO");
    type(&f, "txtTelefono1", "1");
    // Another workstation holds the database: the save waits, then gives up whole.
    {
        const auto lock = lockedByAnother("BEGIN EXCLUSIVE");
        f.guardar();
    }
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains("otro puesto"))
        << msgs->texts().first().toStdString();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM banco").toInt(), 0);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM numeracion WHERE tabla = 'banco'").toInt(), 0);
}

TEST_F(BancosTest, ChangeOfABankDeletedElsewhereFailsAndSaysSo) {
    FrmBancos f(nullptr);
    f.show();
    addBank(f, "ALFA", "1");
    f.modificar();
    type(&f, "txtNombre", "ALFA BIS");
    run(second()->db(), "UPDATE banco SET deleted = 1 WHERE cod_banc = 1");
    f.guardar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains("eliminado desde otro puesto"));
    EXPECT_EQ(msgs->shown.first().timeoutMs, 0);
    EXPECT_EQ(f.state(), State::Idle);
    EXPECT_EQ(box(&f, "txtNombre")->text(), "");
    EXPECT_EQ(scalar(db(), "SELECT nombre FROM banco WHERE cod_banc = 1").toString(), "ALFA");
}

TEST_F(BancosTest, DeleteWithoutRecordAndConsultMode) {
    FrmBancos f(nullptr);
    f.show();
    f.eliminar();
    EXPECT_EQ(msgs->texts(), QStringList({"Seleccione el Banco que desee eleminar"}));
    addBank(f, "ALFA", "1");
    FrmBancos c(nullptr, {MasterForm::Mode::Consult, false, {}});
    c.show();
    EXPECT_FALSE(on(&c, "cmdNuevo"));
    search(c, 0, "A");
    c.clickRow(0);
    EXPECT_EQ(c.state(), State::RecordShown);
    EXPECT_FALSE(on(&c, "cmdModificar"));
    EXPECT_FALSE(on(&c, "cmdBorrar"));
    EXPECT_TRUE(c.isVisible());
}
