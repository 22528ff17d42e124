#pragma once

#include "report/layout.h"

#include <QBrush>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextOption>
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
// of a listing grows with its rows: a cell's text is shaped once to know its height and once
// to be drawn, and a page's shading and rules are a few rectangles.
class RowBand {
public:
    using DocumentMaker = std::function<std::unique_ptr<QTextDocument>(const QString& html)>;

    // The band of the rows of `values`, laid out on a body `width` wide; nullopt when the
    // layout has no band, the row set is empty, or its row is not one table of one row whose
    // cells are those of the band's cell templates (the body is then laid out as a whole).
    static std::optional<RowBand> make(const Layout& layout, const Template::Values& values,
                                       const DocumentMaker& makeDocument, qreal width,
                                       QPaintDevice* device);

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
        qreal lineHeight = 0, widest = 0; // of the font, on the layout's device
        QTextOption option;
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
    QStringList texts_; // row after row, columns_ per row
    std::vector<qreal> heights_;
};

} // namespace velmor
