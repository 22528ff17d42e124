#include "ui/recordlistmodel.h"

namespace velmor {

RecordListModel::RecordListModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

Rows RecordListModel::page(int offset) const {
    // One row more than a page tells whether another page follows.
    QVariantMap p = params_;
    p.insert(QStringLiteral("page_rows"), pageSize + 1);
    p.insert(QStringLiteral("page_offset"), offset);
    return velmor::rows(db_, sql_ + QStringLiteral(" LIMIT :page_rows OFFSET :page_offset"), p);
}

void RecordListModel::setQuery(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    beginResetModel();
    db_ = db;
    sql_ = sql;
    params_ = params;
    rows_.clear();
    atEnd_ = true;
    try {
        rows_ = page(0);
    } catch (const StoreError&) {
        endResetModel();
        throw;
    }
    atEnd_ = rows_.size() <= pageSize;
    if (!atEnd_) rows_.removeLast();
    endResetModel();
}

void RecordListModel::setRows(const Rows& rows) {
    beginResetModel();
    rows_ = rows;
    sql_.clear();
    atEnd_ = true;
    endResetModel();
}

void RecordListModel::clear() { setRows({}); }

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size()) return {};
    const Column& c = columns_.value(index.column());
    const QVariant v = rows_[index.row()].value(c.field);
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
    Rows more;
    try {
        more = page(int(rows_.size()));
    } catch (const StoreError&) {
        // The rows read stay; the list ends where the store stopped answering.
        atEnd_ = true;
        return;
    }
    atEnd_ = more.size() <= pageSize;
    if (!atEnd_) more.removeLast();
    if (more.isEmpty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size() - 1));
    rows_ += more;
    endInsertRows();
}

} // namespace velmor
