#pragma once

#include "core/globals.h"
#include "core/store.h"
#include "support/recordingplatform.h"
#include "support/screendriver.h"
#include "ui/messages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace velmor::test {

// A fresh install folder with both databases and their initial rows, made the current store;
// global values at rest; message boxes and platform services scripted.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase db() const { return store->db(); }
    QSqlDatabase libres() const { return store->libres(); }
    // Logs a user in as the login does (nombrex, usu) and loads its permissions.
    void loginAs(qint64 userCode, const QString& name = "ADMIN");
    // A new account of that name whose user type ("SIN " and the name) withholds the
    // permissions listed and grants every other one; its code.
    qint64 userWithout(const QList<int>& withheld, const QString& name = "PEPE");
    // Reopens the store of the same folder (a second workstation).
    std::unique_ptr<Store> second() const;
    // Another workstation holds the write lock for the life of the returned object; this
    // store waits for it only briefly, so that a refused commit is seen at once.
    class LockHeld {
    public:
        LockHeld(Store& mine, std::unique_ptr<Store> other);
        ~LockHeld();
        LockHeld(LockHeld&&) = default;

    private:
        Store* mine_;
        std::unique_ptr<Store> other_;
    };
    LockHeld lockedByAnother(const char* begin = "BEGIN IMMEDIATE") const;
    // The statements that the store's main database runs while `f` runs.
    QStringList statementsDuring(const std::function<void()>& f) const;

    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    RecordingPlatform platform;
    std::unique_ptr<Msg::Script> msgs;
};

// A folder of report layouts for the tests: the program's layouts of informes/ together with
// the ones made only for tests (tests/support/informes), which the install does not carry.
const QString& testLayouts();

// Every row of each table, in key order, as text: what a command may touch, to compare
// before and after one that must write nothing.
QString tablesText(QSqlDatabase db, const QStringList& tables);

// Processes pending events (deferred deletes, queued calls).
void settle();

// Puts `text` into the search box (txtBuscar) of a record screen and runs the search that
// the screen runs once the typing pauses.
void typeSearch(QWidget* screen, const QString& text);

} // namespace velmor::test
