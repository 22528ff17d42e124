#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace velmor::test {

// Work that a test hands to child processes of its own test executable: other workstations
// running at the same moment on the same files.
//
//   const bool registered = registerChildTask("abrir", [](const QStringList& args) {
//       Store::open(args.value(0));
//       return 0;
//   });
//   for (const ChildResult& r : runChildren("abrir", {folder}, 4)) EXPECT_EQ(r.exitCode, 0);
using ChildTask = std::function<int(const QStringList& args)>;
bool registerChildTask(const QString& name, ChildTask task);

// In a child process: runs the task it was started for and gives its exit code; -1 when this
// process is no child (the tests run).
int runChildTaskIfAsked();

struct ChildResult {
    int exitCode = -1;
    QString output; // what the child wrote (standard output and error)
};
// Starts `count` children on `task` with `args`; they begin their work together, as soon as
// every one is up. Waits for all of them.
QList<ChildResult> runChildren(const QString& task, const QStringList& args, int count);

// Starts one child on `task` with `args` at once, without waiting for it: for a test that
// reads what the child writes as it works, or kills it in the middle of its work.
std::unique_ptr<QProcess> startChild(const QString& task, const QStringList& args);

} // namespace velmor::test
