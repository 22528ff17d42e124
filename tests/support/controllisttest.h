#pragma once

#include "support/fixture.h"
#include "support/printcapture.h"
#include "ui/controllist.h"

#include <QStringList>

namespace velmor::test {

// The fixture of the control-list screen tests: a data folder with user 1 logged in and the
// working year 2026 (the lists' rows are of 2025: a row opened runs in its own year), and the
// filters set as a user sets them.
class ControlListTest : public DataFolderTest {
protected:
    void SetUp() override;

    // Both date boxes typed digit by digit (the mask puts the slashes).
    static void dates(ScreenDriver& d, const QString& from, const QString& to);
    // The party chosen through the picker of "cmdParte" (the picker answers `code`; 0 leaves
    // it at "TODOS"): a customer from frmclientes, a supplier from frmproveedor.
    static void customer(ScreenDriver& d, qint64 code);
    static void supplier(ScreenDriver& d, qint64 code);

    // The listed values of one column, in order.
    static QStringList column(const ControlList& l, const QString& field);
    // A sum as the list shows it; "?" when the list has no sum of that name.
    static QString sum(const ControlList& l, const QString& name);

    // Prints go to a listings printer with the company logo set; every report printed is kept
    // in `printed`.
    void startPrinting();
    // Checks that the reports printed are, in order, of these layouts, each with these texts.
    struct Expected {
        QString layout;
        QStringList texts;
    };
    void expectPrinted(const QList<Expected>& expected);
    PrintCapture printed;

private:
    static void party(ScreenDriver& d, const QString& picker, qint64 code);
};

} // namespace velmor::test
