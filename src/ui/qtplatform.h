/*
 * Declares the Qt implementation of the Platform interface; it holds no state of its own, so one
 * instance can serve every caller, and the choosers report a cancelled dialog as an empty string.
 */
#pragma once

#include "ui/platform.h"

namespace velmor {

// Platform services through Qt: QDesktopServices, QPrinterInfo, QFileDialog, QProcess.
class QtPlatform : public Platform {
public:
    bool openDocument(const QString& pathOrMailto) override;
    bool openWebPage(const QString& url) override;
    bool startCalculator() override;
    QString choosePrinter(QWidget* parent, const QString& current) override;
    QStringList printerNames() override;
    QString chooseFile(QWidget* parent, const QString& caption, const QString& startDir,
                       const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& startDir) override;
    QString machineName() override;
    QString userName() override;
};

} // namespace velmor
