/*
 * Measures the rows of a listing once, then paints ranges of them from those measurements. make()
 * has the text engine lay out up to two probe rows, cellsOf() reads the cells' geometry and
 * formats from each, and lookOf() joins neighbouring fills. Each row's texts are then rendered and
 * given a height by textHeight(). draw() paints with those stored heights, so it and textHeight()
 * must lay a text out with the same font, option and room.
 */
#include "report/rowband.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace velmor {

namespace {

// The text a cell's HTML shows: tags dropped, line breaks kept, the entities the templates
// write decoded.
QString plainText(const QString& html) {
    // Without tags or entities only the white space has to be collapsed, as HTML does.
    if (!html.contains(u'<') && !html.contains(u'&')) return html.simplified();
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    // simplified() would turn a newline into a space, so a break passes through it as a control
    // character: "a<br>b" becomes "a\x01b" and ends as "a" and "b" on two lines.
    text.replace(br, QStringLiteral("\x01"));
    text.remove(tag);
    text = text.simplified();
    text.replace(u'\x01', u'\n');
    // Entities are decoded after the tags are gone, so that "&lt;b&gt;" shows as "<b>" and is not
    // dropped as a tag. The no-break space also has to come after simplified(), which would make
    // it a plain space.
    text.replace(QLatin1String("&nbsp;"), QStringLiteral("\u00a0"));
    text.replace(QLatin1String("&lt;"), QStringLiteral("<"));
    text.replace(QLatin1String("&gt;"), QStringLiteral(">"));
    text.replace(QLatin1String("&quot;"), QStringLiteral("\""));
    text.replace(QLatin1String("&#39;"), QStringLiteral("'"));
    // The ampersand comes last: "&amp;lt;" must end as "&lt;", the text that was written, and not
    // as "<".
    text.replace(QLatin1String("&amp;"), QStringLiteral("&"));
    return text;
}

QTextOption optionFor(Qt::Alignment align, bool nowrap) {
    QTextOption option(align);
    // A word wider than its column is broken inside the word instead of running into the next
    // cell.
    option.setWrapMode(nowrap ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    return option;
}

} // namespace

// Reads the cells from a laid-out probe document, or gives nullopt when the document is anything
// but one table of one row with the expected columns. The document's layout must already have its
// paint device, whose resolution scales the paddings.
std::optional<QList<RowBand::Cell>> RowBand::cellsOf(QTextDocument& doc, qsizetype cells,
                                                     qreal width) {
    const auto frames = doc.rootFrame()->childFrames();
    if (frames.size() != 1) return std::nullopt;
    auto* table = qobject_cast<QTextTable*>(frames.front());
    if (!table || table->rows() != 1 || table->columns() != cells) return std::nullopt;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // At 1200 dpi a CSS pixel is 12.5 layout units, so a padding of 4 becomes 50.
    const qreal px = layout->paintDevice()->logicalDpiY() / 96.0; // a CSS pixel
    const qreal top = layout->frameBoundingRect(table).top();
    QList<Cell> look;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(0, c);
        // A merged cell would leave its columns without a one-to-one match to the cell templates.
        if (cell.columnSpan() != 1) return std::nullopt;
        const QTextTableCellFormat f = cell.format().toTableCellFormat();
        const QTextBlock block = doc.findBlock(cell.firstPosition());
        const QRectF content = layout->blockBoundingRect(block);
        Cell out;
        out.padLeft = f.leftPadding() * px;
        out.padRight = f.rightPadding() * px;
        // The top padding is measured from where the engine put the text, so whatever else moves
        // the text down in its cell is included; the other paddings come from the format.
        out.padTop = content.top() - top;
        out.padBottom = f.bottomPadding() * px;
        out.left = content.left() - out.padLeft;
        QTextCharFormat chars = block.charFormat();
        // Inline styling sits on the first text fragment. An empty cell has no fragment and keeps
        // the block's own format.
        if (auto it = block.begin(); !it.atEnd()) chars = it.fragment().charFormat();
        out.font = chars.font();
        // No brush means that no colour was set; the text then takes black instead of being
        // painted with nothing.
        out.color =
            chars.foreground().style() == Qt::NoBrush ? QBrush(Qt::black) : chars.foreground();
        out.align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        out.nowrap =
            block.blockFormat().nonBreakableLines() ||
            (block.layout() && block.layout()->textOption().wrapMode() == QTextOption::NoWrap);
        out.option = optionFor(out.align, out.nowrap);
        out.background = f.background();
        if (f.bottomBorderStyle() != QTextFrameFormat::BorderStyle_None) {
            out.rule = f.bottomBorder() * px;
            out.ruleBrush = f.bottomBorderBrush();
        }
        look.append(out);
    }
    // A cell reaches to the left edge of the next one and the last to the body's right edge, so
    // the row has no gaps: lefts 0, 100 and 250 on a width of 400 give widths 100, 150 and 150.
    for (qsizetype c = 0; c < look.size(); ++c)
        look[c].width = (c + 1 < look.size() ? look[c + 1].left : width) - look[c].left;
    return look;
}

