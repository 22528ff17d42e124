#include "ui/recordlistview.h"

#include "ui/columnshare.h"

#include <QEvent>
#include <QHeaderView>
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
        // The other columns keep their declared widths, or give up what they have beyond
        // their captions where the list is too narrow for them and the last one's caption.
        QList<int> columns, least, want;
        for (int i = 0; i < last; ++i) {
            if (h->isSectionHidden(i)) continue;
            const int declared =
                i < widths_.size() && widths_[i] > 0 ? widths_[i] : h->defaultSectionSize();
            columns << i;
            want << declared;
            least << std::min(declared, h->sectionSizeHint(i));
        }
        least << h->sectionSizeHint(last);
        want << least.last();
        const QList<int> fitted = shareWidths(least, want, view_->viewport()->width());
        for (int k = 0; k < columns.size(); ++k)
            if (h->sectionSize(columns[k]) != fitted[k])
                view_->setColumnWidth(columns[k], fitted[k]);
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
