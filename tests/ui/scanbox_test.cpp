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
// to 8, the box is emptied and keeps the focus, and the trailing key neither presses the
// dialog's default button nor moves the cursor. Twelve digits, a leading 0 or letters are no
// code.
TEST(ScanBoxTest, ReadsThirteenDigitsAndSwallowsTheScannersTrailingKey) {
    for (const auto key : {Qt::Key_Return, Qt::Key_Tab}) {
        QDialog d;
        auto* v = new QVBoxLayout(&d);
        auto* box = new ScanBox(&d);
        auto* ok = new QPushButton("OK", &d);
        ok->setDefault(true);
        v->addWidget(box);
        v->addWidget(ok);
        d.show();
        QApplication::setActiveWindow(&d);
        box->setFocus();
        QSignalSpy pressed(ok, &QPushButton::clicked);
        QSignalSpy scanned(box, &ScanBox::scanned);
        QTest::keyClicks(box, "x19000042090");
        EXPECT_EQ(box->text(), "19000042090"); // digits only
        QTest::keyClicks(box, "98");
        ASSERT_EQ(scanned.size(), 1);
        EXPECT_EQ(scanned.first().first().toLongLong(), 42);
        EXPECT_TRUE(box->text().isEmpty());
        QTest::keyClick(box, key);
        EXPECT_EQ(pressed.size(), 0);
        EXPECT_EQ(d.focusWidget(), box);
        EXPECT_TRUE(d.isVisible());
        // A key of the user's own, later, acts as usual.
        QTest::keyClicks(box, "0190000420908");
        EXPECT_EQ(scanned.size(), 1);
        EXPECT_EQ(box->text(), "0190000420908");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), ok);
    }
    EXPECT_EQ(ProductCode::ean13(42), "1900004209098");
}
