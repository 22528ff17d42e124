#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace velmor {

// Operating-system services. The program uses the Qt implementation; tests install a
// recording double.
class Platform {
public:
    virtual ~Platform() = default;
    // Opens a document (a file path) or a "mailto:" address with the system's open action.
    virtual bool openDocument(const QString& pathOrMailto) = 0;
    // Opens a web page in the browser.
    virtual bool openWebPage(const QString& url) = 0;
    // Starts the system calculator without waiting.
    virtual bool startCalculator() = 0;
    // The printer chooser: the chosen printer's name, or empty when cancelled.
    virtual QString choosePrinter(QWidget* parent, const QString& current) = 0;
    virtual QStringList printerNames() = 0;
    // File and folder choosers: the chosen path, or empty when cancelled.
    virtual QString chooseFile(QWidget* parent, const QString& caption, const QString& startDir,
                               const QString& filter) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& caption,
                                 const QString& startDir) = 0;
    virtual QString machineName() = 0;
    virtual QString userName() = 0;

    // This workstation's identity: machine name and operating-system user in one text.
    QString workstation();

    static Platform& current();
    static void setCurrent(Platform* p); // nullptr restores the Qt implementation
};

// Puts "http://" in front of a web address that has no scheme of its own.
QString webUrl(const QString& stored);
// Whether a web address may be handed to the browser: http or https, with a host. Any other
// scheme (a file, a share, a program) is never opened from a stored address.
bool webAddressOpens(const QString& url);
// Whether an e-mail address may be handed to the mail program after "mailto:": the address
// alone, with no "?" or "&" part (headers, attachments), nor their percent forms, spaces or
// control characters.
bool mailAddressOpens(const QString& address);

// The services a user starts from a button or a link: each tells the user in a message box
// over `parent` when the program could not be started, and gives whether it was. An address
// that may not be opened is refused with a message and never reaches the platform.
bool openWebPageOrSay(QWidget* parent, const QString& url); // "http://" put in front if needed
bool openMailOrSay(QWidget* parent, const QString& mailto); // "mailto:..." or the address
bool openDocumentOrSay(QWidget* parent, const QString& path);
bool startCalculatorOrSay(QWidget* parent);

} // namespace velmor
