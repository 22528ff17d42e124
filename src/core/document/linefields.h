#pragma once

#include "core/store.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <memory>
#include <utility>

namespace velmor {

// The fields of one document line by column name, read and written as a Row is. The lines
// read from the store share one column index per read (column name -> position) and keep
// their values by position, so a document of a hundred lines of twenty-five columns builds
// one index, not a hundred maps; a column that the index does not hold (a field the screen
// adds) lives beside it. A line is as cheap to copy as a Row.
//
//   const LineFields::Columns c = LineFields::columnsOf(query.record());
//   LineFields f(c, values);        // the line as stored
//   f["cantidad"] = 2;              // replaces the stored value
//   f.insert("km", 1200);           // a field of its own
//   const Row r = f;                // every field, as a map
class LineFields {
public:
    using Columns = std::shared_ptr<const QHash<QString, int>>;

    LineFields() = default;
    LineFields(const Row& row) : extra_(row) {} // NOLINT: a Row is a line's fields
    LineFields(std::initializer_list<std::pair<QString, QVariant>> fields) : extra_(fields) {}
    // A stored line: `values` by the positions of `columns`.
    LineFields(Columns columns, QVector<QVariant> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

    // The index of the columns of a read, for every line of it.
    static Columns columnsOf(const QStringList& names);

    QVariant value(const QString& column) const;
    bool contains(const QString& column) const;
    // The field of a column, or nullptr when the line has none (one look-up for both).
    const QVariant* find(const QString& column) const;
    // The stored value at a position of columns().
    const QVariant& at(int position) const { return values_.at(position); }
    QVariant& operator[](const QString& column);
    void insert(const QString& column, const QVariant& value) { (*this)[column] = value; }
    // Every field of `fields` into the line, replacing what it held.
    void insert(const Row& fields);

    // Every field as a map (the stored columns and the added ones).
    Row toRow() const;
    operator Row() const { return toRow(); } // NOLINT: read wherever a Row is read
    // Only the given columns that the line holds, as a map (what a save writes).
    Row only(const QStringList& columns) const;
    // The column index the line shares with the others of its read (none: built by hand).
    const Columns& columns() const { return columns_; }

private:
    int position(const QString& column) const;

    Columns columns_;
    QVector<QVariant> values_;
    Row extra_;
};

} // namespace velmor
