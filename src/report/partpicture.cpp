/*
 * Keeps a laid-out text document as a list of drawing operations plus the glyphs of its
 * paragraphs, so that it can be painted again without the document. take() draws the document on a
 * RecordDevice, whose Recorder turns each shape and state change into a stored function, and then
 * collects the glyph runs block by block. retake() renews the glyphs of changed paragraphs while
 * the block rectangles stay the same, and falls back on take() otherwise. replay() runs the stored
 * functions on a real painter and then draws the glyphs. take() must come before the other two,
 * since they work on what it stored.
 */
#include "report/partpicture.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <memory>

namespace velmor {

namespace {

using Shapes = std::vector<std::function<void(QPainter&, const QTransform&)>>;

// Keeps what a painter draws, in order, with the state it is drawn in; texts are left out.
class Recorder final : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating some of them with other drawing calls,
    // so the operations arrive here as they were made.
    explicit Recorder(Shapes& shapes) : QPaintEngine(AllFeatures), shapes_(shapes) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Stores just the parts of the state that changed, copied by value because the state object
    // belongs to the painter. The transform comes first, since clips are given in its coordinates
    // and must be replayed under it.
    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags f = s.state();
        if (f & DirtyTransform)
            add([t = s.transform()](QPainter& p, const QTransform& base) {
                // setTransform() replaces the whole transform, so the target's own is multiplied
                // in, after the recorded one. With a recorded shift of 10 and a base that doubles
                // and then adds 100, x = 0 lands on 10 * 2 + 100 = 120.
                p.setTransform(t * base);
            });
        if (f & DirtyPen) add([pen = s.pen()](QPainter& p, const QTransform&) { p.setPen(pen); });
        if (f & DirtyBrush) add([b = s.brush()](QPainter& p, const QTransform&) { p.setBrush(b); });
        if (f & DirtyBrushOrigin)
            add([o = s.brushOrigin()](QPainter& p, const QTransform&) { p.setBrushOrigin(o); });
        if (f & DirtyBackground)
            add([b = s.backgroundBrush()](QPainter& p, const QTransform&) { p.setBackground(b); });
        if (f & DirtyBackgroundMode)
            add([m = s.backgroundMode()](QPainter& p, const QTransform&) {
                p.setBackgroundMode(m);
            });
        if (f & DirtyHints)
            add([h = s.renderHints()](QPainter& p, const QTransform&) { p.setRenderHints(h); });
        if (f & DirtyOpacity)
            add([o = s.opacity()](QPainter& p, const QTransform&) { p.setOpacity(o); });
        if (f & DirtyCompositionMode)
            add([m = s.compositionMode()](QPainter& p, const QTransform&) {
                p.setCompositionMode(m);
            });
        if (f & DirtyClipPath)
            add([c = s.clipPath(), op = s.clipOperation()](QPainter& p, const QTransform&) {
                p.setClipPath(c, op);
            });
        if (f & DirtyClipRegion)
            add([c = s.clipRegion(), op = s.clipOperation()](QPainter& p, const QTransform&) {
                p.setClipRegion(c, op);
            });
        if (f & DirtyClipEnabled)
            add([on = s.isClipEnabled()](QPainter& p, const QTransform&) { p.setClipping(on); });
    }

    // The array belongs to the caller and may be gone after this call, so its elements are copied;
    // the other array calls below do the same.
    void drawRects(const QRectF* rects, int n) override {
        add([r = QList<QRectF>(rects, rects + n)](QPainter& p, const QTransform&) {
            p.drawRects(r.constData(), int(r.size()));
        });
    }
    void drawRects(const QRect* rects, int n) override {
        add([r = QList<QRect>(rects, rects + n)](QPainter& p, const QTransform&) {
            p.drawRects(r.constData(), int(r.size()));
        });
    }
    void drawLines(const QLineF* lines, int n) override {
        add([l = QList<QLineF>(lines, lines + n)](QPainter& p, const QTransform&) {
            p.drawLines(l.constData(), int(l.size()));
        });
    }
    void drawLines(const QLine* lines, int n) override {
        add([l = QList<QLine>(lines, lines + n)](QPainter& p, const QTransform&) {
            p.drawLines(l.constData(), int(l.size()));
        });
    }
    void drawPath(const QPainterPath& path) override {
        add([path](QPainter& p, const QTransform&) { p.drawPath(path); });
    }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
        add([pts = QList<QPointF>(points, points + n), mode](QPainter& p, const QTransform&) {
            switch (mode) {
            case PolylineMode: p.drawPolyline(pts.constData(), int(pts.size())); break;
            case ConvexMode: p.drawConvexPolygon(pts.constData(), int(pts.size())); break;
            case WindingMode:
                p.drawPolygon(pts.constData(), int(pts.size()), Qt::WindingFill);
                break;
            // Without a fill rule drawPolygon() uses the odd-even one.
            case OddEvenMode: p.drawPolygon(pts.constData(), int(pts.size())); break;
            }
        });
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        add([r, pm, sr](QPainter& p, const QTransform&) { p.drawPixmap(r, pm, sr); });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override {
        add([r, image, sr, flags](QPainter& p, const QTransform&) {
            p.drawImage(r, image, sr, flags);
        });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override {
        add([r, pm, s](QPainter& p, const QTransform&) { p.drawTiledPixmap(r, pm, s); });
    }
    // The texts are taken from their layouts.
    void drawTextItem(const QPointF&, const QTextItem&) override {}

private:
    void add(std::function<void(QPainter&, const QTransform&)> op) {
        shapes_.push_back(std::move(op));
    }
    // The list belongs to the PartPicture, which outlives the recorder; the stored functions keep
    // no reference to the recorder itself.
    Shapes& shapes_;
};

// The device the shapes are recorded on: only its resolution matters, that of the layout.
class RecordDevice final : public QPaintDevice {
public:
    RecordDevice(Shapes& shapes, int dpi) : engine_(shapes), dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        // A size far beyond a page, so that the edge of the device cuts nothing off. At 96 dpi,
        // 1048576 pixels make 277435 mm, which still fits an int.
        case PdmHeight: return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM: return int((1 << 20) * 25.4 / dpi_);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this metric by the same scale, so it also stands for a ratio of 1.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // paintEngine() is const but must hand out a pointer that can be written through, hence
    // mutable.
    mutable Recorder engine_;
    int dpi_;
};

using Runs = QList<std::pair<QPen, QGlyphRun>>;

// The glyphs of a paragraph as it is laid out, at its place in the document, each run in the
// pen it is drawn with.
Runs runsOf(const QTextBlock& block, const QPointF& at) {
    Runs runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid()) continue;
        const QBrush fg = f.charFormat().foreground();
        // A text without a colour of its own is black, the same colour that take() puts in the
        // palette.
        const QPen pen = fg.style() == Qt::NoBrush ? QPen(Qt::black) : QPen(fg, 0);
        for (QGlyphRun run : f.glyphRuns()) {
            QList<QPointF> pos = run.positions();
            // Glyph positions count from the paragraph, so its place is added: a glyph at (3, 10)
            // in a block at (12, 40) moves to (15, 50).
            for (QPointF& p : pos)
                p += at;
            run.setPositions(pos);
            runs.append({pen, run});
        }
    }
    return runs;
}

} // namespace

