#include "ui/recordlistview.h"

#include <QHeaderView>
#include <QTableView>

namespace velmor {

void showAsRecordList(QTableView* t, const QList<int>& widths) {
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0) t->setColumnWidth(i, widths[i]);
}

QTableView* recordListView(QWidget* parent, QAbstractItemModel* model, const QList<int>& widths) {
    auto* t = new QTableView(parent);
    t->setObjectName("list1");
    t->setModel(model);
    showAsRecordList(t, widths);
    return t;
}

} // namespace velmor
