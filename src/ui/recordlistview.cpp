#include "ui/recordlistview.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace velmor {

namespace {

// Keeps a list's declared column widths while they leave the last column room for its
// caption; on a narrower list (a screen's list beside a scroll bar, a long set of widths)
// the columns give up what they have beyond their captions, each in its share, so that
// the list never scrolls sideways for a few pixels.
class DeclaredWidths : public QObject {
public:
    DeclaredWidths(QTableView* view, QList<int> widths)
        : QObject(view), view_(view), widths_(std::move(widths)) {
        view->viewport()->installEventFilter(this);
    }

    void fit() {
        QHeaderView* h = view_->horizontalHeader();
        const int n = h->count();
        int last = -1;
        for (int i = n - 1; i >= 0 && last < 0; --i)
            if (!h->isSectionHidden(i)) last = i;
        if (last < 0) return;
        // The last column stretches over what is left, down to its caption.
        if (h->sectionSize(last) < h->sectionSizeHint(last) ||
            h->sectionSize(last) + h->sectionPosition(last) > view_->viewport()->width())
            h->resizeSection(last, h->sectionSizeHint(last));
        struct Col {
            int index, declared, caption;
        };
        QList<Col> cols;
        int need = h->sectionSizeHint(last), spare = 0;
        for (int i = 0; i < last; ++i) {
            if (h->isSectionHidden(i)) continue;
            const int declared =
                i < widths_.size() && widths_[i] > 0 ? widths_[i] : h->defaultSectionSize();
            const int caption = std::min(declared, h->sectionSizeHint(i));
            cols.append({i, declared, caption});
            need += declared;
            spare += declared - caption;
        }
        const int over = std::min(spare, need - view_->viewport()->width());
        QList<int> give(cols.size(), 0);
        if (over > 0) {
            int left = over;
            for (int k = 0; k < cols.size(); ++k) {
                give[k] = (cols[k].declared - cols[k].caption) * over / spare;
                left -= give[k];
            }
            for (int k = 0; left > 0 && k < cols.size(); ++k)
                if (cols[k].declared - cols[k].caption > give[k]) {
                    ++give[k];
                    --left;
                }
        }
        for (int k = 0; k < cols.size(); ++k)
            if (h->sectionSize(cols[k].index) != cols[k].declared - give[k])
                view_->setColumnWidth(cols[k].index, cols[k].declared - give[k]);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize && watched == view_->viewport()) fit();
        return false;
    }

private:
    QTableView* view_;
    QList<int> widths_;
};

} // namespace

void showAsRecordList(QTableView* t, const QList<int>& widths) {
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0) t->setColumnWidth(i, widths[i]);
    new DeclaredWidths(t, widths);
}

QTableView* recordListView(QWidget* parent, QAbstractItemModel* model, const QList<int>& widths) {
    auto* t = new QTableView(parent);
    t->setObjectName("list1");
    t->setModel(model);
    showAsRecordList(t, widths);
    return t;
}

} // namespace velmor
