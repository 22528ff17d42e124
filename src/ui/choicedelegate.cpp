#include "ui/choicedelegate.h"

#include <QComboBox>

namespace velmor {

ChoiceDelegate::ChoiceDelegate(QObject* parent, QStringList choices)
    : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* c = new QComboBox(parent);
    c->setObjectName("cboCelda");
    c->addItems(choices_);
    // A choice ends the editing at once, as leaving the cell would.
    connect(c, &QComboBox::activated, this, [this, c] {
        emit const_cast<ChoiceDelegate*>(this)->commitData(c);
        emit const_cast<ChoiceDelegate*>(this)->closeEditor(c);
    });
    return c;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* c = static_cast<QComboBox*>(editor);
    c->setCurrentIndex(c->findText(index.data(Qt::EditRole).toString().trimmed()));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    const auto* c = static_cast<QComboBox*>(editor);
    if (c->currentIndex() >= 0) model->setData(index, c->currentText(), Qt::EditRole);
}

} // namespace velmor
