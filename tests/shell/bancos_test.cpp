/*
 * Drives the bank form through its public calls and named widgets, then checks what it displays,
 * which messages it raised and what the banco table holds. A record goes in by nuevo, typing and
 * guardar; a search needs a key chosen first, then text, then a click on a row, which fills the
 * boxes. The same form is also opened as a picker, where a click or a save gives the result, and
 * for consultation. A second connection to the data folder stands for another workstation.
 */
#include "shell/frmbancos.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::drive;
using State = MasterForm::State;

class BancosTest : public DataFolderTest {
protected:
    // isHidden tells whether the widget itself was hidden, so the answer does not depend on the
    // form being on screen, as isVisible would. The name must exist in the form, since the pointer
    // found is used directly.
    static bool shown(QWidget* f, const char* name) {
        return !f->findChild<QWidget*>(name)->isHidden();
    }
    // Fills just the two boxes that guardar insists on. A refused save is not noticed here;
    // callers that care compare the returned code with the one they expect.
    qint64 addBank(FrmBancos& f, const QString& name, const QString& tel) {
        f.nuevo();
        drive(&f).type("txtNombre", name);
        drive(&f).type("txtTelefono1", tel);
        f.guardar();
        return f.currentCode();
    }
};

TEST_F(BancosTest, ControlTablePerState) {
    FrmBancos f(nullptr);
    f.show();
    // Nuevo Modificar Eliminar Guardar Cancelar Volver | Buscar chooser text | list fields
    struct Expect {
        // The rows below fill these by position, so a field added or moved here must be moved in
        // every check call too.
        bool n, m, e, g, c, v, buscar, chooser, text, list, fields;
    };
    auto check = [&](const Expect& x, const char* where) {
        // The same assertions run for each state, and the trace adds the state's name to a
        // failure.
        SCOPED_TRACE(where);
        EXPECT_EQ(drive(&f).enabled("cmdNuevo"), x.n);
        EXPECT_EQ(drive(&f).enabled("cmdModificar"), x.m);
        EXPECT_EQ(drive(&f).enabled("cmdBorrar"), x.e);
        EXPECT_EQ(drive(&f).enabled("cmdAceptar"), x.g);
        EXPECT_EQ(drive(&f).enabled("cmdCancelar"), x.c);
        EXPECT_EQ(drive(&f).enabled("cmdSalir"), x.v);
        EXPECT_EQ(shown(&f, "cmdBuscar"), x.buscar);
        EXPECT_EQ(shown(&f, "cboBuscar"), x.chooser);
        EXPECT_EQ(shown(&f, "txtBuscar"), x.text);
        EXPECT_EQ(f.findChild<QTableView*>("list1")->isEnabled(), x.list);
        EXPECT_EQ(!drive(&f).find<QLineEdit>("txtNombre")->isReadOnly(), x.fields);
        // Outside the table because it holds in each state checked, even while the other boxes are
        // open for typing: the province comes from the postal code and the code from the
        // numbering.
        EXPECT_TRUE(drive(&f).find<QLineEdit>("txtProvincia")->isReadOnly());
        EXPECT_TRUE(drive(&f).find<QLineEdit>("txtCodigo")->isReadOnly());
    };
    check({1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, "Idle");
    f.nuevo();
    check({0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}, "New record");
    drive(&f).type("txtNombre", "BANCO NORTE");
    drive(&f).type("txtTelefono1", "915550000");
    f.guardar();
    check({1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "Record shown");
    f.buscarPressed();
    check({1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0}, "Key choice");
    // The none state: neither the list nor the boxes keep the record.
    EXPECT_EQ(f.rowsShown().size(), 0);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtCodigo")->text(), "");
    // Choosing the key swaps the chooser for the text box; the two are not shown together in any
    // state checked here.
    f.chooseKey(0);
    check({1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0}, "Searching");
    EXPECT_EQ(f.state(), State::Searching);
    test::typeSearch(&f, "BANCO");
    f.clickRow(0);
    check({1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "Record shown after a click");
    f.modificar();
    check({0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}, "Changing");
    // Cancelling a change ends in Idle with empty boxes, not back at the record that was being
    // changed.
    f.cancelar();
    check({1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, "Idle after Cancelar");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "");
}

TEST_F(BancosTest, CodesRequiredOrderCancelAndModify) {
    FrmBancos f(nullptr);
    f.show();
    f.nuevo();
    // Both boxes are empty here, yet one message comes: the check stops at the first missing box.
    // The second guardar has the name and so reaches the telephone.
    f.guardar();
    drive(&f).type("txtNombre", "BANCO");
    f.guardar();
    EXPECT_EQ(msgs->texts(), QStringList({"Introduzca el nombre del banco",
                                          "Introduzca el 1º Teléfono del banco"}));
    EXPECT_EQ(msgs->shown.first().timeoutMs, 3000);
    EXPECT_EQ(f.state(), State::NewRecord);
    // The refused save keeps the new record open and puts the focus on the box that is missing.
    EXPECT_EQ(f.focusWidget(), drive(&f).find<QLineEdit>("txtTelefono1"));
    f.cancelar();
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM banco").toInt(), 0);
    // Code 1 also shows that the two refused saves and the cancelled record used up no number.
    EXPECT_EQ(addBank(f, "UNO", "1"), 1);
    EXPECT_EQ(addBank(f, "DOS", "2"), 2);
    f.modificar();
    drive(&f).type("txtNombre", "DOS BIS");
    f.guardar();
    EXPECT_EQ(f.currentCode(), 2);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "DOS BIS");
    for (int i = 3; i <= 5; ++i)
        addBank(f, QString("B%1").arg(i), "3");
    // One answer for each question, in order: the first eliminar gets No, the second Yes.
    msgs->answers = {false, true};
    f.eliminar(); // answered No
    EXPECT_EQ(f.state(), State::RecordShown);
    f.eliminar(); // answered Yes
    EXPECT_EQ(f.state(), State::Idle);
    // Deleting marks the row and leaves it in the table, so its code 5 stays taken and the next
    // bank gets 6.
    EXPECT_EQ(scalar(db(), "SELECT deleted FROM banco WHERE cod_banc = 5").toInt(), 1);
    EXPECT_EQ(addBank(f, "SEIS", "6"), 6);
    // Purged codes are not handed out again (high-water mark), not even the highest ones.
    run(db(), "DELETE FROM banco WHERE cod_banc >= 5");
    // The purge took 5 and 6, leaving 4 as the highest stored code. Counting from the rows would
    // give 5; the expected 7 follows the last code handed out.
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
    drive(&f).search(0, "GA");
    EXPECT_EQ(names(), QStringList({"GALICIA", "GARANTIA"}));
    test::typeSearch(&f, "gal");
    EXPECT_EQ(names(), QStringList()); // case-sensitive: typed text is upper case in the box
    test::typeSearch(&f, "");
    // An empty prefix matches every bank, so all four come back.
    EXPECT_EQ(names().size(), 4);
    // The percent sign must be taken as plain text. As a wildcard, the lone "%" below would list
    // all four banks instead of none.
    test::typeSearch(&f, "CAJA 50%");
    EXPECT_EQ(names(), QStringList({"CAJA 50%"}));
    test::typeSearch(&f, "%");
    EXPECT_TRUE(names().isEmpty());
    // Key 1 searches the first telephone: 911 and 915 begin with 91, while 981 and 600 do not.
    drive(&f).search(1, "91");
    EXPECT_EQ(names(), QStringList({"BANCO GALLEGO", "GARANTIA"}));
    // The boxes stay empty until a row is clicked.
    EXPECT_FALSE(f.findChild<QToolButton*>("cmdModificar")->isEnabled());
    // Row 1 is the second of the two found, GARANTIA. The click also narrows the list to that
    // bank.
    f.clickRow(1);
    EXPECT_EQ(f.state(), State::RecordShown);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "GARANTIA");
    EXPECT_EQ(f.rowsShown().size(), 1);
}

TEST_F(BancosTest, PostalCodeFillsProvince) {
    FrmBancos f(nullptr);
    f.show();
    f.nuevo();
    drive(&f).type("txtPostal", "2");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "");
    // The keys are added to the 2 already in the box, making 28001, whose province is found. A
    // single digit was not enough.
    QTest::keyClicks(drive(&f).find<QLineEdit>("txtPostal"), "8001");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "MADRID");
    // A prefix that belongs to no province must clear the earlier MADRID rather than leave it
    // standing.
    drive(&f).type("txtPostal", "99");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtProvincia")->text(), "");
    drive(&f).type("txtPostal", "abc");
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtPostal")->text(), "");
}