// Expects the cells from left to right, since each is compared only with the last strip added.
RowBand::Look RowBand::lookOf(QList<Cell> cells) {
    Look look;
    // Neighbouring cells with the same shading, or the same rule, are filled as one.
    auto add = [](QList<Strip>& strips, const Cell& cell, qreal rule, const QBrush& brush) {
        if (brush.style() == Qt::NoBrush) return;
        if (!strips.isEmpty()) {
            Strip& last = strips.back();
            // Cells at 0 and 100, of widths 100 and 150 and with equal brushes, give one strip 250
            // wide. Where the edges do not meet exactly a new strip begins.
            if (last.left + last.width == cell.left && last.rule == rule && last.brush == brush) {
                last.width += cell.width;
                return;
            }
        }
        strips.append({cell.left, cell.width, rule, brush});
    };
    for (const Cell& cell : cells) {
        add(look.shading, cell, 0, cell.background);
        if (cell.rule > 0) add(look.rules, cell, cell.rule, cell.ruleBrush);
    }
    // The cells are moved out only now, after both strip lists were built from them.
    look.cells = std::move(cells);
    return look;
}

// With rowSet, top must not be null and each cell template must satisfy rendersFields(), since a
// template that cannot render fields yields an empty text. The probes are still rendered from
// values, which therefore needs the first two rows.
std::optional<RowBand> RowBand::make(const Layout& layout, const Template::Values& values,
                                     const DocumentMaker& makeDocument, qreal width,
                                     QPaintDevice* device, const QList<QVariantMap>* rowSet,
                                     const QVariantMap* top) {
    if (layout.rowsName().isEmpty()) return std::nullopt;
    const qsizetype rows = rowSet ? rowSet->size() : Template::rowCount(values, layout.rowsName());
    const qsizetype columns = layout.rowCells().size();
    if (rows == 0 || columns == 0) return std::nullopt;
    RowBand band;
    band.device_ = device;
    band.columns_ = columns;
    std::vector<std::pair<QFont, std::shared_ptr<Widths>>> fonts;
    for (int parity = 0; parity < 2; ++parity) {
        // The probes are rows 0 and 1. A single row serves for both, min(1, 0) being 0, so that
        // both looks are filled.
        const qsizetype probe = std::min<qsizetype>(parity, rows - 1);
        auto doc = makeDocument(layout.rows().renderRow(values, layout.rowsName(), probe));
        auto cells = cellsOf(*doc, columns, width);
        if (!cells) return std::nullopt;
        for (Cell& cell : *cells) {
            const QFontMetricsF metrics(cell.font, device);
            cell.lineHeight = metrics.height();
            cell.ascent = metrics.ascent();
            cell.widest = metrics.maxWidth();
            // The cells of one font share what its characters take.
            auto same = std::find_if(fonts.begin(), fonts.end(),
                                     [&](const auto& f) { return f.first == cell.font; });
            if (same == fonts.end())
                same = fonts.insert(fonts.end(), {cell.font, std::make_shared<Widths>(
                                                                 cell.font, device, cell.option)});
            cell.widths = same->second;
        }
        band.looks_[parity] = lookOf(std::move(*cells));
    }
    band.texts_.reserve(rows * columns);
    band.oneLine_.reserve(size_t(rows * columns));
    band.heights_.reserve(size_t(rows));
    for (qsizetype r = 0; r < rows; ++r) {
        const QList<Cell>& look = band.looks_[r % 2].cells;
        qreal height = 0;
        for (qsizetype c = 0; c < columns; ++c) {
            const Template& t = layout.rowCells()[c];
            QString text =
                plainText(rowSet ? t.renderFields(rowSet->at(r), *top).value_or(QString())
                                 : t.renderRow(values, layout.rowsName(), r));
            const Cell& cell = look[c];
            const qreal textHeight = band.textHeight(cell, text);
            // The tallest cell sets the row's height: paddings of 3, a text of 14 and a rule of 1
            // make 21, but a neighbour whose text takes 28 makes the row 35.
            height = std::max(height, cell.padTop + textHeight + cell.padBottom + cell.rule);
            // The height alone does not settle it: a cell that does not wrap reports one line even
            // when its text contains a break.
            band.oneLine_.push_back(textHeight <= cell.lineHeight && !text.contains(u'\n'));
            band.texts_.append(std::move(text));
        }
        band.heights_.push_back(height);
    }
    return band;
}

