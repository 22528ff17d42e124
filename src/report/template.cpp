#include "report/template.h"

#include "core/decimal.h"
#include "core/format.h"
#include "report/reporterror.h"

#include <QDateTime>

namespace velmor {

namespace {

constexpr int maxPartialDepth = 8;

int lineAt(const QString& text, qsizetype pos) {
    return int(QStringView(text).left(pos).count(u'\n')) + 1;
}

// Where a piece of template text comes from: the layout, and the partial inside it (if any).
struct Source {
    QString layout;
    QString partial;
    int firstLine = 1; // the line of the file where the text begins
};

[[noreturn]] void fail(const Source& source, int line, const QString& what) {
    const QString where =
        source.partial.isEmpty()
            ? QStringLiteral("en la línea %1").arg(line)
            : QStringLiteral("en la línea %1 del parcial «%2»").arg(line).arg(source.partial);
    throw ReportError(
        QStringLiteral("El formato «%1» tiene un error %2: %3.").arg(source.layout, where, what));
}

const QVariantMap* asMap(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<QVariantMap>()
               ? static_cast<const QVariantMap*>(v.constData())
               : nullptr;
}

// The rows of a row set, or nullopt when the value is not a list.
std::optional<QVariantList> asList(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QList<QVariantMap>>()) {
        QVariantList out;
        const auto& rows = *static_cast<const QList<QVariantMap>*>(v.constData());
        out.reserve(rows.size());
        for (const auto& r : rows)
            out.append(r);
        return out;
    }
    if (v.metaType() == QMetaType::fromType<QVariantList>()) return v.toList();
    if (v.metaType() == QMetaType::fromType<QStringList>()) return v.toList();
    return std::nullopt;
}

} // namespace

class TemplateParser {
public:
    using Node = Template::Node;

    explicit TemplateParser(const Template::PartialLoader& partials) : partials_(partials) {}

    std::vector<Node> parse(const QString& text, const Source& source, int depth) {
        struct Open {
            Node node;
            int line;
        };
        std::vector<Node> root;
        std::vector<Open> open;
        auto target = [&]() -> std::vector<Node>& {
            return open.empty() ? root : open.back().node.children;
        };
        auto addText = [&](const QString& t) {
            if (!t.isEmpty()) target().push_back(Node{Node::Text, t, {}});
        };

        qsizetype pos = 0;
        while (pos < text.size()) {
            const qsizetype start = text.indexOf(QLatin1String("{{"), pos);
            if (start < 0) {
                addText(text.mid(pos));
                break;
            }
            addText(text.mid(pos, start - pos));
            const int line = lineAt(text, start) + source.firstLine - 1;
            const bool triple = text.mid(start, 3) == QLatin1String("{{{");
            const QLatin1String closer = triple ? QLatin1String("}}}") : QLatin1String("}}");
            const qsizetype bodyStart = start + (triple ? 3 : 2);
            const qsizetype end = text.indexOf(closer, bodyStart);
            if (end < 0) fail(source, line, QStringLiteral("falta el cierre «%1»").arg(closer));
            QString tag = text.mid(bodyStart, end - bodyStart).trimmed();
            pos = end + closer.size();

            QChar sigil = triple ? u'{' : (tag.isEmpty() ? QChar() : tag[0]);
            if (!triple && QStringLiteral("#^/!>&").contains(sigil))
                tag = tag.mid(1).trimmed();
            else if (!triple)
                sigil = QChar();
            if (sigil == u'!') continue;
            if (tag.isEmpty() || tag.contains(u'{') || tag.contains(u'}'))
                fail(source, line, QStringLiteral("etiqueta sin nombre o mal escrita"));

            if (sigil == u'#' || sigil == u'^') {
                open.push_back(
                    {Node{sigil == u'#' ? Node::Section : Node::Inverted, tag, {}}, line});
            } else if (sigil == u'/') {
                if (open.empty())
                    fail(source, line, QStringLiteral("cierre «%1» sin su apertura").arg(tag));
                if (open.back().node.text != tag)
                    fail(source, line,
                         QStringLiteral("cierre «%1» donde se esperaba el de «%2»")
                             .arg(tag, open.back().node.text));
                Node done = std::move(open.back().node);
                open.pop_back();
                target().push_back(std::move(done));
            } else if (sigil == u'>') {
                if (depth >= maxPartialDepth)
                    fail(source, line,
                         QStringLiteral("demasiados parciales anidados en «%1»").arg(tag));
                const QString partial = partials_ ? partials_(tag) : QString();
                if (partial.isNull())
                    fail(source, line, QStringLiteral("no existe el parcial «%1»").arg(tag));
                for (auto& n : parse(partial, Source{source.layout, tag, 1}, depth + 1))
                    target().push_back(std::move(n));
            } else {
                const bool raw = sigil == u'{' || sigil == u'&';
                target().push_back(Node{raw ? Node::Raw : Node::Value, tag, {}});
            }
        }
        if (!open.empty())
            fail(source, open.back().line,
                 QStringLiteral("la sección «%1» no se cierra").arg(open.back().node.text));
        return root;
    }

private:
    const Template::PartialLoader& partials_;
};

