#pragma once

#include <QList>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace velmor {

// How a screen shows a list of records: whole rows chosen one at a time, nothing typed into
// it, no row numbers, the last column taking the width that is left; a column with a width
// above 0 gets it.
void showAsRecordList(QTableView* t, const QList<int>& widths = {});
// The list of records of a screen ("list1") over `model`.
QTableView* recordListView(QWidget* parent, QAbstractItemModel* model, const QList<int>& widths);

} // namespace velmor
