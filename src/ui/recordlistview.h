#pragma once

#include "ui/recordlistmodel.h"

#include <QList>
#include <QWidget>

class QAbstractItemModel;
class QTableView;

namespace velmor {

// How a screen shows a list of records: whole rows chosen one at a time, nothing typed into
// it, no row numbers, the last column taking the width that is left; a column with a width
// above 0 gets it.
void showAsRecordList(QTableView* t, const QList<int>& widths = {});
// The list of records of a screen ("list1") over `model`.
QTableView* recordListView(QWidget* parent, QAbstractItemModel* model, const QList<int>& widths);

// The list of records of a screen over a new paged model (set in `model`) of the screen's
// declared columns, each with its caption, field, format and width.
template <class Columns>
QTableView* pagedRecordList(QWidget* parent, const Columns& columns, RecordListModel*& model) {
    QList<RecordListModel::Column> shown;
    QList<int> widths;
    for (const auto& c : columns) {
        shown.append({c.caption, c.field, c.format});
        widths.append(c.width);
    }
    model = new RecordListModel(shown, parent);
    return recordListView(parent, model, widths);
}

} // namespace velmor
