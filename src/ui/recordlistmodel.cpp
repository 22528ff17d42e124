/*
 * Serves rows to a table view, either read page by page from a query or handed over whole. The
 * query path starts in setQuery and grows through fetchMore, both reading with page(); setRows
 * stores everything at once and ends paging. Values are kept raw in the order of fields_, and
 * shownAt_ maps each visible column to its place there, so it must be rebuilt whenever fields_
 * changes. Formatting happens only when data() is asked for display text.
 */
#include "ui/recordlistmodel.h"

#include "core/format.h"

#include <QSqlRecord>

namespace velmor {

RecordListModel::Column RecordListModel::Column::money(const QString& caption,
                                                       const QString& field) {
    return {caption, field, &fmt::storedMoney, Qt::AlignRight | Qt::AlignVCenter};
}

RecordListModel::RecordListModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

// With fields id, nombre, total and columns total, nombre, shownAt_ becomes 2, 1. A column whose
// field is absent gets -1 and is shown from a null value.
void RecordListModel::placeColumns() {
    shownAt_.clear();
    for (const Column& c : columns_)
        shownAt_ << int(fields_.indexOf(c.field));
}

// Appends at most pageSize rows to out and tells whether more follow. With a pageSize of 100 it
// asks for 101; if all arrive, the last is dropped and read again by the next page. The SQL needs
// a stable order, or rows can repeat or go missing between pages.
bool RecordListModel::page(int offset, QVector<Values>& out) {
    // One row more than a page tells whether another page follows. The page is read through
    // the store's kept statement of its SQL, and the statement let go once read.
    QVariantMap p = params_;
    p.insert(QStringLiteral("page_rows"), pageSize + 1);
    p.insert(QStringLiteral("page_offset"), offset);
    // SQL that places :page_rows itself must place :page_offset too, since nothing is appended to
    // it then.
    const bool placed = sql_.contains(QStringLiteral(":page_rows"));
    Grid g =
        grid(db_, placed ? sql_ : sql_ + QStringLiteral(" LIMIT :page_rows OFFSET :page_offset"), p);
    if (fields_.isEmpty() && !g.columns.isEmpty()) {
        fields_ = g.columns;
        placeColumns();
    }
    const bool more = g.rows.size() > pageSize;
    if (more) g.rows.resize(pageSize);
    out += std::move(g.rows);
    return more;
}

void RecordListModel::setQuery(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    beginResetModel();
    db_ = db;
    sql_ = sql;
    params_ = params;
    // Emptied so that page() takes the field names from the new result.
    fields_.clear();
    values_.clear();
    atEnd_ = true;
    try {
        atEnd_ = !page(0, values_);
    } catch (const StoreError&) {
        values_.clear();
        // The reset must be closed before rethrowing, or attached views would stay in the middle
        // of it.
        endResetModel();
        throw;
    }
    endResetModel();
}

void RecordListModel::setRows(const Rows& rows) {
    beginResetModel();
    sql_.clear();
    atEnd_ = true;
    values_.clear();
    // The first row decides the fields: a key found only in later rows is dropped, and one they
    // lack becomes a null value.
    fields_ = rows.isEmpty() ? QStringList() : rows.first().keys();
    placeColumns();
    for (const Row& r : rows) {
        Values v;
        for (const QString& f : fields_)
            v << r.value(f);
        values_.append(v);
    }
    endResetModel();
}

void RecordListModel::clear() { setRows({}); }

void RecordListModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= columns_.size()) return;
    columns_[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Finds any field read, shown or not, and gives its unformatted value; a bad row or an unknown
// field gives an invalid QVariant.
QVariant RecordListModel::value(int row, const QString& field) const {
    const int i = int(fields_.indexOf(field));
    return row < 0 || row >= values_.size() || i < 0 ? QVariant() : values_[row][i];
}

// Returns only the rows loaded so far, not those still to be fetched.
Rows RecordListModel::rows() const {
    Rows out;
    for (const Values& v : values_) {
        Row r;
        for (int i = 0; i < fields_.size(); ++i)
            r.insert(fields_[i], v[i]);
        out.append(r);
    }
    return out;
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(values_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole && index.isValid() && index.column() < columns_.size() &&
        columns_[index.column()].alignment)
        return QVariant(int(columns_[index.column()].alignment));
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= values_.size() ||
        index.column() >= shownAt_.size())
        return {};
    const int at = shownAt_[index.column()];
    // A format function is called even for a missing field, so it must accept a null value.
    const QVariant v = at < 0 ? QVariant() : values_[index.row()][at];
    const Column& c = columns_[index.column()];
    return c.format ? c.format(v) : v.toString();
}

QVariant RecordListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    return columns_.value(section).caption;
}

bool RecordListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !atEnd_;
}

void RecordListModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || atEnd_) return;
    QVector<Values> more;
    try {
        // The rows already held are the next offset. Reading comes before beginInsertRows because
        // the row count must be known, and a failure must not leave an insertion open.
        atEnd_ = !page(int(values_.size()), more);
    } catch (const StoreError&) {
        // The rows read stay; the list ends where the store stopped answering.
        atEnd_ = true;
        return;
    }
    if (more.isEmpty()) return;
    // The last index is inclusive: 100 rows held and 40 read announce rows 100 to 139.
    beginInsertRows({}, int(values_.size()), int(values_.size() + more.size() - 1));
    values_ += more;
    endInsertRows();
}

} // namespace velmor
