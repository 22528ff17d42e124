#pragma once

#include <QStyledItemDelegate>

namespace velmor {

// The editor of the line-grid cells that take one name of a list (LineModel::Column::choices):
// a drop-down list that offers those names only; the chosen name is written when it closes.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ChoiceDelegate(QObject* parent, QStringList choices);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QStringList choices_;
};

} // namespace velmor