// The tests run from the cheapest to the dearest, and a full layout is made only when none of them
// shows that the text fits on one line. An empty text still takes a line, so an empty row keeps
// its height.
qreal RowBand::textHeight(const Cell& cell, const QString& text) const {
    const qreal room = cell.width - cell.padLeft - cell.padRight;
    if (cell.nowrap || text.isEmpty()) return cell.lineHeight;
    if (!text.contains(u'\n')) {
        // Short texts fit without being shaped; the others are measured on one line first.
        if (text.size() * cell.widest <= room) return cell.lineHeight;
        // A negative bound means that the width is unknown. The half unit is a margin for the
        // summed estimate: with a room of 200, a bound of 199.4 is accepted and one of 199.6 goes
        // on to be measured.
        if (const qreal bound = cell.widths->bound(text); bound >= 0 && bound + 0.5 <= room)
            return cell.lineHeight;
        // Measured as the text engine lays it out (design metrics), not as the screen would.
        if (QFontMetricsF(cell.font, device_).horizontalAdvance(text, cell.option) <= room)
            return cell.lineHeight;
    }
    QTextLayout layout(text, cell.font, device_);
    layout.setTextOption(cell.option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

RowBand::Widths::Widths(const QFont& font, QPaintDevice* device, const QTextOption& option)
    : font_(font), device_(device), option_(option) {
    // Marks an entry as not yet measured; zero would not do, as it is a valid result in both
    // tables.
    advance_.fill(-1);
    widening_.fill(-1);
}

float RowBand::Widths::measure(const QString& text) const {
    return float(QFontMetricsF(font_, device_).horizontalAdvance(text, option_));
}

// The code must be below 256, which bound() checks before it calls.
float RowBand::Widths::advance(char16_t c) {
    float& a = advance_[c];
    if (a < 0) a = measure(QString(QChar(c)));
    return a;
}

// Sums the advances and adds what a pair takes beyond its two characters. If A and V take 7 each
// and "AV" measures 13, the pair adds max(0, -1) = 0 and the bound is 14; a pair measuring 15
// would add 1.
qreal RowBand::Widths::bound(const QString& text) {
    qreal width = 0;
    char16_t previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0xff) return -1;
        width += advance(c);
        if (i > 0) {
            // The earlier character is the high byte: "AV" is entry 0x4156. Both codes are at most
            // 0xff, so the index stays inside the table.
            float& wider = widening_[previous << 8 | c];
            if (wider < 0)
                wider = std::max<float>(0, measure(QString(QChar(previous)) + QChar(c)) -
                                               advance(previous) - advance(c));
            width += wider;
        }
        previous = c;
    }
    return width;
}

