#include "ui/binder.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace velmor;

namespace {

// A box shown the value it shows already is left as setting it would leave it, with or
// without a length limit of its own: the cursor where the field puts it, nothing selected,
// and no longer typed into when the user had typed and then brought back the same text (a
// pending entry would be seen in it).
TEST(BinderTest, AValueShownAgainLeavesTheBoxAsSettingItDoes) {
    struct Case {
        const char* name;
        Binder::Field field;
        QVariant value;
        QString shown;
        int cursor; // after the value is shown
    };
    const Case cases[] = {
        {"text", {}, "GARCIA LOPEZ", "GARCIA LOPEZ", 0},
        {"date", Binder::date(), "2026-06-15", "15/06/2026", 10},
        {"number", Binder::number(), 1234, "1234", 4},
        {"decimal", Binder::decimal(2), 2150, "21,50", 5},
    };
    for (const int limit : {32767, 8})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(limit));
            QLineEdit box;
            box.setMaxLength(limit);
            Binder b;
            b.bind("campo", &box, c.field);
            const Row r{{"campo", c.value}};
            b.show(r);
            ASSERT_EQ(box.text(), c.shown);
            EXPECT_EQ(box.cursorPosition(), c.cursor);
            EXPECT_EQ(box.maxLength(), std::max<int>(limit, int(c.shown.size())));

            box.setCursorPosition(1);
            box.selectAll();
            b.show(r);
            EXPECT_EQ(box.cursorPosition(), c.cursor);
            EXPECT_FALSE(box.hasSelectedText());

            box.setCursorPosition(int(box.text().size()));
            QTest::keyClick(&box, Qt::Key_Backspace);
            QTest::keyClicks(&box, c.shown.right(1));
            ASSERT_EQ(box.text(), c.shown);
            ASSERT_TRUE(box.isModified());
            b.show(r);
            EXPECT_FALSE(box.isModified());
            EXPECT_EQ(box.cursorPosition(), c.cursor);
            EXPECT_EQ(b.gather().value("campo"), c.value);
        }
}

} // namespace
