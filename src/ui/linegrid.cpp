#include "ui/linegrid.h"

#include "ui/choicedelegate.h"
#include "ui/messages.h"

#include <QHeaderView>

namespace velmor {

LineGrid::LineGrid(QWidget* parent, const QString& objectName, const LineKind& kind,
                   QList<LineModel::Column> columns)
    : QTableView(parent), model_(new LineModel(this, kind, std::move(columns))) {
    setObjectName(objectName);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing starts the editing of a cell; a double click strikes or restores the line.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(true);
    const auto& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, cols[i].hidden);
        if (cols[i].width > 0) setColumnWidth(i, cols[i].width);
        if (!cols[i].choices.isEmpty())
            setItemDelegateForColumn(i, new ChoiceDelegate(this, cols[i].choices));
    }
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const auto& c = model_->columns();
        if (!i.isValid() || !c[i.column()].editable || c[i.column()].hidden) return;
        if (model_->toggle(i.row())) emit toggled(i.row());
    });
    connect(model_, &LineModel::refused, this,
            [this](const QString& text) { Msg::stop(window(), text); });
}

} // namespace velmor