// rowY is indexed by the row's number in the whole band, not by its place in the range, so it
// needs entries up to end - 1.
void RowBand::draw(QPainter& painter, qsizetype first, qsizetype end,
                   const std::vector<qreal>& rowY, qreal top) const {
    if (first >= end) return;
    painter.save();
    // The shading, then the rules over it: one list of rectangles per brush and page.
    painter.setPen(Qt::NoPen);
    std::vector<QRectF> rects;
    rects.reserve(size_t(end - first));
    // strips picks the shading or the rules of a look, and rect turns a strip and a row's top and
    // height into a rectangle.
    auto fill = [&](auto strips, auto rect) {
        for (int parity = 0; parity < 2; ++parity) {
            const QList<Strip>& list = strips(looks_[parity]);
            for (const Strip& strip : list) {
                rects.clear();
                // Starts at the first row of this parity and takes every second one: for the range
                // 5 to 9, parity 0 paints rows 6 and 8 and parity 1 rows 5 and 7.
                for (qsizetype r = first + (first % 2 == parity ? 0 : 1); r < end; r += 2)
                    rects.push_back(rect(strip, top + rowY[size_t(r)], heights_[size_t(r)]));
                if (rects.empty()) continue;
                painter.setBrush(strip.brush);
                painter.drawRects(rects.data(), int(rects.size()));
            }
        }
    };
    fill([](const Look& look) -> const QList<Strip>& { return look.shading; },
         [](const Strip& s, qreal y, qreal h) { return QRectF(s.left, y, s.width, h); });
    fill([](const Look& look) -> const QList<Strip>& { return look.rules; },
         [](const Strip& s, qreal y, qreal h) {
             // The rule lies inside the row's height, which make() enlarged for it: a row of 21 at
             // y 100 has its rule of 1 from 120 to 121.
             return QRectF(s.left, y + h - s.rule, s.width, s.rule);
         });

    // The texts, row by row: a text on one line at the left of its cell is drawn as it stands
    // at its baseline; the others are laid out in their cell (their lines, their alignment).
    painter.setBrush(Qt::NoBrush);
    // Pen and font are set only when they change. No cell has an empty brush as its colour, so the
    // first text drawn sets the pen.
    QBrush pen(Qt::NoBrush);
    const QFont* font = nullptr;
    for (qsizetype r = first; r < end; ++r) {
        const QList<Cell>& look = looks_[r % 2].cells;
        const qreal y = top + rowY[size_t(r)];
        for (qsizetype c = 0; c < columns_; ++c) {
            const QString& text = texts_[r * columns_ + c];
            if (text.isEmpty()) continue;
            const Cell& cell = look[c];
            if (pen != cell.color) {
                pen = cell.color;
                painter.setPen(QPen(pen, 0));
            }
            const QPointF at(cell.left + cell.padLeft, y + cell.padTop);
            if (oneLine_[size_t(r * columns_ + c)] && (cell.align & Qt::AlignLeft)) {
                if (font != &cell.font) {
                    font = &cell.font;
                    painter.setFont(cell.font);
                }
                painter.drawText(at + QPointF(0, cell.ascent), text);
                continue;
            }
            QTextLayout layout(text, cell.font, device_);
            // Keeps the shaped text after endLayout(), so that draw() need not shape it again.
            layout.setCacheEnabled(true);
            layout.setTextOption(cell.option);
            const qreal room = cell.width - cell.padLeft - cell.padRight;
            qreal lineTop = 0;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room);
                // Each line has to be placed below the one before; unplaced lines would be drawn
                // over each other.
                line.setPosition(QPointF(0, lineTop));
                lineTop += line.height();
            }
            layout.endLayout();
            layout.draw(&painter, at);
        }
    }
    painter.restore();
}

} // namespace velmor
