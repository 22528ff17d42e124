#include "report/report.h"

#include "report/reporterror.h"
#include "report/reportfont.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>
#include <memory>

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
    QTextDocument* body = nullptr; // in the report's cache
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

void Report::setValue(const QString& name, const QVariant& value) { values_.insert(name, value); }

void Report::setValues(const QVariantMap& values) { values_.insert(values); }

void Report::setRows(const QString& name, const RowSet& rows) {
    values_.insert(name, QVariant::fromValue(rows));
}

void Report::setImage(const QString& name, const QImage& image) {
    images_.insert(name, image);
    cache_->pixmaps.remove(imageScheme + u':' + name);
    values_.insert(name, imageScheme + u':' + name);
}

QVariantMap Report::baseValues() const {
    QVariantMap v = values_;
    if (!v.contains(QStringLiteral("hoy"))) v.insert(QStringLiteral("hoy"), QDate::currentDate());
    return v;
}

QString Report::bodyHtml() const { return layout_.body().render(baseValues()); }

QVariantMap Report::pageValues(int page, int pages) const {
    QVariantMap v = baseValues();
    v.insert(QStringLiteral("page"), page);
    v.insert(QStringLiteral("PGN"), pages);
    v.insert(QStringLiteral("primera"), page == 1);
    v.insert(QStringLiteral("ultima"), page == pages);
    return v;
}

QString Report::headerHtml(int page, int pages) const {
    return layout_.header().render(pageValues(page, pages));
}

QString Report::footerHtml(int page, int pages) const {
    return layout_.footer().render(pageValues(page, pages));
}

Report::Pages Report::paginate(const QPageLayout& page) const {
    Pages p;
    const QRectF area = page.paintRect(QPageLayout::Inch);
    p.content = QSizeF(area.width() * layoutDpi, area.height() * layoutDpi);
    p.css = layout_.style().render(baseValues());
    const qreal width = p.content.width();

    // The tallest of the first, a middle and the last page's header and footer.
    auto tallest = [&](bool present, auto html) {
        if (!present) return qreal(0);
        qreal h = 0;
        for (auto [n, of] :
             {std::pair{1, 1}, std::pair{1, 99}, std::pair{2, 99}, std::pair{99, 99}})
            h = std::max(h, makeDocument(html(n, of), p.css, width, layout_.folder(), images_,
                                         cache_->pixmaps)
                                ->size()
                                .height());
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

    // The body is laid out again only when its text or its page changed (the page-count run
    // sets PGN, which a body seldom prints).
    Cache::Body& body = cache_->body;
    const QString html = bodyHtml();
    const QSizeF bodyPage(width, p.bodyHeight);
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

int Report::pageCount() const { return paginate(layout_.page()).count; }

int Report::paint(QPagedPaintDevice& device) const {
    const Pages p = paginate(device.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("No se ha podido empezar a imprimir el informe «%1».")
                              .arg(layout_.name()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(device.logicalDpiX()) / layoutDpi, qreal(device.logicalDpiY()) / layoutDpi);
    const qreal width = p.content.width();
    for (int i = 0; i < p.count; ++i) {
        if (i > 0) device.newPage();
        const int n = i + 1;
        if (layout_.hasHeader()) {
            auto header = makeDocument(headerHtml(n, p.count), p.css, width, layout_.folder(),
                                       images_, cache_->pixmaps);
            drawDocument(painter, *header, QRectF(0, 0, width, p.headerHeight));
        }
        if (layout_.hasFooter()) {
            auto footer = makeDocument(footerHtml(n, p.count), p.css, width, layout_.folder(),
                                       images_, cache_->pixmaps);
            painter.save();
            painter.translate(0, p.content.height() - p.footerHeight);
            drawDocument(painter, *footer, QRectF(0, 0, width, p.footerHeight));
            painter.restore();
        }
        painter.save();
        painter.translate(0, p.bodyTop - i * p.bodyHeight);
        drawDocument(painter, *p.body, QRectF(0, i * p.bodyHeight, width, p.bodyHeight));
        painter.restore();
    }
    painter.end();
    return p.count;
}

void Report::writePdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setResolution(layoutDpi);
    writer.setPageLayout(layout_.page());
    writer.setCreator(QStringLiteral("Velmor"));
    writer.setTitle(layout_.name());
    try {
        paint(writer);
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
