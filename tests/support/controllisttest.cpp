/*
 * Sets up the session for control-list tests, works the filter controls through a screen driver,
 * and reads back what was listed or printed. customer and supplier share party, which differs only
 * in the picker it stands in for.
 */
#include "support/controllisttest.h"

#include "core/globals.h"
#include "support/screendouble.h"

namespace velmor::test {

void ControlListTest::SetUp() {
    DataFolderTest::SetUp();
    loginAs(1);
    run(libres(), "UPDATE empresa SET ejercicio = 2026");
    // The working year is set in the table and in the globals, so that both agree.
    G().setNum("EJER", 2026);
}

void ControlListTest::startPrinting() { setPrinting(libres(), true, true); }

void ControlListTest::expectPrinted(const QList<Expected>& expected) {
    // Stops here on a different count, since the loop indexes both lists by the same position.
    ASSERT_EQ(printed.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].layout.toStdString());
        EXPECT_EQ(printed[i].layout, expected[i].layout);
        for (const QString& t : expected[i].texts)
            EXPECT_TRUE(printed[i].body.contains(t)) << t.toStdString();
    }
}

void ControlListTest::dates(ScreenDriver& d, const QString& from, const QString& to) {
    // Takes "01/02/2025" and types 01022025.
    d.type("txtDesde", QString(from).remove('/'));
    d.type("txtHasta", QString(to).remove('/'));
}

void ControlListTest::customer(ScreenDriver& d, qint64 code) { party(d, "frmclientes", code); }

void ControlListTest::supplier(ScreenDriver& d, qint64 code) { party(d, "frmproveedor", code); }

void ControlListTest::party(ScreenDriver& d, const QString& picker, qint64 code) {
    ScreenDouble screen(picker);
    screen.answers = {code};
    d.click("cmdParte");
    ASSERT_EQ(screen.calls.size(), 1);
    EXPECT_EQ(screen.calls[0].mode, Screens::Mode::Picker);
}

QStringList ControlListTest::column(const ControlList& l, const QString& field) {
    QStringList out;
    for (const Row& r : l.listed())
        out << r.value(field).toString();
    return out;
}

QString ControlListTest::sum(const ControlList& l, const QString& name) {
    // The first sum of that name wins.
    for (const auto& [n, v] : l.sums())
        if (n == name) return v.toString();
    return "?";
}

} // namespace velmor::test
