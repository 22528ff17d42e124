/*
 * Tests the address block: the province that follows the postal code, the message when provinces
 * cannot be read, and the grid places and country list that its options give. Each test builds a
 * block on a page of its own, and a change of the postal box is enough to run the look-up in the
 * fixture's store.
 */
#include "support/fixture.h"
#include "ui/addressblock.h"
#include "ui/upperlineedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QTest>

using namespace velmor;
using velmor::test::DataFolderTest;

using AddressBlockTest = DataFolderTest;

TEST_F(AddressBlockTest, PostalCodeFillsTheProvince) {
    QWidget page;
    auto* g = new QGridLayout(&page);
    AddressBlock a(&page, g, 0);
    struct Case {
        QString typed, province;
    };
    // The first two digits decide, so "0800" already gives BARCELONA; one digit, or a pair with no
    // province, gives a blank.
    const Case cases[] = {{"2", ""},  {"28", "MADRID"}, {"28001", "MADRID"}, {"0800", "BARCELONA"},
                          {"99", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        a.postal->clear();
        QTest::keyClicks(a.postal, c.typed + "x9999"); // digits only, five at most
        // The keys above leave more than the case's text ("28" becomes 28999), so the text is set
        // back before the province is compared.
        a.postal->setText(c.typed);
        EXPECT_EQ(a.provincia->text(), c.province);
    }
    a.postal->clear();
    QTest::keyClicks(a.postal, "28x0019");
    EXPECT_EQ(a.postal->text(), "28001");
    EXPECT_TRUE(a.provincia->isReadOnly());
    EXPECT_EQ(a.pais, nullptr);
}

// The store not answering (another workstation holding it) is said, and the province blank.
TEST_F(AddressBlockTest, ProvinceThatCannotBeReadIsSaid) {
    QWidget page;
    auto* g = new QGridLayout(&page);
    AddressBlock a(&page, g, 0);
    // Set while the table can still be read, so that the blank expected below also means the
    // earlier province does not linger.
    a.postal->setText("28");
    run(db(), "ALTER TABLE provincias RENAME TO provincias_fuera");
    a.postal->setText("08");
    EXPECT_EQ(a.provincia->text(), "");
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_FALSE(msgs->shown.first().text.isEmpty());
    run(db(), "ALTER TABLE provincias_fuera RENAME TO provincias");
}

// The block starts at row 2, so the address stands in row 2, the postal code in row 3 and the
// country in row 4. The postal code takes column 1 when it goes first, and column 3 otherwise.
TEST_F(AddressBlockTest, LayoutOrderAndCountries) {
    run(db(), "INSERT INTO paises (pais) VALUES ('ZZLANDIA')");
    for (bool postalFirst : {false, true}) {
        SCOPED_TRACE(postalFirst);
        QWidget page;
        auto* g = new QGridLayout(&page);
        AddressBlock a(&page, g, 2,
                       {.townLength = 30,
                        .postalFirst = postalFirst,
                        .country = true,
                        .postalName = "txtC_postal"});
        int row, col, rs, cs;
        g->getItemPosition(g->indexOf(a.direccion), &row, &col, &rs, &cs);
        EXPECT_EQ(row, 2);
        EXPECT_EQ(cs, 3); // both columns
        g->getItemPosition(g->indexOf(a.postal), &row, &col, &rs, &cs);
        EXPECT_EQ(row, 3);
        EXPECT_EQ(col, postalFirst ? 1 : 3);
        g->getItemPosition(g->indexOf(a.pais), &row, &col, &rs, &cs);
        EXPECT_EQ(row, 4);
        EXPECT_EQ(a.postal->objectName(), "txtC_postal");
        EXPECT_EQ(a.poblacion->maxLength(), 30);
        ASSERT_NE(a.pais, nullptr);
        EXPECT_EQ(a.pais->itemText(0), "ESPAÑA");
        // At least 1 means found and listed after ESPAÑA, which holds place 0; a missing country
        // would give -1.
        EXPECT_GE(a.pais->findText("ZZLANDIA"), 1);
        EXPECT_EQ(a.pais->currentIndex(), -1);
    }
}
