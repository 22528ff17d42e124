/*
 * Checks the values that the shared store behind G() holds at rest, after the reset of one scope,
 * and after the start-up values are computed. Values are read and written by name and persist
 * between calls, so the tests that rely on resting values call resetAll() first.
 */
#include "core/globals.h"

#include <gtest/gtest.h>

using namespace velmor;

TEST(Globals, RestingValuesByKind) {
    G().resetAll();
    EXPECT_EQ(G().text("CNOM"), " ");
    EXPECT_EQ(G().text("DESTCOPIA"), " ");
    EXPECT_EQ(G().text("nombrex"), " ");
    EXPECT_EQ(G().num("CCOD"), 0);
    EXPECT_EQ(G().num("CONTADOR"), 1);
    EXPECT_TRUE(G().date("FFEC").isNull());
    EXPECT_TRUE(G().flag("CONFIGU"));
    EXPECT_TRUE(G().flag("ACE1"));
    EXPECT_TRUE(G().flag("ACE51"));
    EXPECT_TRUE(G().flag("LISTADOSS"));
    EXPECT_FALSE(G().flag("CLAV"));
    EXPECT_THROW(G().num("NO_EXISTE"), std::logic_error);
}

TEST(Globals, ScopesResetOnlyTheirOwnValues) {
    G().resetAll();
    G().setNum("CCOD", 7);         // start-up
    G().setFlag("ACE3", false);    // main window
    G().setFlag("CLIENTE", false); // main window
    G().setNum("usu", 4);          // login
    G().setText("PDNI", "X");      // start-up and main window
    // Of the values set above only usu returns to rest here; ACE3 waits for the reset of the main
    // window.
    G().reset(Globals::Scope::Login);
    EXPECT_EQ(G().num("usu"), 0);
    EXPECT_FALSE(G().flag("ACE3"));
    G().reset(Globals::Scope::MainWindow);
    EXPECT_TRUE(G().flag("ACE3"));
    EXPECT_TRUE(G().flag("CLIENTE"));
    EXPECT_EQ(G().text("PDNI"), " ");
    EXPECT_EQ(G().num("CCOD"), 7); // survives a change of user
}

TEST(Globals, ComputedStartupValues) {
    G().computeStartupValues(QDate(2099, 3, 5), "/srv/taller", "PC1\\ana");
    EXPECT_EQ(G().text("AÑOX"), "99");
    // The two-digit year plus one, right-aligned in ten characters: 99 + 1 gives 100 and does not
    // wrap to 00.
    EXPECT_EQ(G().text("AÑOOX"), "       100");
    EXPECT_EQ(G().text("ubicacion"), "/srv/taller/");
    EXPECT_EQ(G().text("m.versionp"), "2008");
    EXPECT_EQ(G().text("m.usuarioo"), "PC1\\ana");
    G().computeStartupValues(QDate(2026, 12, 27), "/srv/taller/", "PC1\\ana");
    EXPECT_EQ(G().text("AÑOOX"), "        27");
    EXPECT_EQ(G().text("ubicacion"), "/srv/taller/");
}
