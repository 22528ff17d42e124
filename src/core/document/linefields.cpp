/*
 * Resolves a column name in two steps: the index shared by the lines of a read first, then the
 * line's own map of added fields. Writes take the same path through operator[], so a name lives in
 * one of the two places and the shared index never changes.
 */
#include "core/document/linefields.h"

#include <QStringList>

namespace velmor {

LineFields::Columns LineFields::columnsOf(const QStringList& names) {
    auto index = std::make_shared<QHash<QString, int>>();
    index->reserve(names.size());
    // With a repeated name the later position wins, and the earlier value can't be reached by
    // name.
    for (int i = 0; i < names.size(); ++i)
        index->insert(names[i], i);
    return index;
}

int LineFields::position(const QString& column) const {
    if (!columns_) return -1;
    const auto it = columns_->constFind(column);
    return it == columns_->constEnd() ? -1 : it.value();
}

QVariant LineFields::value(const QString& column) const {
    const int p = position(column);
    return p >= 0 ? values_.at(p) : extra_.value(column);
}

bool LineFields::contains(const QString& column) const {
    return position(column) >= 0 || extra_.contains(column);
}

// The pointer leads into this line's own storage, so don't keep it across a write to the line.
const QVariant* LineFields::find(const QString& column) const {
    const int p = position(column);
    if (p >= 0) return &values_.at(p);
    const auto e = extra_.constFind(column);
    return e == extra_.constEnd() ? nullptr : &e.value();
}

// An unknown column is created as an empty value, so even reading through [] on a non-const line
// adds a field.
QVariant& LineFields::operator[](const QString& column) {
    const int p = position(column);
    return p >= 0 ? values_[p] : extra_[column];
}

void LineFields::insert(const Row& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it)
        (*this)[it.key()] = it.value();
}

Row LineFields::toRow() const {
    Row r = extra_;
    if (columns_)
        for (auto it = columns_->constBegin(); it != columns_->constEnd(); ++it)
            r.insert(it.key(), values_.at(it.value()));
    return r;
}

Row LineFields::only(const QStringList& columns) const {
    Row r;
    for (const QString& c : columns) {
        const int p = position(c);
        if (p >= 0)
            r.insert(c, values_.at(p));
        else if (const auto e = extra_.constFind(c); e != extra_.constEnd())
            r.insert(c, e.value());
    }
    return r;
}

} // namespace velmor
