#include "core/document/productcode.h"
#include "support/fixture.h"
#include "ui/scanbox.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace velmor;

// A scanner types thirteen digits and then Enter or Tab: the code is read from characters 3
// to 8 when that key comes, the box is emptied and keeps the focus, and the key neither
// presses the dialog's default button nor moves the cursor. Without a trailing key the code
// comes a moment later. Twelve digits, a leading 0 or letters are no code.
TEST(ScanBoxTest, ReadsThirteenDigitsAndSwallowsTheScannersTrailingKey) {
    QDialog d;
    auto* v = new QVBoxLayout(&d);
    auto* box = new ScanBox(&d);
    box->setObjectName("txtBarras");
    auto* ok = new QPushButton("OK", &d);
    ok->setObjectName("cmdAceptar");
    ok->setDefault(true);
    v->addWidget(box);
    v->addWidget(ok);
    d.show();
    QApplication::setActiveWindow(&d);
    auto scanner = velmor::test::drive(&d);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    QSignalSpy scanned(box, &ScanBox::scanned);
    for (const auto key : {Qt::Key_Return, Qt::Key_Tab}) {
        scanned.clear();
        scanner.typeOn("txtBarras", "x19000042090");
        EXPECT_EQ(box->text(), "19000042090"); // digits only
        scanner.typeOn("txtBarras", "98");
        EXPECT_EQ(scanned.size(), 0); // waiting for the scanner's own key
        scanner.key("txtBarras", key);
        ASSERT_EQ(scanned.size(), 1);
        EXPECT_EQ(scanned.first().first().toLongLong(), 42);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(pressed.size(), 0);
        EXPECT_EQ(d.focusWidget(), box);
    }
    // No trailing key: the code comes all the same.
    scanner.typeOn("txtBarras", "1900004209098");
    EXPECT_TRUE(scanned.wait(1000));
    EXPECT_EQ(scanned.size(), 2);
    // A key of the user's own, later, acts as usual; a leading 0 is no code.
    QTest::qWait(600);
    scanner.typeOn("txtBarras", "0190000420908");
    QTest::qWait(2 * ScanBox::trailingKeyMs);
    EXPECT_EQ(scanned.size(), 2);
    EXPECT_EQ(box->text(), "0190000420908");
    scanner.key("txtBarras", Qt::Key_Tab);
    EXPECT_EQ(d.focusWidget(), ok);
    EXPECT_EQ(ProductCode::ean13(42), "1900004209098");
}
