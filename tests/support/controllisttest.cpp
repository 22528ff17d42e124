#include "support/controllisttest.h"

#include "core/globals.h"
#include "support/screendouble.h"

namespace velmor::test {

void ControlListTest::SetUp() {
    DataFolderTest::SetUp();
    loginAs(1);
    run(libres(), "UPDATE empresa SET ejercicio = 2026");
    G().setNum("EJER", 2026);
}

void ControlListTest::dates(ScreenDriver& d, const QString& from, const QString& to) {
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
    for (const auto& [n, v] : l.sums())
        if (n == name) return v.toString();
    return "?";
}

} // namespace velmor::test
