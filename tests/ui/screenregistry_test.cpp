#include "ui/screenregistry.h"

#include <gtest/gtest.h>

using namespace velmor;

// A screen opens in the modes it is registered with, each as asked; another mode opens
// nothing and gives nothing back, rather than the menu's form in the caller's place.
TEST(ScreenRegistry, OpensAScreenOnlyInTheModesItOpensIn) {
    QList<Screens::Mode> opened;
    Screens::add("prueba", Screens::Opener([&](QWidget*, const Screens::Call& c) {
                     opened << c.mode;
                     return qint64(7);
                 }),
                 {Screens::Mode::Normal, Screens::Mode::Picker});
    EXPECT_EQ(Screens::modes("prueba"),
              Screens::Modes({Screens::Mode::Normal, Screens::Mode::Picker}));
    EXPECT_EQ(Screens::call("prueba", nullptr, {Screens::Mode::Picker}), 7);
    EXPECT_EQ(Screens::call("prueba", nullptr, {Screens::Mode::Consult}), 0);
    EXPECT_TRUE(Screens::open("prueba", nullptr));
    EXPECT_EQ(opened, QList<Screens::Mode>({Screens::Mode::Picker, Screens::Mode::Normal}));
    Screens::remove("prueba");
    EXPECT_TRUE(Screens::modes("prueba").isEmpty());
}
