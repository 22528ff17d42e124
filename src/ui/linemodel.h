#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

namespace velmor {

// A table model over the lines of one kind of a document being edited. Its columns are
// declared by the screen; cells are typed only while the document is edited; an amount cell
// that is left recomputes the line's own amounts (through the store's rule of the line
// kind) and reports the change, so that the screen recomputes its totals. Struck lines are
// painted red, active ones white.
class LineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        enum class Kind {
            Text,   // upper case text of at most `length` characters
            Amount, // fixed point stored at scale 2 ("12,50" <-> 1250)
            Whole,  // whole number of at most `length` digits
            Date    // a date stored yyyy-mm-dd, shown and typed dd/mm/yyyy
        };
        QString caption;
        QString field;
        Kind kind = Kind::Text;
        int length = 30;
        bool editable = true;
        bool hidden = false;
        bool amount = false; // leaving it recomputes the line and the totals
        int width = 0;
        // The value kept for what was typed (e.g. the minutes rule); empty: as typed.
        std::function<QVariant(const QVariant& typed)> rule = {};
        // A typed value refused: the message shown (stop box) and the cell set to 0.
        std::function<bool(const QVariant& typed)> allowed = {};
        QString refusedText = {};
        // Not empty: the cell takes only one of these names, chosen from a drop-down list.
        QStringList choices = {};
        // With `choices`: the drop-down stands in every row while the lines are edited,
        // rather than opening when the cell is typed into.
        bool standing = false;
        // An amount shown with " €" also while it takes typing.
        bool euros = false;
    };
    // The indexes into the document's lines of the kind that are rows, in order.
    using Listed = std::function<QVector<int>(const Document&)>;

    LineModel(QObject* parent, const LineKind& kind, QList<Column> columns);

    // The document whose lines are shown (nullptr: none); call again after it is replaced.
    void setDocument(Document* doc);
    // Only the lines `listed` gives are rows (by default every line of the kind).
    void setListed(Listed listed);
    void setEditing(bool on);
    bool editing() const { return editing_; }
    const LineKind& lineKind() const { return kind_; }
    const QList<Column>& columns() const { return columns_; }
    // Appends a line and shows it.
    void append(const Line& line);
    // Flips the struck flag of a row (editing only); true when it flipped.
    bool toggle(int row);
    // The lines' own amounts were worked out again outside the grid: shown again.
    void amountsChanged();
    const Line* line(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static const QColor struckColor; // 255, 0, 0
    static const QColor activeColor; // 255, 255, 255

signals:
    // A line changed what the totals see (an amount, a struck flag, a line added).
    void linesChanged();
    // A typed value was refused with this text (the view shows it).
    void refused(const QString& text);
    void editingChanged(bool on);

private:
    QVector<Line>* lines() const;
    // The line of a row, by its index into the document's lines (-1: no such row).
    int lineIndex(int row) const;
    LineKind kind_;
    QList<Column> columns_;
    Listed listed_;
    Document* doc_ = nullptr;
    bool editing_ = false;
};

} // namespace velmor
