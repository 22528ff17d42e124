/*
 * Checks part prices with and without VAT, the bar code of a product number, and the letters that
 * stand for a cost. The first tests compare computed values with hand-worked ones and read bar
 * codes back into their number. The last one works on the databases of a data folder, where the
 * next product number follows the stored ones up to 999999.
 */
#include "core/document/costcode.h"
#include "core/document/partprices.h"
#include "core/document/productcode.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }
} // namespace

TEST(PartPrices, VatCostsAndDefaultPrice) {
    PartPrices p;
    p.impuestos = d("21");
    p.costo1 = d("100");
    p.costo2 = d("5");
    p.precioms = d("10,05");
    p.precioos = d("80");
    p.precioys = d("50");
    p.precioventa = "MAXIMO";
    EXPECT_EQ(p.costo3(), d("121"));
    EXPECT_EQ(p.costototal1(), d("100"));
    // Only costo1 bears VAT in this sum: 121 + 5 = 126. For an exempt part it is 100 + 5 = 105.
    EXPECT_EQ(p.costototal2(), d("126"));
    EXPECT_EQ(p.preciomc(), d("12,1605")); // kept whole until stored
    EXPECT_EQ(p.precioyc(), d("60,5"));
    const Row stored = p.computedFields();
    // Rounding to cents happens on the way to storage: 12,1605 becomes 1216.
    EXPECT_EQ(stored.value("preciomc").toLongLong(), 1216);
    EXPECT_EQ(stored.value("costototal2").toLongLong(), 12600);
    EXPECT_EQ(stored.value("pfinal").toLongLong(), 1005);

    // The default kind picks the price without VAT; the label shows it with VAT.
    p.precioventa = "OFERTA";
    EXPECT_EQ(*p.pfinal(), d("80"));
    EXPECT_EQ(*p.labelPrice(), d("96,8"));
    p.precioventa = "MINIMO";
    EXPECT_EQ(*p.pfinal(), d("50"));
    p.precioventa = "";
    // With no price to give, the result is empty rather than 0, so a caller must test it before
    // dereferencing.
    EXPECT_FALSE(p.pfinal());
    EXPECT_FALSE(p.computedFields().contains("pfinal")); // left as it was

    // Exempt: every VAT-inclusive amount equals its amount without VAT, and back.
    p.exento = true;
    EXPECT_EQ(p.precioyc(), d("50"));
    EXPECT_EQ(p.costo3(), d("100"));
    EXPECT_EQ(p.costototal2(), d("105"));
    p.exento = false;
    EXPECT_EQ(p.precioyc(), d("60,5"));
}

TEST(ProductCode, BarCodeOfAProductAndItsScan) {
    struct Case {
        qint64 code;
        const char* ean;
    } cases[] = {{1, "1900000109095"},
                 {7, "1900000709097"},
                 {42, "1900004209098"},
                 {999999, "1999999909090"}};
    for (const auto& c : cases) {
        // The text is 19, six digits of product number, 0909 and a check digit: 42 gives 19 000042
        // 0909 8. barras() is the same text without the check digit.
        EXPECT_EQ(ProductCode::ean13(c.code), c.ean) << c.code;
        EXPECT_EQ(ProductCode::barras(c.code), QString(c.ean).left(12));
        EXPECT_EQ(ProductCode::fromScan(c.ean), c.code);
    }
    for (qint64 outside : {0, -1, 1000000}) {
        EXPECT_TRUE(ProductCode::barras(outside).isEmpty()) << outside;
        EXPECT_TRUE(ProductCode::ean13(outside).isEmpty()) << outside;
    }
    // Only characters 3 to 8 count: a foreign code finds the part of that number.
    EXPECT_EQ(ProductCode::fromScan("5412345678908"), 123456);
    EXPECT_EQ(ProductCode::fromScan(" 1900004209098 "), 42);
    // A scan needs thirteen digits once trimmed; one that begins with 0 is refused too.
    for (const char* nothing : {"190000420909", "0900004209098", "", "19000042090X8", "1"})
        EXPECT_FALSE(ProductCode::fromScan(nothing)) << nothing;
}

TEST(CostCode, LettersOfTheWord) {
    struct Case {
        const char* cost;
        const char* word;
        const char* code;
    } cases[] = {
        {"12,50", "ABCDEFGHIJ", "AB.EJ"},
        {"987,65", "ABCDEFGHIJ", "IHG.FE"},
        {"0", "ABCDEFGHIJ", "J.JJ"},
        {"12,5", "ABCDEFGHIJ", "AB.EJ"},
        {"12345,67", "ABCDEFGHIJ", "ABCDE.FG"}, // beyond seven characters: every digit kept
        {"3,004", "ABCDEFGHIJ", "C.JJ"},        // rounded to cents first
        {"12,50", "A CDEFGHIJ", "A.EJ"},        // a blank letter gives nothing
        {"12,50", "ABC", "AB."},                // a short word as well
    };
    // Digit 1 takes the first letter, 9 the ninth and 0 the tenth: 12,50 gives A, B, a point, E
    // and J.
    for (const auto& c : cases)
        EXPECT_EQ(CostCode::encode(d(c.cost), c.word), c.code) << c.cost << " " << c.word;
}

class CatalogueCodeTest : public DataFolderTest {};

TEST_F(CatalogueCodeTest, ShippedWordAndTheLastProductCode) {
    const QString word = CostCode::word(libres());
    ASSERT_EQ(word.size(), 10);
    EXPECT_EQ(CostCode::encode(d("0"), word), QString("%1.%1%1").arg(word.at(9)));

    {
        WriteTxn t(db());
        // take() hands out a number without inserting its row, so the test inserts the rows itself
        // to move the count on.
        EXPECT_EQ(ProductCode::take(t), 1);
        insertRow(db(), "producto", {{"cod_producto", 999998}});
        EXPECT_EQ(ProductCode::take(t), 999999);
        insertRow(db(), "producto", {{"cod_producto", 999999}});
        t.commit();
    }
    // The first transaction ends with its block, before this one starts on the same database.
    WriteTxn t(db());
    try {
        ProductCode::take(t);
        ADD_FAILURE() << "a code beyond 999999 was handed out";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(ProductCode::fullText));
    }
}
