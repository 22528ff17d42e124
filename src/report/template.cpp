/*
 * Turns mustache templates and Qt values into HTML. parse() sends the text through Preparer, which
 * checks the tags, pastes partials in and marks section names, and the library compiles the
 * result. Values converts the maps into library data, with a mark beside values that print but
 * count as false, and Context brings both marks together when a name is looked up. Templates made
 * only of literal text and plain names can skip the library through renderFields(). valueText()
 * and isTrue() decide for both paths how a value prints and for sections whether it holds.
 */
#include "report/template.h"

#include "core/decimal.h"
#include "core/format.h"
#include "report/reporterror.h"

#include <QDateTime>
#include <QSet>
#include <kainjow/mustache.hpp>
#include <optional>
#include <vector>

namespace velmor {

namespace mus = kainjow::mustache;

namespace {

// Stops a partial that includes itself. The layout is depth 0, so eight levels of partials are
// pasted in and a ninth is refused.
constexpr int maxPartialDepth = 8;

// Sections are handed to the library under a marked name, so that they test this system's
// truth of a value (a zero amount prints "0,00" and is false) rather than the library's.
constexpr char sectionMark = '?';
// Beside a value that prints but is false, the same name with this prefix.
constexpr char falseMark = '\x01';

int lineAt(const QString& text, qsizetype pos) {
    return int(QStringView(text).left(pos).count(u'\n')) + 1;
}

// Where a piece of template text comes from: the layout, and the partial inside it (if any).
struct Source {
    QString layout;
    QString partial;
    int firstLine = 1; // the line of the file where the text begins
};

// Throws in every case, so the code after a failed check can rely on the condition it tested.
[[noreturn]] void fail(const Source& source, int line, const QString& what) {
    const QString where =
        source.partial.isEmpty()
            ? QStringLiteral("en la línea %1").arg(line)
            : QStringLiteral("en la línea %1 del parcial «%2»").arg(line).arg(source.partial);
    throw ReportError(
        QStringLiteral("El formato «%1» tiene un error %2: %3.").arg(source.layout, where, what));
}

// Checks the tags with this system's messages, pastes the partials in and marks the section
// names; the library then parses and renders the text.
class Preparer {
public:
    // Only a reference is kept, so the loader has to outlive the preparer.
    explicit Preparer(const Template::PartialLoader& partials) : partials_(partials) {}

    // The top-level names the text reads (the first part of each dotted name), and every part
    // of every name; the names entered or printed (not only tested with {{^name}}).
    QSet<QString> names, parts, entered;
    // The text as pieces of literal text and plain values, while it has nothing else.
    struct Piece {
        QString text, name; // a value when name is not empty
    };
    std::optional<QList<Piece>> pieces = QList<Piece>();

