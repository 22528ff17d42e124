#pragma once

#include "ui/linemodel.h"

#include <QTableView>

namespace velmor {

// A grid of the lines of one kind: the declared columns of its LineModel, typed cells while
// the document is edited, a double click that strikes or restores the line (editing only,
// not on the columns that take no typing), struck rows red.
class LineGrid : public QTableView {
    Q_OBJECT
public:
    LineGrid(QWidget* parent, const QString& objectName, const LineKind& kind,
             QList<LineModel::Column> columns);
    LineModel* lines() const { return model_; }

signals:
    // A line was struck or restored by a double click.
    void toggled(int row);

private:
    LineModel* model_;
};

} // namespace velmor
