#pragma once

#include "report/template.h"

#include <QList>
#include <QPageLayout>
#include <QString>

namespace velmor {

// A report layout: the file informes/<name>.html. Its text is cut by marker comments into
// sections, each a Template:
//
//   <!--page size=A4 orientation=portrait margins=12,15,12,12-->   optional, first line
//   <!--style-->   CSS for the three parts (usually "{{> estilo}}" plus the layout's own rules)
//   <!--header-->  page header, drawn at the top of every page
//   <!--body-->    the body, flowed over as many pages as it needs
//   <!--footer-->  page footer, drawn at the bottom of every page
//
// Inside the body, a listing may declare its row band:
//   <!--rows filas-->  one row of the row set "filas": a table of one row, whose cells the
//                      engine draws itself for every row (a row never splits over two pages)
//   <!--after-->       the rest of the body, after the last row (totals, the empty notice)
// The text between <!--body--> and <!--rows …--> comes before the rows.
//
// Text before the first marker is ignored (room for a comment describing the layout). A file
// without markers is all body. Page options: size A4 (default), A5, A3, Letter or WxH in
// millimetres (80x200); orientation portrait (default) or landscape; margins in millimetres as
// one value or top,right,bottom,left (default 12,12,12,12). A partial {{> name}} is the file
// <name>.html, else <name>.css, in the same folder.
class Layout {
public:
    // Reads <folder>/<name>.html. Throws ReportError when the file is missing or malformed.
    static Layout load(const QString& folder, const QString& name);
    // The same from a text; partials are still read from folder.
    static Layout fromText(const QString& text, const QString& folder, const QString& name);

    const QString& name() const { return name_; }
    const QString& folder() const { return folder_; }
    const QPageLayout& page() const { return page_; }
    const Template& style() const { return style_; }
    const Template& header() const { return header_; }
    const Template& body() const { return body_; }
    const Template& footer() const { return footer_; }
    // The row band: the name of its row set (empty: none), the template of one row, the
    // template of each of its cells' contents, and the body after the rows.
    const QString& rowsName() const { return rowsName_; }
    const Template& rows() const { return rows_; }
    const QList<Template>& rowCells() const { return rowCells_; }
    const Template& after() const { return after_; }
    bool hasHeader() const { return hasHeader_; }
    bool hasFooter() const { return hasFooter_; }
    // Every name that a part of the layout reads (each part of a dotted name on its own), and
    // the row band's row set.
    const QSet<QString>& reads() const { return reads_; }

private:
    Layout() = default;
    void parseBody(const QString& text, const Template::PartialLoader& partials, int firstLine);
    void collectReads();
    QString name_, folder_;
    QPageLayout page_;
    Template style_, header_, body_, footer_, rows_, after_;
    QList<Template> rowCells_;
    QString rowsName_;
    QSet<QString> reads_;
    bool hasHeader_ = false, hasFooter_ = false;
};

} // namespace velmor
