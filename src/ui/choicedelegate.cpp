/*
 * Edits a cell through a drop-down list of fixed names. createEditor builds the list,
 * setEditorData selects the cell's name in it, and a user's choice emits commitData, upon which
 * the view calls setModelData to write it back. A standing editor stays open after that, so
 * setEditorData also keeps its list and colour in step with the line.
 */
#include "ui/choicedelegate.h"

#include "ui/linemodel.h"

#include <QComboBox>

namespace velmor {

ChoiceDelegate::ChoiceDelegate(QObject* parent, QStringList choices, bool standing)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), standing_(standing) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* c = new QComboBox(parent);
    c->setObjectName("cboCelda");
    c->addItems(choices_);
    // A choice ends the editing at once, as leaving the cell would; a standing drop-down
    // stays where it is.
    connect(c, &QComboBox::activated, this, [this, c] {
        // `this` is const here, but the signals are not. The commit goes first because closing
        // gives the editor up.
        auto* self = const_cast<ChoiceDelegate*>(this);
        emit self->commitData(c);
        if (!standing_) emit self->closeEditor(c);
    });
    return c;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* c = static_cast<QComboBox*>(editor);
    const QString name = index.data(Qt::EditRole).toString().trimmed();
    if (standing_) {
        if (c->findText(name) < 0) c->insertItem(0, name);
        const bool struck =
            index.data(Qt::BackgroundRole).value<QColor>() == LineModel::struckColor;
        c->setStyleSheet(struck ? QStringLiteral("background-color: red;") : QString());
    }
    // Without standing_, a name not on the list gives -1 and shows blank; setModelData then writes
    // nothing and the cell keeps its name.
    c->setCurrentIndex(c->findText(name));
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    const auto* c = static_cast<QComboBox*>(editor);
    if (c->currentIndex() >= 0) model->setData(index, c->currentText(), Qt::EditRole);
}

} // namespace velmor
