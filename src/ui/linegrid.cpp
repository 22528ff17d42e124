/*
 * Shows the lines of a LineModel as a table that shares the viewport's width among its visible
 * columns and keeps the standing drop-downs open while the lines are edited. The model's signals
 * drive both: changes of rows, layout or data queue a width pass through fitLater(), while a
 * reset, inserted rows or a switch of editing run standDropDowns(). A resize fits the columns at
 * once. After keepDeclaredWidths() the fitting stays off, as nothing sets fitted_ again.
 */
#include "ui/linegrid.h"

#include "ui/choicedelegate.h"
#include "ui/columnshare.h"
#include "ui/messages.h"

#include <QHeaderView>
#include <QTimer>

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
    const auto& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, cols[i].hidden);
        if (cols[i].width > 0) setColumnWidth(i, cols[i].width);
        if (!cols[i].choices.isEmpty())
            setItemDelegateForColumn(i,
                                     new ChoiceDelegate(this, cols[i].choices, cols[i].standing));
    }
    // toggle() turns down a row outside editing, so toggled goes out only for a flip that took
    // place, after the model has sent its own linesChanged.
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const auto& c = model_->columns();
        if (!i.isValid() || !c[i.column()].editable || c[i.column()].hidden) return;
        if (model_->toggle(i.row())) emit toggled(i.row());
    });
    connect(model_, &LineModel::refused, this,
            [this](const QString& text) { Msg::stop(window(), text); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { fitLater(); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { fitLater(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { fitLater(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { fitLater(); });
    // One action can send several of these (amountsChanged() sends one per amount column);
    // fitLater() turns the burst into a single measuring pass.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { fitLater(); });
    connect(model_, &LineModel::editingChanged, this, &LineGrid::standDropDowns);
    connect(model_, &QAbstractItemModel::modelReset, this, &LineGrid::standDropDowns);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &LineGrid::standDropDowns);
}

void LineGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    fitColumns();
}

void LineGrid::fitLater() {
    if (fitPending_) return;
    fitPending_ = true;
    // The zero delay runs the fit once control is back in the event loop, after the change that
    // asked for it. The flag is cleared before fitting so that a later change can queue a new
    // pass.
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitColumns();
    });
}

void LineGrid::keepDeclaredWidths() {
    // A fit already queued still fires, but fitColumns() returns at once on this flag and leaves
    // the declared widths alone.
    fitted_ = false;
    horizontalHeader()->setStretchLastSection(true);
    const auto& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].width > 0) setColumnWidth(i, cols[i].width);
}

void LineGrid::fitColumns() {
    if (!fitted_) return;
    const auto& cols = model_->columns();
    const int room = viewport()->width();
    if (room <= 0) return;
    const bool empty = model_->rowCount() == 0;
    struct Fit {
        int column, least, want;
        bool text;
    };
    // Hidden columns are left out, so a position in this list is not a column number; the last
    // loop goes back through Fit::column.
    QList<Fit> fits;
    int want = 0;
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].hidden) continue;
        const int caption = horizontalHeader()->sectionSizeHint(i);
        const int content = empty ? cols[i].width : sizeHintForColumn(i);
        Fit f{i, caption, std::max(caption, content),
              cols[i].kind == LineModel::Column::Kind::Text};
        fits << f;
        want += f.want;
    }
    if (fits.isEmpty()) return;
    QList<int> widths;
    if (want <= room) {
        // Room left: to the text columns, as much as each already takes.
        int textWant = 0;
        for (const Fit& f : fits)
            if (f.text) textWant += f.want;
        int given = 0;
        for (const Fit& f : fits) {
            // With room 500 and wants of 100 (text), 200 (text) and 100 (amount), 100 is spare and
            // textWant is 300: the texts get 33 and 66 more, the amount nothing, and the 1 left
            // over goes to the last column. Without text columns the last column takes all the
            // spare room.
            const int extra = textWant > 0 ? (f.text ? (room - want) * f.want / textWant : 0) : 0;
            widths << f.want + extra;
            given += widths.last();
        }
        widths.last() += room - given; // what rounding left
    } else {
        // Short of room: amounts and numbers stay whole, the text columns share what is left
        // beyond their captions; with not even that, every column gives up the same share.
        int fixedWant = 0, textLeast = 0, textWant = 0;
        for (const Fit& f : fits) {
            if (f.text) {
                textLeast += f.least;
                textWant += f.want;
            } else {
                fixedWant += f.want;
            }
        }
        const bool textsOnly = room >= fixedWant + textLeast && textWant > textLeast;
        QList<int> leasts, wants;
        for (const Fit& f : fits) {
            // Giving an amount column its full want as its least leaves no gap to take from. With
            // room 300, fixedWant 120 and textLeast 100, the 220 needed fits, so only the texts
            // shrink.
            leasts << (textsOnly && !f.text ? f.want : f.least);
            wants << f.want;
        }
        widths = shareWidths(leasts, wants, room);
    }
    for (int k = 0; k < fits.size(); ++k)
        setColumnWidth(fits[k].column, widths[k]);
}

void LineGrid::standDropDowns() {
    const auto& cols = model_->columns();
    for (int c = 0; c < cols.size(); ++c) {
        if (!cols[c].standing || cols[c].choices.isEmpty()) continue;
        for (int r = 0; r < model_->rowCount(); ++r) {
            const QModelIndex i = model_->index(r, c);
            // This also runs when rows are added during editing, when the older rows already have
            // their editors; only the missing ones are opened.
            if (model_->editing() && !isPersistentEditorOpen(i))
                openPersistentEditor(i);
            else if (!model_->editing())
                closePersistentEditor(i);
        }
    }
}

} // namespace velmor