    // Calls itself for partials. The collected names and pieces are shared by all levels, but the
    // list of open sections belongs to one text, so a section must close in the same file that
    // opens it.
    QString prepare(const QString& text, const Source& source, int depth) {
        struct Open {
            QString name;
            int line;
        };
        std::vector<Open> open;
        QString out;
        out.reserve(text.size());
        qsizetype pos = 0;
        while (pos < text.size()) {
            const qsizetype start = text.indexOf(QLatin1String("{{"), pos);
            if (start < 0) {
                if (pieces) pieces->append({text.mid(pos), {}});
                out += QStringView(text).mid(pos);
                break;
            }
            if (pieces) pieces->append({text.mid(pos, start - pos), {}});
            out += QStringView(text).mid(pos, start - pos);
            const int line = lineAt(text, start) + source.firstLine - 1;
            // Has to be told apart before the closer is sought, because "{{" also matches the
            // start of "{{{".
            const bool triple = text.mid(start, 3) == QLatin1String("{{{");
            const QLatin1String closer = triple ? QLatin1String("}}}") : QLatin1String("}}");
            const qsizetype bodyStart = start + (triple ? 3 : 2);
            const qsizetype end = text.indexOf(closer, bodyStart);
            if (end < 0) fail(source, line, QStringLiteral("falta el cierre «%1»").arg(closer));
            QString tag = text.mid(bodyStart, end - bodyStart).trimmed();
            pos = end + closer.size();

            // A triple tag gets a sigil of its own, so that it is not taken for a plain value: its
            // text goes out unescaped, which renderFields() cannot do.
            QChar sigil = triple ? u'{' : (tag.isEmpty() ? QChar() : tag[0]);
            if (!triple && QStringLiteral("#^/!>&").contains(sigil))
                tag = tag.mid(1).trimmed();
            else if (!triple)
                sigil = QChar();
            // A comment leaves nothing in the output and does not stop the text from being
            // rendered by pieces.
            if (sigil == u'!') continue;
            // A tag beginning with "=" would change the delimiters, and this scan looks only for
            // braces. The two marks are refused because names that carry them are made here and in
            // toObject().
            if (tag.isEmpty() || tag.contains(u'{') || tag.contains(u'}') || tag.startsWith(u'=') ||
                tag.contains(QChar(falseMark)) || tag.startsWith(QChar(sectionMark)))
                fail(source, line, QStringLiteral("etiqueta sin nombre o mal escrita"));

            if (sigil != u'/' && sigil != u'>') {
                // For {{empresa.logo}} names receives "empresa", while parts receives both
                // "empresa" and "logo".
                names.insert(tag.section(u'.', 0, 0));
                for (const QString& part : tag.split(u'.', Qt::SkipEmptyParts))
                    parts.insert(part);
                if (sigil != u'^') entered.insert(tag.section(u'.', 0, 0));
            }
            // Pieces survive only while each tag is a plain undotted name. The row number and
            // parity are excluded because toObject() works them out, and renderFields() reads the
            // bare row. Once reset, the pieces stay unset for the rest of the text.
            if (pieces) {
                if (sigil.isNull() && !tag.contains(u'.') && tag != QLatin1String("_fila") &&
                    tag != QLatin1String("_par"))
                    pieces->append({{}, tag});
                else
                    pieces.reset();
            }
            if (sigil == u'#' || sigil == u'^') {
                open.push_back({tag, line});
                // {{#lineas}} goes out as {{#?lineas}}, which Context::get() recognises as a test
                // and not a print.
                out += QStringLiteral("{{%1%2%3}}").arg(sigil).arg(QChar(sectionMark)).arg(tag);
            } else if (sigil == u'/') {
                if (open.empty())
                    fail(source, line, QStringLiteral("cierre «%1» sin su apertura").arg(tag));
                // Sections must nest, so a closing tag is compared with the innermost open one.
                if (open.back().name != tag)
                    fail(source, line,
                         QStringLiteral("cierre «%1» donde se esperaba el de «%2»")
                             .arg(tag, open.back().name));
                open.pop_back();
                out += QStringLiteral("{{/%1%2}}").arg(QChar(sectionMark)).arg(tag);
            } else if (sigil == u'>') {
                if (depth >= maxPartialDepth)
                    fail(source, line,
                         QStringLiteral("demasiados parciales anidados en «%1»").arg(tag));
                const QString partial = partials_ ? partials_(tag) : QString();
                // A null string means that there is no such partial, also when no loader was
                // given; an empty one that is not null is accepted.
                if (partial.isNull())
                    fail(source, line, QStringLiteral("no existe el parcial «%1»").arg(tag));
                // The partial's tags are checked and rewritten in the same way, with lines counted
                // from its own start.
                out += prepare(partial, Source{source.layout, tag, 1}, depth + 1);
                pieces.reset();
            } else {
                // Values are copied exactly as written, braces and sigil included, for the library
                // to read.
                out += QStringView(text).mid(start, pos - start);
            }
        }
        // Reports the innermost section still open, at the line of its opening tag.
        if (!open.empty())
            fail(source, open.back().line,
                 QStringLiteral("la sección «%1» no se cierra").arg(open.back().name));
        return out;
    }

private:
    const Template::PartialLoader& partials_;
};

// Works on UTF-8 bytes, which is sound because the bytes of a longer character never equal an
// ASCII one. Carriage returns are dropped, so "\r\n" gives a single break. renderFields() repeats
// this table, and plainText() of the row band undoes it; the three must change together.
std::string htmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r': break;
        case '\n': out += "<br>"; break;
        default: out += c;
        }
    }
    return out;
}

// Points into the variant's own storage to avoid a copy, so the result is valid only while the
// variant lives unchanged.
const QVariantMap* asMap(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<QVariantMap>()
               ? static_cast<const QVariantMap*>(v.constData())
               : nullptr;
}

