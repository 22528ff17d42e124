#pragma once

#include "ui/linemodel.h"

#include <QTableView>

namespace velmor {

// A grid of the lines of one kind: the declared columns of its LineModel, typed cells while
// the document is edited, a double click that strikes or restores the line (editing only,
// not on the columns that take no typing), struck rows red. The drop-downs of standing
// columns stand in every row while the lines are edited.
class LineGrid : public QTableView {
    Q_OBJECT
public:
    LineGrid(QWidget* parent, const QString& objectName, const LineKind& kind,
             QList<LineModel::Column> columns);
    LineModel* lines() const { return model_; }
    // Sizes the columns to the room of the grid: each as wide as its caption and its widest
    // text ask (the declared width while the grid is empty); room left goes to the text
    // columns, and when the room is short every column gives up its share of it, so that no
    // column is cut while another one has room it does not need. It runs by itself when the
    // lines or the grid's size change.
    void fitColumns();
    // The columns keep their declared widths instead, the last one reaching the grid's right
    // edge.
    void keepDeclaredWidths();

signals:
    // A line was struck or restored by a double click.
    void toggled(int row);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fitLater();
    // Opens the standing drop-downs in every row while editing, closes them otherwise.
    void standDropDowns();

    LineModel* model_;
    bool fitPending_ = false;
    bool fitted_ = true;
};

} // namespace velmor