Template Template::parse(const QString& text, const QString& source, const PartialLoader& partials,
                         int firstLine) {
    Template t;
    t.nodes_ = TemplateParser(partials).parse(text, Source{source, {}, firstLine}, 0);
    return t;
}

QString Template::render(const QVariantMap& values) const {
    const QVariant top(values);
    Stack stack{&top};
    QString out;
    renderNodes(nodes_, stack, out);
    return out;
}

void Template::renderNodes(const std::vector<Node>& nodes, Stack& stack, QString& out) {
    for (const Node& n : nodes) {
        switch (n.kind) {
        case Node::Text: out += n.text; break;
        case Node::Value: out += escape(valueText(lookup(n.text, stack))); break;
        case Node::Raw: out += valueText(lookup(n.text, stack)); break;
        case Node::Inverted:
            if (!isTrue(lookup(n.text, stack))) renderNodes(n.children, stack, out);
            break;
        case Node::Section: {
            const QVariant v = lookup(n.text, stack);
            if (!isTrue(v)) break;
            if (const auto list = asList(v)) {
                for (qsizetype i = 0; i < list->size(); ++i) {
                    const QVariant row(QVariantMap{{QStringLiteral("_fila"), int(i + 1)},
                                                   {QStringLiteral("_par"), i % 2 == 1}});
                    stack.push_back(&row);
                    stack.push_back(&list->at(i));
                    renderNodes(n.children, stack, out);
                    stack.pop_back();
                    stack.pop_back();
                }
            } else if (asMap(v)) {
                stack.push_back(&v);
                renderNodes(n.children, stack, out);
                stack.pop_back();
            } else {
                renderNodes(n.children, stack, out);
            }
            break;
        }
        }
    }
}

QVariant Template::lookup(const QString& name, const Stack& stack) {
    if (name == QLatin1String(".")) return *stack.back();
    const QStringList parts = name.split(u'.');
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const QVariantMap* map = asMap(**it);
        if (!map) continue;
        auto found = map->constFind(parts.front());
        if (found == map->constEnd()) continue;
        QVariant v = *found;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QVariantMap* inner = asMap(v);
            if (!inner) return {};
            v = inner->value(parts[i]);
        }
        return v;
    }
    return {};
}

QString Template::escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        case '\r': break;
        case '\n': out += QLatin1String("<br>"); break;
        default: out += c;
        }
    }
    return out;
}

QString Template::valueText(const QVariant& v) {
    const QMetaType t = v.metaType();
    if (!v.isValid() || v.isNull()) return {};
    if (t == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    if (t == QMetaType::fromType<QDate>()) return fmt::date(v.toDate());
    if (t == QMetaType::fromType<QDateTime>()) {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    }
    if (t == QMetaType::fromType<bool>())
        return v.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    if (asMap(v) || asList(v)) return {};
    return v.toString();
}

bool Template::isTrue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<Decimal>()) return !v.value<Decimal>().isZero();
    if (t == QMetaType::fromType<QString>()) return !v.toString().trimmed().isEmpty();
    if (t == QMetaType::fromType<QDate>()) return v.toDate().isValid();
    if (const QVariantMap* m = asMap(v)) return !m->isEmpty();
    if (const auto list = asList(v)) return !list->isEmpty();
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
