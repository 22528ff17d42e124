/*
 * Presents the lines of one kind in a document as table rows and writes typed cells back into
 * them. A row is turned into a line through lineIndex(), which asks the listed_ filter afresh, so
 * no row mapping is cached. data() formats the stored value; setData() goes the other way: parse,
 * check, apply the rule, store, recompute, signal. Typing and striking need editing_ to be on. The
 * document is only pointed to, not owned.
 */
#include "ui/linemodel.h"

#include "core/decimal.h"
#include "core/document/documentstore.h"
#include "core/format.h"

#include <QColor>

namespace velmor {

const QColor LineModel::struckColor(255, 0, 0);
const QColor LineModel::activeColor(255, 255, 255);

LineModel::LineModel(QObject* parent, const LineKind& kind, QList<Column> columns)
    : QAbstractTableModel(parent), kind_(kind), columns_(std::move(columns)) {}

// Null without a document. Callers get here after lineIndex() gave an index or after testing doc_
// themselves, so they use the result unchecked.
QVector<Line>* LineModel::lines() const { return doc_ ? &doc_->of(kind_.name) : nullptr; }

void LineModel::setDocument(Document* doc) {
    beginResetModel();
    doc_ = doc;
    endResetModel();
}

void LineModel::setListed(Listed listed) {
    beginResetModel();
    listed_ = std::move(listed);
    endResetModel();
}

int LineModel::lineIndex(int row) const {
    if (!doc_ || row < 0) return -1;
    if (!listed_) return row < doc_->lines.value(kind_.name).size() ? row : -1;
    const QVector<int> rows = listed_(*doc_);
    return row < rows.size() ? rows[row] : -1;
}

void LineModel::setEditing(bool on) {
    // Set before the signals, because the grid's standDropDowns() reads editing() to decide
    // whether to open or close.
    editing_ = on;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit editingChanged(on);
}

void LineModel::append(const Line& line) {
    if (!doc_) return;
    const int n = rowCount();
    beginInsertRows({}, n, n);
    lines()->append(line);
    endInsertRows();
    emit linesChanged();
}

bool LineModel::toggle(int row) {
    const int at = lineIndex(row);
    if (!editing_ || at < 0) return false;
    Line& l = (*lines())[at];
    l.active = !l.active;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit linesChanged();
    return true;
}

void LineModel::amountsChanged() {
    const int rows = rowCount();
    if (rows == 0) return;
    const QStringList amounts = kind_.amountColumns();
    // Sends no linesChanged, so a screen that works out its totals on that signal is not called
    // again from here.
    for (int c = 0; c < columns_.size(); ++c)
        if (amounts.contains(columns_[c].field)) emit dataChanged(index(0, c), index(rows - 1, c));
}

const Line* LineModel::line(int row) const {
    const int at = lineIndex(row);
    return at < 0 ? nullptr : &lines()->at(at);
}

int LineModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !doc_) return 0;
    return int(listed_ ? listed_(*doc_).size() : doc_->lines.value(kind_.name).size());
}

int LineModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant LineModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, for which line() gives null; this return keeps column -1 from
    // reaching columns_ below.
    const Line* l = line(index.row());
    if (!l) return {};
    const Column& c = columns_[index.column()];
    if (role == Qt::BackgroundRole) return l->active ? activeColor : struckColor;
    if (role == Qt::TextAlignmentRole &&
        (c.kind == Column::Kind::Amount || c.kind == Column::Kind::Whole))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const QVariant v = l->value(c.field);
    switch (c.kind) {
    case Column::Kind::Amount: {
        const QString s =
            Decimal::fromStored(v.toLongLong(), 2).toString(2, role == Qt::DisplayRole);
        // A stored 1250 in a read-only or `euros` column is displayed as "12,50 €". The edit role
        // leaves the sign out, so the editor and the comparison in setData() work on the bare
        // number.
        return role == Qt::DisplayRole && (!c.editable || c.euros) ? s + " €" : s;
    }
    case Column::Kind::Whole: return QString::number(v.toLongLong());
    case Column::Kind::Date: return fmt::date(fmt::dateFromIso(v.toString()));
    case Column::Kind::Text: return v.toString();
    }
    return {};
}

QVariant LineModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags LineModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editing_ && index.isValid() && columns_[index.column()].editable) f |= Qt::ItemIsEditable;
    return f;
}

bool LineModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int at = lineIndex(index.row());
    if (role != Qt::EditRole || !editing_ || at < 0) return false;
    const Column& c = columns_[index.column()];
    if (!c.editable) return false;
    // A cell left as it was shown keeps its value as stored (a text longer than the column
    // takes, a quantity past its digits), so that only what the user changed is written.
    if (value.toString() == data(index, Qt::EditRole).toString()) return true;
    QVariant typed;
    QString text = value.toString().trimmed();
    // A dot is taken as the decimal sign only when there is no comma; "1.250,00" goes to the
    // parser as typed.
    if (c.kind == Column::Kind::Amount && text.contains('.') && !text.contains(','))
        text.replace('.', ','); // "12.50" typed on the numeric keypad
    // The match is exact, capitals included, on the trimmed text. An empty text passes only if it
    // is itself one of the choices.
    if (!c.choices.isEmpty() && !c.choices.contains(text)) return false;
    switch (c.kind) {
    case Column::Kind::Text: typed = text.toUpper().left(c.length); break;
    case Column::Kind::Date: {
        bool ok = false;
        const QDate d = fmt::dateFromText(text, &ok);
        if (!ok || !d.isValid()) return false;
        typed = fmt::isoDate(d);
        break;
    }
    case Column::Kind::Amount: {
        const auto d = Decimal::parse(text.isEmpty() ? QStringLiteral("0") : text);
        // Besides text that does not parse, this turns down a number whose sign disagrees with a
        // leading minus. An empty cell counts as 0.
        if (!d || d->isNegative() != text.startsWith('-')) return false;
        typed = d->toStored(2);
        break;
    }
    case Column::Kind::Whole: {
        bool ok = text.isEmpty();
        const qint64 n = text.isEmpty() ? 0 : text.toLongLong(&ok);
        // The length counts characters, the minus sign included: with length 3, "-12" is taken and
        // "-123" is not.
        if (!ok || text.size() > c.length) return false;
        typed = n;
        break;
    }
    }
    // `allowed` and `rule` get the value in its stored form: 1250 for an amount typed "12,50",
    // yyyy-mm-dd text for a date. After a refusal the 0 still goes through `rule` and is stored,
    // and the call returns true.
    if (c.allowed && !c.allowed(typed)) {
        emit refused(c.refusedText);
        typed = 0;
    }
    if (c.rule) typed = c.rule(typed);
    Line& l = (*lines())[at];
    l.fields.insert(c.field, typed);
    // The new value must be in the line before its amounts are worked out. That can change other
    // cells, so the whole row is announced, and linesChanged comes last so that totals read the
    // finished amounts.
    if (c.amount) DocumentStore::recompute(kind_, l);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    if (c.amount) emit linesChanged();
    return true;
}

} // namespace velmor
