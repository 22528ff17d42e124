#pragma once

#include "core/store.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace velmor {

// The exit maintenance of the recorded workstation: the purge of logically deleted rows and the
// dated backup of the data folders. Both work on the files of an install folder whose store is
// closed, and neither shows anything: the caller decides what to tell the user.
class Maintenance {
public:
    // The tables purged, in order (the user types are not among them).
    static const QStringList& purgedTables();

    struct PurgeResult {
        bool done = false;  // false: nothing was purged (the database missing or busy)
        bool inUse = false; // another workstation held the database past the wait
        QStringList purged; // the tables that were purged (tables not present are skipped)
        QString error;      // why it stopped
        // What the purge did, for the user; empty when it was done.
        QString told() const;
    };
    // regenerar: removes the rows marked deleted from every table, in one write transaction:
    // it waits for another workstation's saves as a save does, once, and purges all or
    // nothing. Before a table's rows go, its highest code is kept as the numbering mark, so
    // purged codes are never handed out again.
    static PurgeResult regenerar(const QString& installFolder,
                                 int busyTimeoutMs = Store::saveWaitMs);

    struct BackupResult {
        bool ok = false;
        QString dayFolder; // the day folder written (or that would have been written)
        QString error;     // a text for the user when it failed
    };
    // backup: writes the day folder `destination`/dd-mm-yyyy holding BD, Tablas Libres, Logo
    // and Imagenes and the logo files at its top. The databases are copied byte for byte under
    // a read lock (a consistent copy: writers wait) and the copy is checked against the
    // source's header and size; every file is on disk before the day folder is. It is built
    // beside its final place and put there only when complete, replacing an earlier backup of
    // the same day, which stays reachable by its name until then; so a failed backup never
    // leaves a half-written day folder. What a backup cut short left beside the day folders
    // (of any day) is cleared by the next one.
    static BackupResult backup(const QString& installFolder, const QString& destination,
                               const QDate& day, int busyTimeoutMs = Store::saveWaitMs);

    // dd-mm-yyyy.
    static QString dayFolderName(const QDate& day);
    // The backup folder when none was chosen: the root of drive C where drives have letters,
    // the user's home folder elsewhere; with its trailing separator.
    static QString defaultBackupFolder();
    // A folder as it is stored: native separators and a trailing separator.
    static QString storedFolder(const QString& path);
};

} // namespace velmor
