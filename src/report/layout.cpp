/*
 * Turns the text of a report layout into a Layout made of parsed Templates. load() reads the file
 * and hands it to fromText(), which finds the section markers, notes where the text of each
 * section starts and ends, and parses the pieces one by one; a body goes through parseBody(),
 * which splits off the row band and its cells. collectReads() runs last, because it gathers names
 * from the finished templates. Errors in the markers or page options leave as a ReportError that
 * names the layout, so a caller gets a complete Layout or none.
 */
#include "report/layout.h"

#include "report/reporterror.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSizeF>

namespace velmor {

namespace {

// A file that cannot be opened gives an empty text and no error; load() opens its file itself so
// that it can throw.
QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

[[noreturn]] void badPage(const QString& name, const QString& what) {
    throw ReportError(QStringLiteral("El formato «%1» tiene una opción de página incorrecta: %2.")
                          .arg(name, what));
}

// Starts from the defaults and lets each option replace one of them, so empty options give the
// default page and a repeated key takes its last value.
QPageLayout parsePage(const QString& name, const QString& options) {
    QPageSize size(QPageSize::A4);
    auto orientation = QPageLayout::Portrait;
    QMarginsF margins(12, 12, 12, 12); // left, top, right, bottom

    // Options are cut at blanks, so a value may hold none: "margins=12, 15,12,12" breaks after the
    // first comma, and the empty part behind that comma is then refused as a number.
    const QStringList words =
        options.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        // Refuses a word without "=" (-1) as well as one with nothing before it (0).
        const qsizetype eq = word.indexOf(u'=');
        if (eq <= 0) badPage(name, word);
        const QString key = word.left(eq).toLower();
        const QString value = word.mid(eq + 1).toLower();
        if (key == QLatin1String("size")) {
            static const QRegularExpression custom(
                QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)x([0-9]+(?:\\.[0-9]+)?)$"));
            // The value is already in lower case, so "80X200" matches too and gives a page 80 mm
            // wide and 200 mm high.
            const auto m = custom.match(value);
            if (value == QLatin1String("a4"))
                size = QPageSize(QPageSize::A4);
            else if (value == QLatin1String("a5"))
                size = QPageSize(QPageSize::A5);
            else if (value == QLatin1String("a3"))
                size = QPageSize(QPageSize::A3);
            else if (value == QLatin1String("letter"))
                size = QPageSize(QPageSize::Letter);
            else if (m.hasMatch())
                size = QPageSize(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                 QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            else
                badPage(name, word);
        } else if (key == QLatin1String("orientation")) {
            if (value == QLatin1String("portrait"))
                orientation = QPageLayout::Portrait;
            else if (value == QLatin1String("landscape"))
                orientation = QPageLayout::Landscape;
            else
                badPage(name, word);
        } else if (key == QLatin1String("margins")) {
            QList<qreal> mm;
            for (const QString& part : value.split(u',')) {
                bool ok = false;
                const qreal v = part.toDouble(&ok);
                if (!ok || v < 0) badPage(name, word);
                mm.append(v);
            }
            // The option runs top, right, bottom, left, but QMarginsF takes left, top, right,
            // bottom: 12,15,10,8 becomes QMarginsF(8, 12, 15, 10). Two or three values are
            // refused.
            if (mm.size() == 1)
                margins = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
            else if (mm.size() == 4)
                margins = QMarginsF(mm[3], mm[0], mm[1], mm[2]);
            else
                badPage(name, word);
        } else {
            badPage(name, word);
        }
    }
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

} // namespace

Layout Layout::load(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".html"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("No se encuentra el formato de informe «%1» (%2).").arg(name, path));
    return fromText(QString::fromUtf8(f.readAll()), folder, name);
}

Layout Layout::fromText(const QString& text, const QString& folder, const QString& name) {
    Layout l;
    l.name_ = name;
    l.folder_ = folder;
    // Gives a layout without a page marker the default page.
    l.page_ = parsePage(name, {});

    // An .html file that exists ends the search, even if it cannot be read; the .css file is then
    // not tried.
    const Template::PartialLoader partials = [folder](const QString& partial) {
        const QDir dir(folder);
        for (const char* ext : {".html", ".css"}) {
            const QString p = dir.filePath(partial + QLatin1String(ext));
            if (QFile::exists(p)) return readText(p);
        }
        return QString();
    };

    // The rows and after markers are not in this pattern, so they stay in the text of the body for
    // parseBody() to find. The match is case-sensitive, and page options cannot contain ">".
    static const QRegularExpression marker(
        QStringLiteral("<!--\\s*(style|header|body|footer|page\\b([^>]*?))\\s*-->"));
    // A section as a range of the text, from just behind its marker; to is -1 while its end is not
    // known, and stays so for a last section that runs to the end of the text.
    struct Piece {
        QString kind;
        qsizetype from, to;
        int line;
    };
    QVector<Piece> pieces;
    auto it = marker.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString kind = m.captured(1).startsWith(QLatin1String("page"))
                                 ? QStringLiteral("page")
                                 : m.captured(1);
        if (kind == QLatin1String("page")) {
            // The new page replaces the former one whole: options that this marker does not name
            // go back to their defaults, not to the values of an earlier marker.
            l.page_ = parsePage(name, m.captured(2));
            if (!pieces.isEmpty()) pieces.back().to = m.capturedStart();
            continue;
        }
        for (const Piece& p : pieces)
            if (p.kind == kind)
                throw ReportError(
                    QStringLiteral("El formato «%1» tiene dos secciones «%2».").arg(name, kind));
        // A page marker may have closed the section before, and that end is kept, so the text
        // between the page marker and this one belongs to no section.
        if (!pieces.isEmpty() && pieces.back().to < 0) pieces.back().to = m.capturedStart();
        pieces.append({kind, m.capturedEnd(), -1,
                       int(QStringView(text).left(m.capturedEnd()).count(u'\n')) + 1});
    }

