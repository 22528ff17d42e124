/*
 * Runs named tasks in further processes of the test executable. Two environment variables tell
 * such a process which task it has and which file to wait for. The child looks its task up in its
 * own copy of the table, so it must have made the same registrations before it calls
 * runChildTaskIfAsked. runChildren holds its children back with a start file and then collects
 * their results, while startChild launches one child that doesn't wait.
 */
#include "support/childprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <exception>
#include <memory>

namespace velmor::test {

namespace {

// Built on first use, so a registration made while another file's statics are initialised still
// finds a constructed map.
QMap<QString, ChildTask>& tasks() {
    static QMap<QString, ChildTask> t;
    return t;
}

constexpr const char* taskVariable = "VELMOR_TEST_CHILD";
constexpr const char* startVariable = "VELMOR_TEST_CHILD_START";

} // namespace

bool registerChildTask(const QString& name, ChildTask task) {
    tasks().insert(name, std::move(task));
    return true;
}

int runChildTaskIfAsked() {
    const QString name = qEnvironmentVariable(taskVariable);
    if (name.isEmpty()) return -1;
    const auto it = tasks().constFind(name);
    // An unknown name must not give -1, or the child would go on to run the tests itself.
    if (it == tasks().constEnd()) return 90;
    // Every child waits for the start signal, so that they all work at the same moment.
    const QString start = qEnvironmentVariable(startVariable);
    // Gives up after 3000 sleeps of 1 ms and works anyway, so a child whose signal never comes
    // doesn't hang here.
    for (int i = 0; i < 3000 && !start.isEmpty() && !QFileInfo::exists(start); ++i)
        QThread::usleep(1000);
    QStringList args = QCoreApplication::arguments();
    // Drops the program path, so the task's args[0] is the first argument the parent passed.
    args.removeFirst();
    try {
        return (*it)(args);
    } catch (const std::exception& e) {
        fprintf(stderr, "%s\n", e.what());
        return 91;
    }
}

QList<ChildResult> runChildren(const QString& task, const QStringList& args, int count) {
    QTemporaryDir signalDir;
    const QString start = signalDir.filePath("start");
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(taskVariable, task);
        env.insert(startVariable, start);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), args);
        children.push_back(std::move(p));
    }
    for (auto& p : children)
        p->waitForStarted(10000);
    // Let the children reach their wait, then start them together.
    QThread::msleep(300);
    // The file's existence is the whole signal, so it stays empty. signalDir deletes it on return,
    // which is why the children are waited for first.
    QFile f(start);
    f.open(QIODevice::WriteOnly);
    f.close();
    QList<ChildResult> out;
    for (auto& p : children) {
        p->waitForFinished(60000);
        out.append({p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
                    QString::fromUtf8(p->readAll())});
    }
    return out;
}

std::unique_ptr<QProcess> startChild(const QString& task, const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(taskVariable, task);
    // An inherited start variable would make this child wait for a signal that startChild doesn't
    // give.
    env.remove(startVariable);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), args);
    p->waitForStarted(10000);
    return p;
}

} // namespace velmor::test