bool isList(const QVariant& v) {
    const QMetaType t = v.metaType();
    return t == QMetaType::fromType<QList<QVariantMap>>() ||
           t == QMetaType::fromType<QVariantList>() || t == QMetaType::fromType<QStringList>();
}

// The library copies what it is given; these move a built value into its place instead.
void setMoved(mus::data& object, const std::string& key, mus::data&& value) {
    // The name is first set to a placeholder to create its slot, which the built value is then
    // moved into. The target must be of object type for the slot to be found.
    object.set(key, mus::data(false));
    *const_cast<mus::data*>(object.get(key)) = std::move(value);
}

void pushMoved(mus::data& list, mus::data&& value) {
    list.push_back(mus::data(false));
    const_cast<mus::data&>(list.list_value().back()) = std::move(value);
}

// The names handed over; null: every name.
using Read = const QSet<QString>*;

mus::data toData(const QVariant& v, Read read = nullptr);

// The same flat set of names filters nested maps at every depth, so it must hold each part of a
// dotted name, not only the first.
mus::data toObject(const QVariantMap& map, std::optional<qsizetype> row = std::nullopt,
                   Read read = nullptr) {
    mus::data out(mus::data::type::object);
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (read && !read->contains(it.key())) continue;
        const std::string key = it.key().toStdString();
        // A zero amount named "total" keeps its text "0,00" and gains a true entry under the
        // marked name. Lists need no mark, as an empty one is already false to the library.
        if (!Template::isTrue(it.value()) && !isList(it.value()))
            out.set(falseMark + key, mus::data(true));
        setMoved(out, key, toData(it.value(), read));
    }
    // Rows count from 1 as text, and parity is true on the second, fourth and later even rows:
    // index 1 gives "2" and true. A field of the same name in the row itself is kept.
    if (row) {
        if (!map.contains(QStringLiteral("_fila")))
            out.set("_fila", mus::data(std::to_string(*row + 1)));
        if (!map.contains(QStringLiteral("_par"))) out.set("_par", mus::data(*row % 2 == 1));
    }
    return out;
}

mus::data toData(const QVariant& v, Read read) {
    if (const QVariantMap* map = asMap(v))
        return map->isEmpty() ? mus::data(false) : toObject(*map, std::nullopt, read);
    if (v.metaType() == QMetaType::fromType<QList<QVariantMap>>()) {
        const auto& rows = *static_cast<const QList<QVariantMap>*>(v.constData());
        mus::data list(mus::data::type::list);
        for (qsizetype i = 0; i < rows.size(); ++i)
            pushMoved(list, toObject(rows[i], i, read));
        return list;
    }
    if (v.metaType() == QMetaType::fromType<QVariantList>() ||
        v.metaType() == QMetaType::fromType<QStringList>()) {
        const QVariantList items = v.toList();
        mus::data list(mus::data::type::list);
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Maps in a mixed list are treated as rows, numbered by their place among all the
            // items; other items can be printed with {{.}}.
            if (const QVariantMap* map = asMap(items[i]))
                pushMoved(list, toObject(*map, i, read));
            else
                pushMoved(list, toData(items[i], read));
        }
        return list;
    }
    // Scalars reach the library as printed text, so their truth is known only through the mark set
    // in toObject().
    return mus::data(Template::valueText(v).toStdString());
}

// The library's context, with sections that test this system's truth of their value.
class Context : public mus::basic_context<std::string> {
public:
    // The context stores pointers and owns nothing: each value pushed must outlive the rendering.
    explicit Context(const mus::data* top) { push(top); }
    // The newest scope goes to the front, so a search from the front runs from the inside
    // outwards.
    void push(const mus::data* data) override { items_.insert(items_.begin(), data); }
    void pop() override { items_.erase(items_.begin()); }

