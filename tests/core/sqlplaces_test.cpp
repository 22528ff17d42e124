#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The string literals of a C++ source with the line each begins on (comments, character
// literals and raw strings read as the compiler reads them).
struct Literal {
    int line;
    QString text;
};

QList<Literal> literals(const QString& src) {
    QList<Literal> out;
    int line = 1;
    const auto at = [&](qsizetype i) { return i < src.size() ? src[i] : QChar(); };
    for (qsizetype i = 0; i < src.size(); ++i) {
        const QChar c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && at(i + 1) == '/') {
            while (i < src.size() && src[i] != '\n')
                ++i;
            --i;
        } else if (c == '/' && at(i + 1) == '*') {
            for (i += 2; i < src.size() && !(src[i] == '*' && at(i + 1) == '/'); ++i)
                if (src[i] == '\n') ++line;
            ++i;
        } else if (c == 'R' && at(i + 1) == '"' &&
                   (i == 0 || !(src[i - 1].isLetterOrNumber() || src[i - 1] == '_'))) {
            const qsizetype open = src.indexOf('(', i + 2);
            const QString close = ')' + src.mid(i + 2, open - i - 2) + '"';
            const qsizetype end = src.indexOf(close, open);
            out.append({line, src.mid(open + 1, end - open - 1)});
            line += int(src.mid(i, end - i).count('\n'));
            i = end + close.size() - 1;
        } else if (c == '"' || c == '\'') {
            QString text;
            for (++i; i < src.size() && src[i] != c; ++i) {
                if (src[i] == '\\') ++i;
                text += src[i];
            }
            if (c == '"') out.append({line, text});
        }
    }
    return out;
}

// Where SQL may be written: the views files of each subsystem, the store, the document engine
// (its statements are built from each kind's declared columns) and the shared designs that
// build their statements from what an instance declares.
bool mayHoldSql(const QString& file) {
    static const QStringList designs = {"core/store.cpp", "core/document/documentstore.cpp",
                                        "ui/masterform.cpp", "ui/simplelistform.cpp",
                                        "ui/settingsform.cpp"};
    return file.endsWith("views.cpp") || file.endsWith("views.h") || designs.contains(file);
}

} // namespace

// Rules classes, prints, helpers and screens read and write through the views files: no SQL
// statement stands anywhere else in the program.
TEST(SqlPlacesTest, StatementsStandOnlyInViewsFilesTheStoreAndTheDesigns) {
    static const QRegularExpression statement(
        "^\\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE|WITH|PRAGMA|SAVEPOINT|RELEASE|ROLLBACK|BEGIN|"
        "COMMIT)\\b");
    const QDir src(QStringLiteral(VELMOR_SOURCE_DIR "/src"));
    QStringList found;
    int files = 0;
    QDirIterator it(src.path(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = src.relativeFilePath(path);
        ++files;
        if (mayHoldSql(file)) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const Literal& l : literals(QString::fromUtf8(f.readAll())))
            if (statement.match(l.text).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(file).arg(l.line).arg(l.text);
    }
    EXPECT_GT(files, 100); // the source folder was found
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// The scan finds a statement in every form a source writes one, and nothing in comments.
TEST(SqlPlacesTest, TheScanReadsLiteralsAsTheCompilerDoes) {
    const QString src = "// \"SELECT 1\"\n"
                        "/* \"DELETE FROM a\" */ const char* a = \"UPDATE t SET x = 1\";\n"
                        "f('\"'); g(\"a \\\"SELECT\\\" b\", QStringLiteral(\"  INSERT INTO t\"));\n"
                        "auto r = R\"x(WITH q AS (SELECT 1)\n SELECT * FROM q)x\"; char v = 'R';\n";
    QStringList texts;
    for (const Literal& l : literals(src))
        texts << QStringLiteral("%1:%2").arg(l.line).arg(l.text);
    EXPECT_EQ(texts, (QStringList{"2:UPDATE t SET x = 1", "3:a \"SELECT\" b", "3:  INSERT INTO t",
                                  "4:WITH q AS (SELECT 1)\n SELECT * FROM q"}));
}
