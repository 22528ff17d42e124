#include "report/report.h"

#include "core/clock.h"
#include "report/partpicture.h"
#include "report/reporterror.h"
#include "report/reportfont.h"
#include "report/rowband.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>

namespace velmor {

namespace {

// Reports are laid out at this resolution whatever the device, so the page-count run, the
// PDF, the preview and the printer break pages at the same places.
constexpr int layoutDpi = 1200;
constexpr qreal gapMm = 3; // between the header, the body and the footer
const QString imageScheme = QStringLiteral("imagen");

QString& defaultFolderRef() {
    static QString folder;
    return folder;
}

// The stand-in paint device of the layout: only its resolution matters.
QPaintDevice* layoutDevice() {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(layoutDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

qreal mmToLayout(qreal mm) { return mm / 25.4 * layoutDpi; }

} // namespace

// What the documents of a report share: the images, each decoded once (a logo drawn on every
// page is one image in the PDF), and the body laid out once for the page-count run, the
// paint and the preview.
struct Report::Cache {
    QHash<QString, QPixmap> pixmaps; // by file path or handed image name
    struct Body {
        QString html, css;
        QSizeF page;
        std::unique_ptr<QTextDocument> doc;
    } body;
    // The pages of a layout with a row band: the text before the rows, the rows placed page
    // by page, the text after them.
    struct Band {
        quint64 stamp = 0; // of the values laid out
        QString css;
        QSizeF page;
        std::optional<RowBand> rows;
        std::unique_ptr<QTextDocument> before, after;
        std::vector<qsizetype> firstRow; // of each page, and the end after the last page
        std::vector<qreal> rowY;
        int afterPage = 0;
        qreal afterY = 0;
        int count = 1;
    } band;
    // The heights of the header and footer texts measured, by their text (a header that
    // prints the same on every page is measured once), for the style and width they hold.
    struct Parts {
        QString css;
        qreal width = 0;
        QHash<QString, qreal> heights;
    } parts;
};

namespace {

// A document of the report: loads images from files (absolute or relative to the layout
// folder) and from the images handed to the report, through the report's shared cache.
class ReportDocument : public QTextDocument {
public:
    ReportDocument(const QString& folder, const QHash<QString, QImage>& images,
                   QHash<QString, QPixmap>& pixmaps)
        : folder_(folder), images_(images), pixmaps_(pixmaps) {}

protected:
    QVariant loadResource(int type, const QUrl& url) override {
        if (type != QTextDocument::ImageResource) return QTextDocument::loadResource(type, url);
        QString key;
        if (url.scheme() == imageScheme) {
            key = imageScheme + u':' + url.path();
            if (auto it = pixmaps_.constFind(key); it != pixmaps_.constEnd()) return *it;
            const auto img = images_.constFind(url.path());
            if (img == images_.constEnd()) return {};
            return *pixmaps_.insert(key, QPixmap::fromImage(*img));
        }
        QString path;
        if (url.isLocalFile())
            path = url.toLocalFile();
        else if (url.scheme().size() == 1) // a drive letter: C:/...
            path = url.scheme() + u':' + url.path(QUrl::FullyDecoded);
        else if (url.scheme().isEmpty())
            path = url.path(QUrl::FullyDecoded);
        else
            return QTextDocument::loadResource(type, url);
        key = QDir(folder_).absoluteFilePath(path);
        if (auto it = pixmaps_.constFind(key); it != pixmaps_.constEnd())
            return it->isNull() ? QVariant() : QVariant(*it);
        const QPixmap pixmap = QPixmap::fromImage(QImage(key));
        pixmaps_.insert(key, pixmap);
        return pixmap.isNull() ? QVariant() : QVariant(pixmap);
    }

private:
    QString folder_;
    const QHash<QString, QImage>& images_;
    QHash<QString, QPixmap>& pixmaps_;
};

std::unique_ptr<QTextDocument> makeDocument(const QString& html, const QString& css, qreal width,
                                            const QString& folder,
                                            const QHash<QString, QImage>& images,
                                            QHash<QString, QPixmap>& pixmaps) {
    auto doc = std::make_unique<ReportDocument>(folder, images, pixmaps);
    doc->documentLayout()->setPaintDevice(layoutDevice());
    doc->setUseDesignMetrics(true);
    doc->setDocumentMargin(0);
    QFont font;
    font.setFamily(ReportFont::family());
    font.setPointSizeF(9);
    doc->setDefaultFont(font);
    doc->setDefaultStyleSheet(css);
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

// A laid-out document of `before` made that of `after`, when the two differ in one text between
// tags alone (the page number of a footer): that text is replaced where it stands, in its
// format, and only its paragraph is laid out again. False (nothing changed) otherwise.
bool changeText(QTextDocument& doc, const QString& before, const QString& after) {
    qsizetype from = 0;
    while (from < before.size() && from < after.size() && before[from] == after[from])
        ++from;
    qsizetype tail = 0;
    while (tail < before.size() - from && tail < after.size() - from &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // The text between the tags around the change, in each.
    const qsizetype open = before.lastIndexOf(u'>', from - 1) + 1;
    if (before.lastIndexOf(u'<', from - 1) >= open) return false; // inside a tag
    const qsizetype endBefore = before.indexOf(u'<', from);
    const qsizetype endAfter = after.indexOf(u'<', from);
    if (endBefore < 0 || endAfter < 0 || endBefore < before.size() - tail ||
        endAfter < after.size() - tail)
        return false;
    const QString was = before.mid(open, endBefore - open);
    const QString now = after.mid(open, endAfter - open);
    if (was.isEmpty() || now.isEmpty() || was.contains(u'&') || now.contains(u'&') ||
        was != was.simplified() || now != now.simplified())
        return false;
    QTextCursor found = doc.find(was, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull() ||
        !doc.find(was, found.selectionEnd(), QTextDocument::FindCaseSensitively).isNull())
        return false;
    QTextCursor first(&doc);
    first.setPosition(found.selectionStart() + 1);
    if (first.charFormat() != found.charFormat()) return false; // the text in one format
    found.insertText(now, found.charFormat());
    return true;
}

void drawDocument(QPainter& p, QTextDocument& doc, const QRectF& view) {
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    p.save();
    p.setClipRect(view);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

} // namespace

struct Report::Pages {
    QSizeF content; // the printable area, layout units
    qreal headerHeight = 0;
    qreal footerHeight = 0;
    qreal bodyTop = 0;
    qreal bodyHeight = 0;
    QString css;
    QTextDocument* body = nullptr;     // in the report's cache
    const Cache::Band* band = nullptr; // instead of body, when the rows are a band
    int count = 1;
};

Report Report::load(const QString& name) { return load(defaultFolder(), name); }

Report Report::load(const QString& folder, const QString& name) {
    return Report(Layout::load(folder, name));
}

Report::Report(Layout layout) : layout_(std::move(layout)), cache_(std::make_shared<Cache>()) {}

QString Report::defaultFolder() {
    const QString& f = defaultFolderRef();
    return f.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath("informes") : f;
}

void Report::setDefaultFolder(const QString& folder) { defaultFolderRef() = folder; }

namespace {

// Tells apart every state of the values a body was laid out from.
quint64 nextStamp() {
    static quint64 stamp = 0;
    return ++stamp;
}

} // namespace

void Report::setValue(const QString& name, const QVariant& value) {
    values_.insert(name, value);
    if (name == layout_.rowsName()) handedOver_.reset(); // handed over anew, in full or not
    // The values already handed over are changed in place when this report alone holds them
    // (the page-count run's PGN does not hand over every row again).
    if (!(handedOver_ && handedOver_.use_count() == 1 && handedOver_->set(name, value)))
        handedOver_.reset();
    else if (layout_.body().uses(name) || layout_.rows().uses(name) || layout_.after().uses(name))
        bodyStamp_ = nextStamp();
}

void Report::setValues(const QVariantMap& values) {
    for (auto it = values.begin(); it != values.end(); ++it)
        setValue(it.key(), it.value());
}

void Report::setRows(const QString& name, const RowSet& rows) {
    setValue(name, QVariant::fromValue(rows));
}

void Report::setImage(const QString& name, const QImage& image) {
    images_.insert(name, image);
    cache_->pixmaps.remove(imageScheme + u':' + name);
    setValue(name, imageScheme + u':' + name);
}

QVariantMap Report::readValues() const {
    QVariantMap v = values_;
    if (!v.contains(QStringLiteral("hoy"))) v.insert(QStringLiteral("hoy"), Clock::today());
    return v;
}

bool Report::bandFromRows() const {
    const QString& name = layout_.rowsName();
    if (name.isEmpty() || values_.value(name).metaType() != QMetaType::fromType<RowSet>())
        return false;
    for (const Template& cell : layout_.rowCells())
        if (!cell.rendersFields()) return false;
    for (const Template* t : {&layout_.style(), &layout_.header(), &layout_.body(),
                              &layout_.after(), &layout_.footer()})
        if (t->enters(name)) return false;
    return true;
}

const Template::Values& Report::handedOver() const {
    if (!handedOver_) {
        QVariantMap v = readValues();
        // The band's rows are drawn from the rows themselves: the templates get its first two
        // rows only, for the look of an odd and an even row.
        if (bandFromRows()) {
            const QVariant held = values_.value(layout_.rowsName()); // shares the rows
            const RowSet& rows = *static_cast<const RowSet*>(held.constData());
            v.insert(layout_.rowsName(), QVariant::fromValue(rows.mid(0, 2)));
        }
        // Only what the layout reads: a row set's columns that it prints.
        handedOver_ = std::make_shared<Template::Values>(v, layout_.reads());
        bodyStamp_ = nextStamp();
    }
    return *handedOver_;
}

QString Report::bodyHtml() const {
    // Every row, whatever was handed over for drawing.
    const Template::Values full =
        bandFromRows() ? Template::Values(readValues(), layout_.reads()) : Template::Values();
    const Template::Values& values = bandFromRows() ? full : handedOver();
    QString html = layout_.body().renderWith(values);
    if (layout_.rowsName().isEmpty()) return html;
    const qsizetype rows = Template::rowCount(values, layout_.rowsName());
    for (qsizetype r = 0; r < rows; ++r)
        html += layout_.rows().renderRow(values, layout_.rowsName(), r);
    return html + layout_.after().renderWith(values);
}

QVariantMap Report::pageValues(int page, int pages) {
    return {{QStringLiteral("page"), page},
            {QStringLiteral("PGN"), pages},
            {QStringLiteral("primera"), page == 1},
            {QStringLiteral("ultima"), page == pages}};
}

QString Report::headerHtml(int page, int pages) const {
    return layout_.header().renderWith(handedOver(), pageValues(page, pages));
}

QString Report::footerHtml(int page, int pages) const {
    return layout_.footer().renderWith(handedOver(), pageValues(page, pages));
}

Report::Pages Report::paginate(const QPageLayout& page) const {
    Pages p;
    const QRectF area = page.paintRect(QPageLayout::Inch);
    p.content = QSizeF(area.width() * layoutDpi, area.height() * layoutDpi);
    p.css = layout_.style().renderWith(handedOver());
    const qreal width = p.content.width();

    // The tallest of the first, a middle and the last page's header and footer; each text
    // measured once.
    Cache::Parts& parts = cache_->parts;
    if (parts.css != p.css || parts.width != width) parts = {p.css, width, {}};
    auto heightOf = [&](const QString& html) {
        auto it = parts.heights.constFind(html);
        if (it == parts.heights.constEnd())
            it = parts.heights.insert(
                html, makeDocument(html, p.css, width, layout_.folder(), images_, cache_->pixmaps)
                          ->size()
                          .height());
        return *it;
    };
    auto tallest = [&](bool present, auto html) {
        if (!present) return qreal(0);
        qreal h = 0;
        for (auto [n, of] :
             {std::pair{1, 1}, std::pair{1, 99}, std::pair{2, 99}, std::pair{99, 99}})
            h = std::max(h, heightOf(html(n, of)));
        return h;
    };
    p.headerHeight = tallest(layout_.hasHeader(), [&](int n, int of) { return headerHtml(n, of); });
    p.footerHeight = tallest(layout_.hasFooter(), [&](int n, int of) { return footerHtml(n, of); });
    const qreal gap = mmToLayout(gapMm);
    p.bodyTop = p.headerHeight > 0 ? p.headerHeight + gap : 0;
    p.bodyHeight = p.content.height() - p.bodyTop - (p.footerHeight > 0 ? p.footerHeight + gap : 0);
    if (p.bodyHeight < p.content.height() / 5)
        throw ReportError(
            QStringLiteral("La cabecera y el pie del formato «%1» no dejan sitio en la página.")
                .arg(layout_.name()));

    const QSizeF bodyPage(width, p.bodyHeight);
    if (!layout_.rowsName().isEmpty()) {
        if (layBand(p, bodyPage)) return p;
    }

    // The body is laid out again only when its text or its page changed (the page-count run
    // sets PGN, which a body seldom prints).
    Cache::Body& body = cache_->body;
    const QString html = bodyHtml();
    if (!body.doc || body.page != bodyPage || body.css != p.css || body.html != html) {
        body.doc.reset();
        body.doc = makeDocument(html, p.css, width, layout_.folder(), images_, cache_->pixmaps);
        body.doc->setPageSize(bodyPage);
        body.html = html;
        body.css = p.css;
        body.page = bodyPage;
    }
    p.body = body.doc.get();
    p.count = std::max(1, p.body->pageCount());
    return p;
}

bool Report::layBand(Pages& pages, const QSizeF& page) const {
    const QString& css = pages.css;
    Cache::Band& b = cache_->band;
    handedOver();
    auto done = [&] {
        pages.band = b.rows ? &b : nullptr;
        pages.count = b.count;
        return b.rows.has_value();
    };
    if (b.stamp == bodyStamp_ && b.css == css && b.page == page) return done();
    b = Cache::Band();
    b.stamp = bodyStamp_;
    b.css = css;
    b.page = page;
    const qreal width = page.width();
    auto document = [&](const QString& html) {
        return makeDocument(html, css, width, layout_.folder(), images_, cache_->pixmaps);
    };
    if (bandFromRows()) {
        const QVariantMap top = readValues();
        b.rows = RowBand::make(
            layout_, *handedOver_, document, width, layoutDevice(),
            static_cast<const RowSet*>(values_.value(layout_.rowsName()).constData()), &top);
    } else {
        b.rows = RowBand::make(layout_, *handedOver_, document, width, layoutDevice());
    }
    if (!b.rows) return false;
    // The text before the rows and the text after them each fit on one page; otherwise the
    // body is laid out as a whole.
    auto part = [&](const Template& t) -> std::unique_ptr<QTextDocument> {
        const QString html = t.renderWith(*handedOver_);
        if (html.trimmed().isEmpty()) return nullptr;
        return document(html);
    };
    b.before = part(layout_.body());
    b.after = part(layout_.after());
    const qreal beforeHeight = b.before ? b.before->size().height() : 0;
    const qreal afterHeight = b.after ? b.after->size().height() : 0;
    if (beforeHeight > page.height() || afterHeight > page.height()) {
        b.rows.reset();
        return false;
    }
    int current = 0;
    qreal y = beforeHeight;
    b.firstRow.push_back(0);
    b.rowY.reserve(size_t(b.rows->size()));
    for (qsizetype r = 0; r < b.rows->size(); ++r) {
        const qreal h = b.rows->height(r);
        if (y > 0 && y + h > page.height()) { // a row never splits over two pages
            ++current;
            b.firstRow.push_back(r);
            y = 0;
        }
        b.rowY.push_back(y);
        y += h;
    }
    if (b.after && y > 0 && y + afterHeight > page.height()) {
        ++current;
        b.firstRow.push_back(b.rows->size());
        y = 0;
    }
    b.firstRow.push_back(b.rows->size());
    b.afterPage = current;
    b.afterY = y;
    b.count = current + 1;
    return done();
}

int Report::pageCount() const { return paginate(layout_.page()).count; }

int Report::paint(QPagedPaintDevice& device, int copies) const {
    const Pages p = paginate(device.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se ha podido empezar a imprimir el informe «%1».")
                              .arg(layout_.name()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(device.logicalDpiX()) / layoutDpi, qreal(device.logicalDpiY()) / layoutDpi);
    const qreal width = p.content.width();
    // A header or footer that prints the same on the next page is laid out once; one that
    // changes (its page number) takes the new text into the same document, whose style sheet
    // is parsed once. On a PDF it is drawn once and replayed on the next pages, a text set in
    // place taken again alone (a text document drawn shapes its texts again on every page);
    // elsewhere (the preview keeps its pages as pictures of their drawing) the document
    // draws itself.
    const bool replay = painter.paintEngine()->type() == QPaintEngine::Pdf;
    struct Part {
        QString html;
        std::unique_ptr<QTextDocument> doc;
        PartPicture picture;
    } header, footer;
    auto drawPart = [&](Part& part, bool perPage, int n, qreal height) {
        const QRectF view(0, 0, width, height);
        const bool first = !part.doc;
        if (first || perPage) {
            const QString html = &part == &header ? headerHtml(n, p.count) : footerHtml(n, p.count);
            bool anew = first;
            if (first) {
                part.doc =
                    makeDocument(html, p.css, width, layout_.folder(), images_, cache_->pixmaps);
            } else if (part.html != html && !changeText(*part.doc, part.html, html)) {
                part.doc->setHtml(html);
                anew = true;
            }
            part.html = html;
            if (replay) {
                if (anew)
                    part.picture.take(*part.doc, view);
                else
                    part.picture.retake(*part.doc);
            }
        }
        if (replay)
            part.picture.replay(painter);
        else
            drawDocument(painter, *part.doc, view);
    };
    // A part that reads nothing of the page is rendered once.
    const QStringList pageNames = pageValues(1, 1).keys();
    auto perPage = [&](const Template& t) {
        return std::any_of(pageNames.begin(), pageNames.end(),
                           [&](const QString& name) { return t.uses(name); });
    };
    const bool headerPerPage = perPage(layout_.header());
    const bool footerPerPage = perPage(layout_.footer());
    for (int page = 0; page < p.count * std::max(1, copies); ++page) {
        if (page > 0) device.newPage();
        const int i = page % p.count; // the page of its copy
        const int n = i + 1;
        if (layout_.hasHeader()) drawPart(header, headerPerPage, n, p.headerHeight);
        if (layout_.hasFooter()) {
            painter.save();
            painter.translate(0, p.content.height() - p.footerHeight);
            drawPart(footer, footerPerPage, n, p.footerHeight);
            painter.restore();
        }
        if (const Cache::Band* b = p.band) {
            if (i == 0 && b->before) {
                painter.save();
                painter.translate(0, p.bodyTop);
                drawDocument(painter, *b->before, QRectF(0, 0, width, p.bodyHeight));
                painter.restore();
            }
            // The rows are placed by their coordinates: a PDF then carries no transform for
            // each of their shapes and texts.
            b->rows->draw(painter, b->firstRow[size_t(i)], b->firstRow[size_t(i) + 1], b->rowY,
                          p.bodyTop);
            if (i == b->afterPage && b->after) {
                painter.save();
                painter.translate(0, p.bodyTop + b->afterY);
                drawDocument(painter, *b->after, QRectF(0, 0, width, p.bodyHeight - b->afterY));
                painter.restore();
            }
            continue;
        }
        painter.save();
        painter.translate(0, p.bodyTop - i * p.bodyHeight);
        drawDocument(painter, *p.body, QRectF(0, i * p.bodyHeight, width, p.bodyHeight));
        painter.restore();
    }
    painter.end();
    return p.count;
}

void Report::writePdf(const QString& path, int copies) const {
    QPdfWriter writer(path);
    writer.setResolution(layoutDpi);
    writer.setPageLayout(layout_.page());
    writer.setCreator(QStringLiteral("Velmor"));
    writer.setTitle(layout_.name());
    try {
        paint(writer, copies);
    } catch (const ReportError&) {
        QFile::remove(path);
        throw;
    }
    // QPdfWriter reports no write failure of its own.
    if (!QFileInfo(path).exists() || QFileInfo(path).size() == 0)
        throw ReportError(QStringLiteral("No se ha podido escribir el archivo «%1».").arg(path));
}

namespace {

void choosePrinter(QPrinter& printer, const QString& name) {
    const QString wanted = name.trimmed();
    if (!QPrinterInfo::availablePrinterNames().contains(wanted))
        throw ReportError(
            QStringLiteral("La impresora «%1» no está disponible en este equipo.").arg(wanted));
    printer.setPrinterName(wanted);
}

} // namespace

void Report::print(const QString& printerName) const {
    if (printerName.trimmed().isEmpty())
        throw ReportError(QStringLiteral("No se ha indicado la impresora."));
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, printerName);
    printer.setDocName(layout_.name());
    printer.setPageLayout(layout_.page());
    paint(printer);
}

int Report::preview(QWidget* parent, const QString& printerName) const {
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.trimmed().isEmpty()) choosePrinter(printer, printerName);
    return previewOn(printer, parent);
}

int Report::previewAsPdf(QWidget* parent) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return previewOn(printer, parent);
}

QSize Report::previewSize(const QWidget* parent) {
    // The main window the screen sits in, not the small dialog that asked for the print.
    const QWidget* top = parent ? parent->window() : nullptr;
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    QSize size = top ? top->size() : QSize();
    const QScreen* screen = top && top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1000, 800);
    // Large enough to read a page, never larger than the screen.
    return size.expandedTo(QSize(1000, 720)).boundedTo(available);
}

int Report::previewOn(QPrinter& printer, QWidget* parent) const {
    printer.setDocName(layout_.name());
    printer.setPageLayout(layout_.page());
    paginate(printer.pageLayout()); // a layout that cannot be paged fails here, not inside Qt

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Vista Preliminar"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* p) {
        try {
            paint(*p);
        } catch (const ReportError&) {
            // Checked before the dialog opened; a page setup changed in the dialog that leaves
            // no room for the body shows an empty preview.
        }
    });
    dialog.resize(previewSize(parent));
    return dialog.exec();
}

} // namespace velmor
