#pragma once

#include "report/layout.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTextOption>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

namespace velmor {

// The rows of a listing, drawn by the engine itself rather than by one text document of every
// row: the look of each cell (its column, paddings, font, colour, alignment, background and
// bottom rule) is read once from a row as the text engine lays it out, on an odd and on an
// even row; then each row's cell texts are laid out line by line in their columns. The time
// of a listing grows with its rows: a cell's text is shaped to be drawn (and, only when its
// characters' own advances do not show that it fits on one line, to know its height), and a
// page's shading and rules are a few rectangles.
class RowBand {
public:
    // What the texts of one font take on one line, learnt as they come: at least a text's
    // width without shaping it, from its characters' own advances and what the font's
    // kerning adds to each pair of them (a pair that comes closer counts as nothing), each
    // character and pair shaped once (Latin-1; characters beyond it are not known).
    class Widths {
    public:
        Widths(const QFont& font, QPaintDevice* device, const QTextOption& option);
        // A width that `text` shaped on one line does not exceed; negative when it has a
        // character beyond Latin-1.
        qreal bound(const QString& text);

    private:
        float measure(const QString& text) const;
        float advance(char16_t c);
        QFont font_;
        QPaintDevice* device_;
        QTextOption option_;
        std::array<float, 256> advance_;
        std::array<float, 256 * 256> widening_; // by the two characters' codes
    };

    using DocumentMaker = std::function<std::unique_ptr<QTextDocument>(const QString& html)>;

    // The band of the rows of `values`, laid out on a body `width` wide; nullopt when the
    // layout has no band, the row set is empty, or its row is not one table of one row whose
    // cells are those of the band's cell templates (the body is then laid out as a whole).
    // With `rows`, the band's row set is those rows (and `values` holds no more than its
    // first two), each cell's text rendered straight from a row's fields and `top`.
    static std::optional<RowBand> make(const Layout& layout, const Template::Values& values,
                                       const DocumentMaker& makeDocument, qreal width,
                                       QPaintDevice* device,
                                       const QList<QVariantMap>* rows = nullptr,
                                       const QVariantMap* top = nullptr);

    qsizetype size() const { return qsizetype(heights_.size()); }
    qreal height(qsizetype row) const { return heights_[size_t(row)]; }
    // Draws the rows [first, end), row r with its top at top + rowY[r] (layout units): the
    // shading of them all, then their rules, then their texts.
    void draw(QPainter& painter, qsizetype first, qsizetype end, const std::vector<qreal>& rowY,
              qreal top) const;
    // The cell texts, for comparing two layouts of the same rows.
    const QStringList& texts() const { return texts_; }

private:
    struct Cell {
        qreal left = 0, width = 0;
        qreal padLeft = 0, padTop = 0, padRight = 0, padBottom = 0;
        QFont font;
        QBrush color;
        Qt::Alignment align = Qt::AlignLeft;
        bool nowrap = false;
        QBrush background;
        qreal rule = 0; // the bottom border's width
        QBrush ruleBrush;
        qreal lineHeight = 0, ascent = 0, widest = 0; // of the font, on the layout's device
        QTextOption option;
        // What the font's characters take (shared by the cells of one font).
        std::shared_ptr<Widths> widths;
    };
    // A stretch of neighbouring cells of a row filled alike: the shading over the row's height,
    // or the bottom rule `rule` high.
    struct Strip {
        qreal left = 0, width = 0, rule = 0;
        QBrush brush;
    };
    struct Look {
        QList<Cell> cells;
        QList<Strip> shading, rules;
    };

    static std::optional<QList<Cell>> cellsOf(QTextDocument& doc, qsizetype cells, qreal width);
    static Look lookOf(QList<Cell> cells);
    qreal textHeight(const Cell& cell, const QString& text) const;

    QPaintDevice* device_ = nullptr;
    Look looks_[2]; // odd and even rows
    qsizetype columns_ = 0;
    QStringList texts_;         // row after row, columns_ per row
    std::vector<bool> oneLine_; // of each text: it fits on one line of its cell
    std::vector<qreal> heights_;
};

} // namespace velmor
