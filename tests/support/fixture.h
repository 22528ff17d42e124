#pragma once

#include "core/globals.h"
#include "core/store.h"
#include "support/recordingplatform.h"
#include "ui/messages.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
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
    // Reopens the store of the same folder (a second workstation).
    std::unique_ptr<Store> second() const;

    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    RecordingPlatform platform;
    std::unique_ptr<Msg::Script> msgs;
};

// Processes pending events (deferred deletes, queued calls).
void settle();

// Runs `f` on the visible screen of type T as soon as the event loop of a modal screen runs.
template <class T> void whenUp(std::function<void(T*)> f) {
    QTimer::singleShot(0, [f] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return f(t);
        ADD_FAILURE() << "screen not up";
    });
}

} // namespace velmor::test
