#pragma once

#include "report/layout.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace velmor {

// A report: a layout filled with named values and row sets, paginated on its page (A4 unless
// the layout says otherwise) with the page header and footer on every page. The engine reads
// no database; the printing screen hands it the data.
//
//   Report r = Report::load("lhistorial");
//   r.setValue("empresa", empresaRow);          // {{empresa.nomtien}}, {{empresa.logo}} ...
//   r.setRows("lineas", lineRows);              // {{#lineas}}…{{/lineas}}
//   G().setNum("PGN", r.pageCount());           // the page-count run
//   r.preview(parent, printerName);             // or r.print(name), r.writePdf(path)
//
// Header and footer also see, on each page, "page" (its number), "PGN" (the page count),
// "primera" and "ultima" (true on the first and on the last page); every part sees "hoy"
// (today, unless given). Dates and Decimals print in
// Spanish form; an image value is a file path (absolute, or relative to the layout folder) or
// a name given with setImage. Every failure throws ReportError with a text for the user.
class Report {
public:
    using RowSet = QList<QVariantMap>; // the same type as the store's Rows

    // Reads informes/<name>.html from defaultFolder() or from the given folder.
    static Report load(const QString& name);
    static Report load(const QString& folder, const QString& name);
    explicit Report(Layout layout);

    // The folder of the layouts: the install folder's "informes" unless set at start-up.
    static QString defaultFolder();
    static void setDefaultFolder(const QString& folder);

    const Layout& layout() const { return layout_; }

    void setValue(const QString& name, const QVariant& value);
    void setValues(const QVariantMap& values); // adds to (and replaces) the values set before
    void setRows(const QString& name, const RowSet& rows);
    // An image for <img src="{{name}}">: the value of that name becomes the image's address.
    void setImage(const QString& name, const QImage& image);
    const QVariantMap& values() const { return values_; }

    // The filled HTML of the body, and of the header and footer for one page.
    QString bodyHtml() const;
    QString headerHtml(int page, int pages) const;
    QString footerHtml(int page, int pages) const;

    // The page-count run: lays the report out on its page without any output.
    int pageCount() const;
    // Writes the report as a PDF file, `copies` times over in that one file.
    void writePdf(const QString& path, int copies = 1) const;
    // Sends the report to the printer of that name, without preview.
    void print(const QString& printerName) const;
    // Opens the print preview (modal) on the printer of that name (empty: the system's
    // default). Returns the dialog's result.
    int preview(QWidget* parent, const QString& printerName = {}) const;
    // The same on a PDF printer: printing from the preview writes a PDF file.
    int previewAsPdf(QWidget* parent) const;
    // The size a preview opens at: the main window's (the outermost window above parent),
    // at least large enough to read a page, at most the screen.
    static QSize previewSize(const QWidget* parent);
    // Paints the pages onto a printer or PDF writer, on that device's page layout, `copies`
    // times one after the other, and returns the number of pages of one copy.
    int paint(QPagedPaintDevice& device, int copies = 1) const;

private:
    struct Pages;
    struct Cache;
    Pages paginate(const QPageLayout& page) const;
    int previewOn(QPrinter& printer, QWidget* parent) const;
    // Places the rows of a row band on the pages; false when the body is laid out whole.
    bool layBand(Pages& pages, const QSizeF& page) const;
    const Template::Values& handedOver() const;
    // Whether the row band's cells are rendered straight from the rows (the values handed
    // over then hold only the band's first two rows); the values every part reads.
    bool bandFromRows() const;
    QVariantMap readValues() const;
    static QVariantMap pageValues(int page, int pages);

    Layout layout_;
    QVariantMap values_;
    QHash<QString, QImage> images_;
    std::shared_ptr<Cache> cache_; // shared by the copies of a report
    // The values as the templates read them, handed over once after each change.
    mutable std::shared_ptr<Template::Values> handedOver_;
    mutable quint64 bodyStamp_ = 0; // changes with every value the body reads
};

} // namespace velmor
