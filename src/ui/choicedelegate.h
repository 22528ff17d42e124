#pragma once

#include <QStyledItemDelegate>

namespace velmor {

// The editor of the line-grid cells that take one name of a list (LineModel::Column::choices):
// a drop-down list that offers those names only; the chosen name is written when it closes.
// A standing drop-down (LineModel::Column::standing) stays open in its cell: a choice is
// written at once, the name a line holds is shown even when the list no longer offers it,
// and a struck line's drop-down is red like its row.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceDelegate(QObject* parent, QStringList choices, bool standing = false);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QStringList choices_;
    bool standing_;
};

} // namespace velmor
