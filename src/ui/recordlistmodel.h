#pragma once

#include "core/store.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>

namespace velmor {

// The rows of a list screen, read a page at a time: a query fills the first page at once and
// the view asks for the next ones as it is scrolled to the end, so that a list costs the same
// whether the query matches ten rows or half a million. Each page is a query of its own, run
// to its end: no reader stays open on the database while the user looks at the list. The
// values are kept by position, as the query gives them.
class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString field; // name in the query's result
        // The text shown for the field's value (default: the value as text).
        std::function<QString(const QVariant&)> format = {};
        // Where the text stands in its cell (default: the view's own, at the left).
        Qt::Alignment alignment = {};

        // An amount kept in cents, shown "1.234,56 €" at the right of its cell, as every list
        // shows amounts.
        static Column money(const QString& caption, const QString& field);
    };

    explicit RecordListModel(QList<Column> columns, QObject* parent = nullptr);

    // Rows read per page; the first page is read by setQuery.
    static constexpr int pageSize = 100;

    // The rows of `sql` (a SELECT with its ORDER BY, no LIMIT), with its values bound by name;
    // a SELECT that places the page's bounds itself (where it finds a page's keys before it
    // joins them) holds :page_rows and :page_offset. Throws StoreError when the first page
    // cannot be read (the list is then empty).
    void setQuery(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});
    // Rows given whole (one record shown), no query behind them.
    void setRows(const Rows& rows);
    void clear();
    // The caption of a column.
    void setCaption(int column, const QString& caption);

    // The value of `field` in row `row` (invalid when there is none).
    QVariant value(int row, const QString& field) const;
    // The rows read so far, as maps of their fields.
    Rows rows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    using Values = QVector<QVariant>;
    // Reads the page at `offset` into `out`; true when more rows follow it.
    bool page(int offset, QVector<Values>& out);
    void placeColumns();

    QList<Column> columns_;
    QVector<int> shownAt_; // the position of each column's field in the values
    QStringList fields_;
    QVector<Values> values_;
    QSqlDatabase db_;
    QString sql_;
    QVariantMap params_;
    bool atEnd_ = true;
};

} // namespace velmor
