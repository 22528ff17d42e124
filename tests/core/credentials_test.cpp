/*
 * Checks the text scramble, the EAN-13 builder and password hashing by their results. The scramble
 * is reversible and gives the same output for the same input, while a password hash can only be
 * checked through verifyPassword. Trailing blanks do not count in either.
 */
#include "core/credentials.h"

#include <gtest/gtest.h>

using namespace velmor;

TEST(Scramble, RoundTripDropsTrailingBlanksOnly) {
    EXPECT_EQ(desencript(encript1("JUAN PEREZ  ")), "JUAN PEREZ");
    EXPECT_EQ(encript1("ADMIN   "), encript1("ADMIN"));
    EXPECT_EQ(desencript(encript1("ADMIN") + "   "), "ADMIN");
    EXPECT_EQ(encript1("   "), "");
    EXPECT_NE(encript1("ADMIN"), "ADMIN");
}

// Each character's scramble depends on nothing after it, so cutting the scrambled text at k equals
// scrambling the first k letters.
TEST(Scramble, PrefixOfScrambleIsScrambleOfPrefix) {
    const QString full = encript1("MECANICO");
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(encript1(QString("MECANICO").left(k)), full.left(k));
}

TEST(Ean13, WorkedExampleAndCheckDigits) {
    // Digits weigh 1 and 3 alternately from the left: 1+27+3+27+27 = 85, and 5 more reach 90, so
    // the check digit is 5.
    EXPECT_EQ(strToEan13("190000010909", true), "1900000109095");
    EXPECT_EQ(strToEan13("190000010909"), "$!90A0AA-bajajf!");
    EXPECT_EQ(strToEan13("  190000010909 ", true), "1900000109095");
    // Weighted sum 30: a multiple of ten gives 0, never 10.
    EXPECT_EQ(strToEan13("192000000000", true), "1920000000000");
    EXPECT_EQ(strToEan13("192000000000").size(), 16);
}

TEST(Ean13, WrongLengthIsRefusedWithMessage) {
    for (const char* code : {"19000001090", "1900000109091", ""}) {
        QString error;
        EXPECT_EQ(strToEan13(code, false, &error), "") << code;
        EXPECT_EQ(error, "EL CODIGO DE BARRAS TIENE QUE TENER UN LARGO DE 12 NUMEROS");
    }
}

TEST(Passwords, HashIsSaltedAndVerifies) {
    const QString h1 = hashPassword("SECRETO"), h2 = hashPassword("SECRETO");
    EXPECT_NE(h1, h2);
    EXPECT_FALSE(h1.contains("SECRETO"));
    EXPECT_TRUE(verifyPassword("SECRETO", h1));
    EXPECT_TRUE(verifyPassword("SECRETO  ", h1));
    EXPECT_FALSE(verifyPassword("SECRET", h1));
    EXPECT_FALSE(verifyPassword("SECRETO", ""));
}
