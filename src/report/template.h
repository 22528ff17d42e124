#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace velmor {

// A mustache template of a report layout, rendered by the mustache library:
//   {{name}}            the value, HTML-escaped (line breaks become <br>)
//   {{{name}}} {{&name}} the value as it is (raw HTML)
//   {{#name}}…{{/name}}  repeated for each row when the value is a row set (a list of
//                        QVariantMap, or QVariantList; inside, "_fila" is the row's number
//                        from 1 and "_par" is true on the even rows); entered once with the map's
//                        fields in scope when it is a map; shown once when it is any other true
//                        value
//   {{^name}}…{{/name}}  shown when the value is false or an empty row set
//   {{> name}}           the partial of that name, pasted in when the template is parsed
//   {{! comment }}       nothing
// Names are looked up from the innermost row outwards to the top-level values; "a.b" reads
// field b of the map a, "." is the current row itself. An unknown name prints nothing and is
// false. False values: missing, null, false, 0, a zero Decimal, a blank text, an invalid date,
// an empty list or map.
// The values are turned into text when they are handed over: QDate dd/mm/yyyy, Decimal in
// Spanish form ("1.234,56"), bool "Sí"/"No", others as their text.
class Template {
public:
    // Gives the text of a partial, or a null QString when there is none of that name.
    using PartialLoader = std::function<QString(const QString& name)>;

    Template() = default;
    // Parses the text; source names it in error messages, which count lines from firstLine.
    // Throws ReportError.
    static Template parse(const QString& text, const QString& source,
                          const PartialLoader& partials = {}, int firstLine = 1);

    // Values handed over to the library once, for rendering several templates or pages.
    class Values {
    public:
        Values() = default;
        explicit Values(const QVariantMap& values);
        // Only the names in `read` (at every depth: a field of a row or of a map is handed
        // over when its name is read): a row set is handed over without the columns that no
        // template prints.
        Values(const QVariantMap& values, const QSet<QString>& read);
        // Replaces one value in place; false (nothing changed) when these values are shared.
        bool set(const QString& name, const QVariant& value);

    private:
        struct Data;
        std::shared_ptr<const Data> data_;
        friend class Template;
    };

    QString render(const QVariantMap& values) const;
    // Renders with `values`, and `inner` in front of them (a name of inner hides the same
    // name of values).
    QString renderWith(const Values& values, const QVariantMap& inner = {}) const;
    // Renders inside row `row` of the row set `rowsName` of values, as a section over that
    // row set does.
    QString renderRow(const Values& values, const QString& rowsName, qsizetype row) const;
    // The number of rows of a row set of values (0 when it is not a row set).
    static qsizetype rowCount(const Values& values, const QString& rowsName);

    // Whether the template reads that top-level name, and whether it reads it otherwise than
    // to test it ({{^name}}: a section entered, a value printed).
    bool uses(const QString& name) const;
    bool enters(const QString& name) const;
    // The text of a template made only of text and plain {{name}} values (no sections, no dotted
    // or row-number names) rendered for one row of a row set, straight from the row's fields
    // (a name the row lacks is read from `top`), as renderRow() renders it; nullopt for any
    // other template.
    std::optional<QString> renderFields(const QVariantMap& row, const QVariantMap& top) const;
    bool rendersFields() const;
    // Every name the template reads, each part of a dotted name on its own.
    const QSet<QString>& reads() const;

    static QString valueText(const QVariant& value);
    static bool isTrue(const QVariant& value);

private:
    struct Compiled;
    std::shared_ptr<Compiled> compiled_;
};

} // namespace velmor
