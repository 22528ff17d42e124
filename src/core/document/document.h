#pragma once

#include "core/document/linefields.h"
#include "core/store.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

namespace velmor {

// One line of a document, edited in memory: its table key (0 for a line not stored yet), its
// fields by column name and whether it counts (false: struck, shown red, purged by the save).
struct Line {
    qint64 id = 0;
    LineFields fields;
    bool active = true;

    QVariant value(const QString& column) const { return fields.value(column); }
};

// The lines of a document as a read or a save of it found them in the store, and the stamp
// of the database at that moment: a save that finds the same stamp knows that the store
// still holds these lines and compares with them instead of reading them again.
struct StoredDocument {
    DatabaseStamp stamp;
    QHash<QString, QVector<Line>> lines;
};

// A document as a screen edits it: the header row and the lines of each line kind, by the
// line kind's name. Nothing here touches the store: DocumentStore loads and saves it.
struct Document {
    Row header;
    QHash<QString, QVector<Line>> lines;
    // As loaded or saved (none for a new document); what the screen changes is not in it.
    std::shared_ptr<const StoredDocument> stored;
    // The header as loaded or last saved (empty for a new document), whatever the screen
    // changes since: the guard of a save tells by it what the copy was read as.
    Row read;

    // The header's code under the kind's code column, 0 while the document is new.
    qint64 code(const QString& codeColumn) const { return header.value(codeColumn).toLongLong(); }
    QVector<Line>& of(const QString& lineKind) { return lines[lineKind]; }
    QVector<Line> of(const QString& lineKind) const { return lines.value(lineKind); }
    // The active lines of a kind.
    QVector<Line> active(const QString& lineKind) const;
};

} // namespace velmor
