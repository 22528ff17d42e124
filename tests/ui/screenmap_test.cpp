// The map of the screens in docs/screens.md names every screen there is, and every file it names
// is there: a screen added or a file moved later shows here until the map says so.
#include "support/fixture.h"
#include "ui/screenregistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace velmor;

namespace {

const QString kSource = QStringLiteral(VELMOR_SOURCE_DIR);

// The rows of the map's tables (the header and rule rows left out), each split into its cells.
QList<QStringList> mapRows() {
    QFile f(kSource + "/docs/screens.md");
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (!line.startsWith('|') || line.startsWith("|---") || line.startsWith("| name") ||
            line.startsWith("| design"))
            continue;
        QStringList cells = line.split('|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString& c : cells)
            c = c.trimmed();
        rows << cells;
    }
    return rows;
}

QStringList quoted(const QString& cell) {
    QStringList out;
    static const QRegularExpression re("`([^`]+)`");
    for (auto it = re.globalMatch(cell); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

class ScreenMapTest : public test::DataFolderTest {};

TEST_F(ScreenMapTest, NamesEveryScreenOfTheRegistryAndOfTheSourceFolders) {
    const QList<QStringList> rows = mapRows();
    ASSERT_GT(rows.size(), 50) << "docs/screens.md not found or without its tables";
    QSet<QString> mapped;
    for (const QStringList& r : rows)
        for (const QString& n : quoted(r.value(0)))
            mapped << n;

    QStringList screens = Screens::names();
    for (QDirIterator it(kSource + "/src", {"frm*.h"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        screens << QFileInfo(it.next()).baseName();
    for (const QString& s : screens)
        EXPECT_TRUE(mapped.contains(s)) << s.toStdString();
}

TEST_F(ScreenMapTest, EveryFileLayoutAndScreenItNamesExists) {
    const QList<QStringList> rows = mapRows();
    QSet<QString> mapped;
    for (const QStringList& r : rows)
        for (const QString& n : quoted(r.value(0)))
            mapped << n;
    for (const QStringList& r : rows) {
        // A design names its files from its second cell on; a screen from its third (its design,
        // rules and views, print, tests). A name without a folder is a layout or a screen.
        const bool design = r.size() == 3;
        for (int c = design ? 1 : 2; c < r.size(); ++c) {
            for (const QString& q : quoted(r[c])) {
                const QString name = q.section(' ', 0, 0);
                bool found;
                if (name.contains('/')) {
                    found = QFileInfo(kSource + "/src/" + name).isDir() ||
                            QFileInfo::exists(kSource + "/src/" + name + ".h") ||
                            QFileInfo::exists(kSource + "/src/" + name + ".cpp") ||
                            QFileInfo::exists(kSource + "/tests/" + name + ".cpp");
                } else {
                    found = mapped.contains(name) ||
                            QFileInfo::exists(kSource + "/informes/" + name + ".html");
                }
                EXPECT_TRUE(found) << r.value(0).toStdString() << ": " << q.toStdString();
            }
        }
    }
}

} // namespace