    // With a zero total, {{total}} finds "0,00" and prints it, while {{#total}}, asked for as
    // "?total", finds the mark and gets false. Its section is skipped and {{^total}} is shown. A
    // missing name stays null.
    const mus::data* get(const std::string& name) const override {
        if (name.empty() || name.front() != sectionMark) return find(name, nullptr);
        bool isFalse = false;
        const mus::data* found = find(name.substr(1), &isFalse);
        return isFalse ? &falseValue_ : found;
    }
    // Partials were pasted in before the library parsed the text.
    const mus::data* get_partial(const std::string&) const override { return nullptr; }

private:
    // The value of a name from the innermost scope outwards; *isFalse tells whether it is a
    // value that prints but is false.
    const mus::data* find(const std::string& name, bool* isFalse) const {
        if (name == ".") return items_.front();
        std::vector<std::string> names;
        for (size_t from = 0;;) {
            const size_t dot = name.find('.', from);
            names.push_back(name.substr(from, dot - from));
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        // A scope counts only if the whole dotted name resolves in it: a row whose "empresa" lacks
        // "logo" does not hide the outer empresa.logo.
        for (const mus::data* item : items_) {
            const mus::data* parent = nullptr;
            const mus::data* var = item;
            for (const std::string& n : names) {
                parent = var;
                var = var->get(n);
                if (!var) break;
            }
            if (var) {
                if (isFalse) {
                    // The mark stands beside the last part of the name, in the object that holds
                    // it: for "a.b" it is looked up in a.
                    const mus::data* mark = parent->get(falseMark + names.back());
                    *isFalse = mark && mark->is_true();
                }
                return var;
            }
        }
        return nullptr;
    }

    std::vector<const mus::data*> items_;
    // A member, because get() returns its address and the library reads it after the call.
    const mus::data falseValue_{false};
};

} // namespace

struct Template::Compiled {
    explicit Compiled(const std::string& text) : mustache(text) {}
    mus::mustache mustache;
    QSet<QString> names, parts, entered;
    std::optional<QList<Preparer::Piece>> pieces;
};

Template Template::parse(const QString& text, const QString& source, const PartialLoader& partials,
                         int firstLine) {
    Preparer preparer(partials);
    const QString prepared = preparer.prepare(text, Source{source, {}, firstLine}, 0);
    Template t;
    t.compiled_ = std::make_shared<Compiled>(prepared.toStdString());
    t.compiled_->names = std::move(preparer.names);
    t.compiled_->parts = std::move(preparer.parts);
    t.compiled_->entered = std::move(preparer.entered);
    t.compiled_->pieces = std::move(preparer.pieces);
    // Catches what the library itself rejects, after the checks of the preparer have passed.
    if (!t.compiled_->mustache.is_valid())
        throw ReportError(
            QStringLiteral("El formato «%1» tiene un error: %2.")
                .arg(source, QString::fromStdString(t.compiled_->mustache.error_message())));
    // Replaces the library's own escaping, which would leave line breaks as they are and not turn
    // them into <br>.
    t.compiled_->mustache.set_custom_escape(htmlEscape);
    return t;
}

struct Template::Values::Data {
    mus::data top;
    std::optional<QSet<QString>> read; // the names handed over; none: every name
};

Template::Values::Values(const QVariantMap& values)
    : data_(std::make_shared<const Data>(Data{toObject(values), std::nullopt})) {}

// The set of names is stored with the data, so that set() later applies the same filter.
Template::Values::Values(const QVariantMap& values, const QSet<QString>& read)
    : data_(std::make_shared<const Data>(Data{toObject(values, std::nullopt, &read), read})) {}

// Returns false and changes nothing when there is no data or another holder shares it, so that the
// holder keeps the values it had; the caller must then build new ones.
bool Template::Values::set(const QString& name, const QVariant& value) {
    if (!data_ || data_.use_count() != 1) return false;
    // The only holder: the value is replaced where it is.
    auto* data = const_cast<Data*>(data_.get());
    const Read read = data->read ? &*data->read : nullptr;
    if (read && !read->contains(name)) return true; // no template reads it
    const std::string key = name.toStdString();
    // The mark is written in both cases, because an earlier value may have left one: an amount
    // going from 0 to 5 must lose it.
    data->top.set(falseMark + key, mus::data(!isTrue(value) && !isList(value)));
    setMoved(data->top, key, toData(value, read));
    return true;
}

bool Template::uses(const QString& name) const {
    return compiled_ && compiled_->names.contains(name);
}

bool Template::rendersFields() const { return compiled_ && compiled_->pieces; }

// A name found only in {{^name}} makes uses() true but leaves this false.
bool Template::enters(const QString& name) const {
    return compiled_ && compiled_->entered.contains(name);
}