// One rectangle per block, hidden ones included, in document order, so that an index here is also
// the index of the block in texts_.
QList<QRectF> PartPicture::placesOf(const QTextDocument& doc) {
    QList<QRectF> placed;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        placed.append(doc.documentLayout()->blockBoundingRect(b));
    return placed;
}

void PartPicture::take(QTextDocument& doc, const QRectF& view) {
    view_ = view;
    placed_ = placesOf(doc);
    // The recorder appends, so the shapes of an earlier take must go first.
    shapes_.clear();
    {
        const QPaintDevice* layoutDevice = doc.documentLayout()->paintDevice();
        // The resolution must be that of the layout, or sizes that depend on it would differ from
        // the positions already laid out; a layout without a device is taken as 96 dpi.
        RecordDevice device(shapes_, layoutDevice ? layoutDevice->logicalDpiY() : 96);
        // Declared after the device, so it is destroyed before it at the end of this block and the
        // recording is complete by then.
        QPainter p(&device);
        p.setRenderHint(QPainter::Antialiasing);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // Lets the layout leave out shapes outside the view. The texts below are taken from all
        // visible blocks and are cut to the view by the clip in replay().
        ctx.clip = view;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, ctx);
    }
    texts_.clear();
    qsizetype i = 0;
    // A hidden block still gets an entry, with no glyphs, so that texts_ and placed_ stay in step.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++i)
        texts_.append({b.text(), b.isVisible() ? runsOf(b, placed_[i].topLeft()) : Runs()});
}

void PartPicture::retake(QTextDocument& doc) {
    const QList<QRectF> placed = placesOf(doc);
    // Any block that moved, changed size, came or went makes the stored shapes stale, so
    // everything is taken again. Equal lists also mean the same number of blocks, which makes
    // texts_[i] below valid.
    if (placed != placed_) return take(doc, view_);
    qsizetype i = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next(), ++i) {
        Text& t = texts_[i];
        // Only the text is compared: after a change of colour or font that leaves text and
        // rectangles alike, the caller needs take().
        if (t.text == b.text()) continue;
        // A text drawn on its own background: the background is a shape of the new text's width.
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().background().style() != Qt::NoBrush)
                return take(doc, view_);
        // The block kept its rectangle and has no text background, so the recorded shapes are left
        // alone and just the glyphs are renewed.
        t.text = b.text();
        t.runs = b.isVisible() ? runsOf(b, placed[i].topLeft()) : Runs();
    }
}

void PartPicture::replay(QPainter& painter) const {
    // Read before the shapes run, since they set the painter's transform themselves.
    const QTransform base = painter.worldTransform();
    painter.save();
    // This replaces a clip that the caller had set; restore() at the end brings it back.
    painter.setClipRect(view_);
    for (const auto& op : shapes_)
        op(painter, base);
    // The shapes leave their last transform behind, while the glyph positions are in document
    // coordinates and need the plain base.
    painter.setTransform(base);
    // Set again because a recorded clip may have replaced or narrowed the first one, and it is
    // read in the transform just restored.
    painter.setClipRect(view_);
    // All texts come after all shapes, so glyphs lie on top of backgrounds, borders and images.
    for (const Text& t : texts_)
        for (const auto& [pen, run] : t.runs) {
            painter.setPen(pen);
            painter.drawGlyphRun(QPointF(), run);
        }
    painter.restore();
}

} // namespace velmor
