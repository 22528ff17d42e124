#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <functional>
#include <vector>

class QPainter;
class QTextDocument;

namespace velmor {

// A page header or footer drawn once and replayed on every page: its shapes and images
// recorded as its text document draws them, and its texts as the glyphs already laid out
// (drawing the document itself shapes its texts again on each page). A replayed image is the
// same image, so a PDF embeds it once.
class PartPicture {
public:
    // Records what `doc` shows within `view` (the document's own units).
    void take(QTextDocument& doc, const QRectF& view);
    // The same document after a text was set in place, in its own format: the paragraphs whose
    // text changed are taken again, and everything else only when a paragraph moved.
    void retake(QTextDocument& doc);
    // Draws it with the painter's current transform, clipped to the view.
    void replay(QPainter& painter) const;

private:
    struct Text {
        QString text;
        QList<std::pair<QPen, QGlyphRun>> runs;
    };
    static QList<QRectF> placesOf(const QTextDocument& doc);
    QRectF view_;
    QList<QRectF> placed_; // of every paragraph, when its shapes were recorded
    std::vector<std::function<void(QPainter&, const QTransform&)>> shapes_;
    QList<Text> texts_; // by paragraph
};

} // namespace velmor