std::optional<QString> Template::renderFields(const QVariantMap& row,
                                              const QVariantMap& top) const {
    if (!compiled_ || !compiled_->pieces) return std::nullopt;
    QString out;
    for (const Preparer::Piece& piece : *compiled_->pieces) {
        // A piece without a name is literal text and goes out unescaped.
        if (piece.name.isEmpty()) {
            out += piece.text;
            continue;
        }
        const auto it = row.constFind(piece.name);
        // The row hides the top values, as an inner scope does, even when its own field is null
        // and prints nothing. A name found in neither gives an empty text.
        const QString value = valueText(it != row.constEnd() ? *it : top.value(piece.name));
        // As the library escapes a value.
        for (const QChar c : value) {
            switch (c.unicode()) {
            case u'&': out += QLatin1String("&amp;"); break;
            case u'<': out += QLatin1String("&lt;"); break;
            case u'>': out += QLatin1String("&gt;"); break;
            case u'"': out += QLatin1String("&quot;"); break;
            case u'\'': out += QLatin1String("&#39;"); break;
            case u'\r': break;
            case u'\n': out += QLatin1String("<br>"); break;
            default: out += c;
            }
        }
    }
    return out;
}

const QSet<QString>& Template::reads() const {
    // Lives for the whole program, so that a reference can also be returned for a template that
    // was never parsed.
    static const QSet<QString> none;
    return compiled_ ? compiled_->parts : none;
}

QString Template::render(const QVariantMap& values) const { return renderWith(Values(values)); }

QString Template::renderWith(const Values& values, const QVariantMap& inner) const {
    if (!compiled_) return {};
    static const mus::data none(mus::data::type::object);
    Context context(values.data_ ? &values.data_->top : &none);
    // Has to stay alive until render() returns, as the context holds only its address. Pushed
    // last, its names win over the shared values.
    const mus::data front = toObject(inner);
    if (!inner.isEmpty()) context.push(&front);
    return QString::fromStdString(compiled_->mustache.render(context));
}

// Renders the text as if it stood inside a section over the rows, for one row only: the row's
// fields come first, then the top values. A missing list or a row out of range gives an empty
// string.
QString Template::renderRow(const Values& values, const QString& rowsName, qsizetype row) const {
    if (!compiled_ || !values.data_) return {};
    const mus::data* rows = values.data_->top.get(rowsName.toStdString());
    if (!rows || !rows->is_non_empty_list() || row < 0 ||
        row >= qsizetype(rows->list_value().size()))
        return {};
    Context context(&values.data_->top);
    context.push(&rows->list_value()[size_t(row)]);
    return QString::fromStdString(compiled_->mustache.render(context));
}

qsizetype Template::rowCount(const Values& values, const QString& rowsName) {
    if (!values.data_) return 0;
    const mus::data* rows = values.data_->top.get(rowsName.toStdString());
    return rows && rows->is_list() ? qsizetype(rows->list_value().size()) : 0;
}

QString Template::valueText(const QVariant& v) {
    const QMetaType t = v.metaType();
    // Comes before the tests by type, so that a null amount or boolean prints as nothing and not
    // as a zero or "No".
    if (!v.isValid() || v.isNull()) return {};
    if (t == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    if (t == QMetaType::fromType<QDate>()) return fmt::date(v.toDate());
    if (t == QMetaType::fromType<QDateTime>()) {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    }
    // False prints as "No" and still fails a section test, since toObject() marks it.
    if (t == QMetaType::fromType<bool>())
        return v.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    // Without this, toString() would print the item of a string list that has exactly one.
    if (asMap(v) || isList(v)) return {};
    return v.toString();
}

bool Template::isTrue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<Decimal>()) return !v.value<Decimal>().isZero();
    // A text of blanks only counts as false, though it prints as it is.
    if (t == QMetaType::fromType<QString>()) return !v.toString().trimmed().isEmpty();
    if (t == QMetaType::fromType<QDate>()) return v.toDate().isValid();
    if (const QVariantMap* m = asMap(v)) return !m->isEmpty();
    if (t == QMetaType::fromType<QList<QVariantMap>>())
        return !static_cast<const QList<QVariantMap>*>(v.constData())->isEmpty();
    if (isList(v)) return !v.toList().isEmpty();
    switch (t.id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return v.toLongLong() != 0;
    default: return true;
    }
}

} // namespace velmor
