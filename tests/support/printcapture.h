#pragma once

#include "core/store.h"
#include "report/report.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace velmor::test {

// The listings printer and the company logo as a print test wants them: set (the printer
// "LASER", padded with blanks, and the sample logo) or blank.
void setPrinting(QSqlDatabase libres, bool printer, bool logo);

// A report the print sequence would have printed.
struct Printed {
    QString layout;
    QString header; // of page 1 of 1
    QString body;
    QString footer; // of page 1 of the report's pages
    QString printer;
    qint64 pgn = -1; // the global PGN while it printed
    int pages = 0;
    QVariantMap values;
    Rows scratch; // the live rows of impresion while it printed
};

// Every report the print sequence would print, in order, kept while this lives (a fixture
// member: it may be made before the test's store), the layouts read from the program's
// informes/; the real preview and printing come back when it goes.
class PrintCapture : public QList<Printed> {
public:
    PrintCapture();
    ~PrintCapture();
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;
};

} // namespace velmor::test