    // Page markers add no piece, so a text that has just a page marker is parsed whole as the
    // body, with the page it asked for.
    if (pieces.isEmpty()) {
        l.parseBody(text, partials, 1);
        l.collectReads();
        return l;
    }
    for (const Piece& p : pieces) {
        const QString piece = text.mid(p.from, p.to < 0 ? -1 : p.to - p.from);
        if (p.kind == QLatin1String("body")) {
            l.parseBody(piece, partials, p.line);
            continue;
        }
        Template t = Template::parse(piece, name, partials, p.line);
        if (p.kind == QLatin1String("style"))
            l.style_ = std::move(t);
        else if (p.kind == QLatin1String("header")) {
            l.header_ = std::move(t);
            l.hasHeader_ = true;
        } else {
            l.footer_ = std::move(t);
            l.hasFooter_ = true;
        }
    }
    l.collectReads();
    return l;
}

// A name read by a cell is also met in the row template; the set keeps it once.
void Layout::collectReads() {
    for (const Template* t : {&style_, &header_, &body_, &footer_, &rows_, &after_})
        reads_ += t->reads();
    for (const Template& t : rowCells_)
        reads_ += t.reads();
    if (!rowsName_.isEmpty()) reads_.insert(rowsName_);
}

// Without a rows marker the whole text is the body, and rowsName_ stays empty. Otherwise the text
// is cut into the part before the rows, the band and the part after, and the band is parsed twice:
// as one template for the row and again cell by cell.
void Layout::parseBody(const QString& text, const Template::PartialLoader& partials,
                       int firstLine) {
    static const QRegularExpression rows(
        QStringLiteral("<!--\\s*rows\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*-->"));
    static const QRegularExpression after(QStringLiteral("<!--\\s*after\\s*-->"));
    const auto r = rows.match(text);
    if (!r.hasMatch()) {
        body_ = Template::parse(text, name_, partials, firstLine);
        return;
    }
    // The search starts behind the rows marker, so an "after" that stands before it does not close
    // the band.
    const auto a = after.match(text, r.capturedEnd());
    if (!a.hasMatch())
        throw ReportError(
            QStringLiteral("El formato «%1» tiene una banda de filas sin su «after».").arg(name_));
    // Turns a position in this text into a line of the layout: with firstLine 10 and four line
    // breaks before the position, the line is 14.
    auto lineOf = [&](qsizetype pos) {
        return firstLine + int(QStringView(text).left(pos).count(u'\n'));
    };
    rowsName_ = r.captured(1);
    body_ = Template::parse(text.left(r.capturedStart()), name_, partials, firstLine);
    const QString band = text.mid(r.capturedEnd(), a.capturedStart() - r.capturedEnd());
    rows_ = Template::parse(band, name_, partials, lineOf(r.capturedEnd()));
    after_ = Template::parse(text.mid(a.capturedEnd()), name_, partials, lineOf(a.capturedEnd()));
    // The contents of each cell, for the engine that draws the rows.
    static const QRegularExpression cell(QStringLiteral("<td\\b[^>]*>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    // Cells are searched in the raw band, so a td that comes from a partial gives no entry in
    // rowCells_. The match ends at the first closing td, so a cell cannot hold a table of its own.
    auto it = cell.globalMatch(band);
    while (it.hasNext()) {
        const auto m = it.next();
        // capturedStart(1) counts from the start of the band, so the position of the band is added
        // before the line is worked out.
        rowCells_.append(Template::parse(m.captured(1), name_, partials,
                                         lineOf(r.capturedEnd() + m.capturedStart(1))));
    }
}

} // namespace velmor
