/*
 * Stands in for the desktop: construction makes it the current platform, service and chooser calls
 * are logged in order, and answers come from fields the test fills beforehand. Plain queries for
 * printer, machine and user names leave no log entry.
 */
#pragma once

#include "ui/platform.h"

#include <QStringList>

namespace velmor::test {

// Records every platform call; choosers answer from queues (empty = cancelled).
class RecordingPlatform : public Platform {
public:
    RecordingPlatform() { Platform::setCurrent(this); }
    // No platform is current afterwards; an earlier one is not put back.
    ~RecordingPlatform() override { Platform::setCurrent(nullptr); }

    QStringList calls; // e.g. "openDocument mailto:a@b.es", "openWebPage http://x"
    QStringList printers{"PDF"};
    QStringList printerAnswers, fileAnswers, folderAnswers;
    QString machine = "PUESTO1", user = "taller";
    bool refuse = false; // the browser, mail program, viewer and calculator cannot start

    bool openDocument(const QString& p) override { return record("openDocument " + p); }
    bool openWebPage(const QString& u) override { return record("openWebPage " + u); }
    bool startCalculator() override { return record("startCalculator"); }
    QString choosePrinter(QWidget*, const QString&) override {
        record("choosePrinter");
        return take(printerAnswers);
    }
    QStringList printerNames() override { return printers; }
    QString chooseFile(QWidget*, const QString&, const QString&, const QString&) override {
        record("chooseFile");
        return take(fileAnswers);
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override {
        record("chooseFolder");
        return take(folderAnswers);
    }
    QString machineName() override { return machine; }
    QString userName() override { return user; }

private:
    // The call is logged before `refuse` is looked at, so a refused one shows in `calls` too. The
    // choosers ignore the result and still take their answer.
    bool record(const QString& c) {
        calls << c;
        return !refuse;
    }
    // With "a" and "b" queued, three calls give a, b and a null string.
    static QString take(QStringList& q) { return q.isEmpty() ? QString() : q.takeFirst(); }
};

} // namespace velmor::test
