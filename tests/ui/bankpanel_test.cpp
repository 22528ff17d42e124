#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/bankpanel.h"

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;

class BankPanelTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        insertRow(db(), "banco", {{"cod_banc", 1}, {"nombre", "ALFA"}, {"telefono1", "915551234"}});
        insertRow(db(), "banco", {{"cod_banc", 2}, {"nombre", "BETA"}, {"telefono1", "934440000"}});
    }
};

TEST_F(BankPanelTest, FollowsTheBankAndBlanksWhenDeleted) {
    BankPanel p(nullptr);
    p.showBank(1);
    EXPECT_EQ(p.field("nombre"), "ALFA");
    EXPECT_EQ(p.field("telefono1"), "915551234");
    run(db(), "UPDATE banco SET deleted = 1 WHERE cod_banc = 1");
    p.showBank(1);
    EXPECT_EQ(p.field("nombre"), "");
    EXPECT_EQ(p.code(), 1); // the stored code stays as it was
    p.showBank(0);
    EXPECT_EQ(p.field("nombre"), "");
}

// The bank picker through the registry: its answer is the record's bank as it comes.
TEST_F(BankPanelTest, ChooseShowsThePickersAnswer) {
    ScreenDouble bancos("frmbancos");
    BankPanel p(nullptr);
    p.showBank(1);
    bancos.answers = {2, 0};
    EXPECT_EQ(p.choose(), 2);
    EXPECT_EQ(p.field("nombre"), "BETA");
    EXPECT_EQ(p.choose(), 0);
    EXPECT_EQ(p.field("nombre"), "");
    EXPECT_EQ(bancos.modes(), QList<Screens::Mode>({Screens::Mode::Picker, Screens::Mode::Picker}));
}

// A store that cannot answer is said; the panel is blank.
TEST_F(BankPanelTest, BankThatCannotBeReadIsSaid) {
    BankPanel p(nullptr);
    run(db(), "ALTER TABLE banco RENAME TO banco_fuera");
    p.showBank(1);
    EXPECT_EQ(p.field("nombre"), "");
    EXPECT_EQ(msgs->shown.size(), 1);
    run(db(), "ALTER TABLE banco_fuera RENAME TO banco");
}