TEST_F(BancosTest, PickerReturnsClickedOrSavedCodeAndZeroOnVolver) {
    {
        FrmBancos seed(nullptr);
        addBank(seed, "ALFA", "1");
    }
    {
        FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        // A picker opens ready to search, where the ordinary form starts in Idle.
        EXPECT_EQ(f.state(), State::KeyChoice);
        f.volver();
        EXPECT_EQ(f.result(), 0);
    }
    {
        FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        drive(&f).search(0, "AL");
        f.clickRow(0);
        EXPECT_EQ(f.result(), 1);
        EXPECT_FALSE(f.isVisible());
    }
    {
        FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
        f.show();
        // The save closes the picker, and the helper still reads the new code from the hidden
        // form.
        EXPECT_EQ(addBank(f, "BETA", "2"), 2);
        EXPECT_EQ(f.result(), 2);
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(BancosTest, FailedCommitShowsStoreTextAndLeavesNothing) {
    FrmBancos f(nullptr, {MasterForm::Mode::Picker, false, {}});
    f.show();
    f.nuevo();
    drive(&f).type("txtNombre", "ROTO");
    drive(&f).type("txtTelefono1", "1");
    // Another workstation holds the database: the save waits, then gives up whole.
    {
        // The lock lasts until the end of this block, so guardar must run inside it and the counts
        // below after it.
        const auto lock = lockedByAnother("BEGIN EXCLUSIVE");
        f.guardar();
    }
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains("otro puesto"))
        << msgs->texts().first().toStdString();
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM banco").toInt(), 0);
    // No numbering row either: taking the code and storing the bank succeed or fail together.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM numeracion WHERE tabla = 'banco'").toInt(), 0);
}

TEST_F(BancosTest, ChangeOfABankDeletedElsewhereFailsAndSaysSo) {
    FrmBancos f(nullptr);
    f.show();
    addBank(f, "ALFA", "1");
    f.modificar();
    drive(&f).type("txtNombre", "ALFA BIS");
    // The row is marked deleted after the form has loaded it, so only the save itself can find
    // out.
    run(second()->db(), "UPDATE banco SET deleted = 1 WHERE cod_banc = 1");
    f.guardar();
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains("eliminado desde otro puesto"));
    // Zero here, against the 3000 of the messages for a missing box.
    EXPECT_EQ(msgs->shown.first().timeoutMs, 0);
    EXPECT_EQ(f.state(), State::Idle);
    EXPECT_EQ(drive(&f).find<QLineEdit>("txtNombre")->text(), "");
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
    EXPECT_FALSE(drive(&c).enabled("cmdNuevo"));
    drive(&c).search(0, "A");
    c.clickRow(0);
    EXPECT_EQ(c.state(), State::RecordShown);
    EXPECT_FALSE(drive(&c).enabled("cmdModificar"));
    EXPECT_FALSE(drive(&c).enabled("cmdBorrar"));
    // A click shows the record and leaves the window open, unlike in a picker.
    EXPECT_TRUE(c.isVisible());
}
