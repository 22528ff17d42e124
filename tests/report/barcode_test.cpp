/*
 * Checks that ean13Image draws a crisp EAN-13 at exactly the size asked for, and that a refused
 * code gives a null image and a Spanish message. The drawing is judged by counting dark and light
 * changes along one row of pixels, then embedded through a layout in a PDF, whose images the
 * pdfimages program lists.
 */
#include "report/barcode.h"
#include "report/report.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmor {
namespace {

bool dark(QRgb c) { return qGray(c) < 128; }

TEST(Barcode, Ean13RendersReadableBarsThatALayoutCanEmbed) {
    const QImage img = ean13Image("1900000109095", QSize(300, 150));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(300, 150));
    // Across the bars: 30 bars make 60 edges; the image's sides are white.
    const int y = img.height() / 4;
    int edges = 0, grey = 0;
    for (int x = 1; x < img.width(); ++x) {
        edges += dark(img.pixel(x, y)) != dark(img.pixel(x - 1, y));
        grey += qGray(img.pixel(x, y)) > 0 && qGray(img.pixel(x, y)) < 255;
    }
    EXPECT_EQ(edges, 60);
    EXPECT_EQ(grey, 0) << "bars drawn whole pixels wide, not smoothed";
    EXPECT_FALSE(dark(img.pixel(0, y)));
    EXPECT_FALSE(dark(img.pixel(img.width() - 1, y)));

    QTemporaryDir dir;
    Report r(Layout::fromText("<p>Código de barras:</p><img src=\"{{barras}}\">", dir.path(),
                              "etiqueta"));
    r.setImage("barras", img);
    r.writePdf(dir.filePath("e.pdf"));
    QProcess p;
    p.start("pdfimages", {"-list", dir.filePath("e.pdf")});
    ASSERT_TRUE(p.waitForFinished());
    // Two header lines and one image make three lines.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split('\n').size(), 3);
}

TEST(Barcode, RefusesCodesThatAreNotEan13) {
    QString error;
    // The weighted sum of the first twelve digits is 1 + 27 + 3 + 27 + 27 = 85, so the check digit
    // is 5.
    EXPECT_TRUE(ean13Image("1900000109096", QSize(300, 150), &error).isNull());
    EXPECT_EQ(error, "El dígito de control del código EAN-13 no es correcto.");
    // Empty, twelve digits, fourteen digits, and a letter O among thirteen characters.
    for (const char* bad : {"", "190000010909", "19000001090955", "19000001O9095"}) {
        EXPECT_TRUE(ean13Image(bad, QSize(300, 150), &error).isNull()) << bad;
        EXPECT_EQ(error, "El código EAN-13 debe tener 13 cifras.") << bad;
    }
    EXPECT_TRUE(ean13Image("1900000109095", QSize(0, 10), &error).isNull());
}

} // namespace
} // namespace velmor
