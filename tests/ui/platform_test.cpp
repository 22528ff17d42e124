/*
 * Checks the road from the program to the operating system: links, mail, the browser and the
 * calculator, the name of the workstation, and Qt's own texts and file choosers in Spanish. The
 * link tests run on a fixture whose `platform` lists what it was asked to open and turns requests
 * down while `refuse` is set, and whose `msgs` keeps the messages shown. Both lists grow from call
 * to call, so they are cleared before a new case is judged. The workstation and file chooser tests
 * use a real QtPlatform instead. Modal dialogs are inspected and closed from timers that are set
 * up before the call that opens them.
 */
#include "core/installation.h"
#include "shell/atajos.h"
#include "support/fixture.h"
#include "ui/linkbox.h"
#include "ui/qtplatform.h"
#include "ui/qtspanish.h"
#include "ui/screenregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <pwd.h>
#include <unistd.h>

using namespace velmor;
using velmor::test::DataFolderTest;

TEST(QtSpanishTest, QtsOwnTextsAreInSpanish) {
    ASSERT_TRUE(QtSpanish::install(*qApp));
    // The right-click menu of every box, and the buttons of Qt's own dialogs.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Deshacer");
    // A text without a translation comes back unchanged, so differing from the English is enough
    // here; the Spanish wording itself is left free.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), "Print Preview");
}

TEST(WorkstationTest, UserComesFromTheSystemWhenTheVariablesAreUnset) {
    // The environment belongs to the whole process, so the old values are kept to be put back for
    // the tests that run after this one.
    const QByteArray user = qgetenv("USER"), username = qgetenv("USERNAME");
    qunsetenv("USER");
    qunsetenv("USERNAME");
    QtPlatform p;
    // Both names have to be read while the variables are unset; after the restore they could come
    // from the variables again.
    const QString name = p.userName();
    const QString ws = p.workstation();
    // A null value means that the variable did not exist, and it is then left unset rather than
    // created empty.
    if (!user.isNull()) qputenv("USER", user);
    if (!username.isNull()) qputenv("USERNAME", username);
    EXPECT_EQ(name, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    // For a user "ana" the name has to end in "\ana"; what stands before the backslash is not
    // checked.
    EXPECT_TRUE(ws.endsWith("\\" + name)) << ws.toStdString();
}

class ServiceFailureTest : public DataFolderTest {};

TEST_F(ServiceFailureTest, AProgramThatCannotStartIsReported) {
    platform.refuse = true;
    QWidget screen;
    // The boxes are declared after their parent, so they are destroyed first and the parent does
    // not try to delete objects that live on the stack.
    LinkBox mail(&screen, LinkBox::Kind::Email, 30), web(&screen, LinkBox::Kind::Web, 30);
    mail.setText("taller@correo.es");
    web.setText("www.taller.es");
    mail.setReadOnly(true);
    web.setReadOnly(true);
    EXPECT_FALSE(mail.follow());
    EXPECT_FALSE(web.follow());
    navegador(&screen);
    calculadora(&screen);
    // The blanks around the address must be gone from the message expected below.
    openMail(&screen, " ayuda@velmor.es ");
    // Five refused launches give five messages in the order of the calls. The third is built from
    // the current installation, because the browser's home page is a setting and not a fixed text.
    EXPECT_EQ(msgs->texts(),
              QStringList({"No se ha podido abrir el programa de correo para escribir a "
                           "taller@correo.es.",
                           "No se ha podido abrir el navegador web con la dirección "
                           "http://www.taller.es.",
                           QString("No se ha podido abrir el navegador web con la dirección %1.")
                               .arg(webUrl(Installation::current().browserHome)),
                           "No se ha podido iniciar la calculadora.",
                           "No se ha podido abrir el programa de correo para escribir a "
                           "ayuda@velmor.es."}));
    for (const auto& s : msgs->shown)
        EXPECT_EQ(s.kind, Msg::Kind::Info);
    // Started, nothing is said.
    platform.refuse = false;
    msgs->shown.clear();
    EXPECT_TRUE(web.follow());
    calculadora(&screen);
    EXPECT_TRUE(msgs->shown.isEmpty());
}

// Adds a way to follow all the link boxes of a screen in one go with chosen addresses.
class AddressTest : public DataFolderTest {
protected:
    // What following a web box and an e-mail box holding these addresses handed to the
    // platform, and the messages shown.
    struct Followed {
        QStringList calls, told;
    };
    // Clears both lists first, so the result covers this round alone and a second round on the
    // same screen starts from nothing. The texts of the boxes are overwritten and not restored.
    Followed follow(QWidget* screen, const QString& web, const QString& mail) {
        platform.calls.clear();
        msgs->shown.clear();
        // The search goes through the whole tree of widgets, so boxes inside tabs or frames are
        // followed too.
        for (LinkBox* box : screen->findChildren<LinkBox*>()) {
            box->setReadOnly(true); // a link, as outside editing
            box->setText(box->kind() == LinkBox::Kind::Web ? web : mail);
            box->follow();
        }
        return {platform.calls, msgs->texts()};
    }
};

// Only web pages and an e-mail address alone are handed to the system's open action.
TEST_F(AddressTest, OnlyWebPagesAndABareMailAddressAreOpened) {
    const char* const notWeb =
        "No se abre la dirección %1: solo se abren páginas web (direcciones http:// o https://).";
    const char* const malformed = "No se abre la dirección %1: no es una dirección web válida "
                                  "(va sin espacios, como www.taller.es).";
    const struct {
        QString web;
        QString opened;       // empty: refused
        const char* why = {}; // the refusal's text
    } webs[] = {
        {"www.taller.es", "http://www.taller.es"},
        {"  HTTPS://www.taller.es/citas?dia=1&hora=2 ", "HTTPS://www.taller.es/citas?dia=1&hora=2"},
        {"www.taller.es/página", "http://www.taller.es/página"},
        {"file:///usr/bin/xterm", "", notWeb},
        {"FILE:///etc/passwd", "", notWeb},
        {"smb://servidor/compartida/x.exe", "", notWeb},
        {"ftp://servidor/x.exe", "", notWeb},
        {"javascript:alert(1)", "", malformed},
        {"data:text/html,<script>alert(1)</script>", "", malformed},
        {"\\\\servidor\\compartida\\x.exe", "", malformed},
        {"http:///etc/passwd", "", malformed},
        {"//servidor/compartida/x.exe", "", malformed},
        {"www.ex ample.com/a b?x='1'", "", malformed},
    };
    for (const auto& w : webs) {
        platform.calls.clear();
        msgs->shown.clear();
        QWidget parent;
        EXPECT_EQ(openWebPageOrSay(&parent, w.web), !w.opened.isEmpty()) << w.web.toStdString();
        if (w.opened.isEmpty()) {
            EXPECT_EQ(platform.calls, QStringList()) << w.web.toStdString();
            // The message quotes the address without its outer blanks, hence the trimming of the
            // expected text.
            EXPECT_EQ(msgs->texts(), QStringList({QString(w.why).arg(w.web.trimmed())}));
        } else {
            EXPECT_EQ(platform.calls, QStringList({"openWebPage " + w.opened}));
            EXPECT_TRUE(msgs->shown.isEmpty());
        }
    }
    // The two accepted rows must end in the same call, so an address that already has "mailto:"
    // does not get it twice. The refused rows carry something after the address: a query, an
    // escaped question mark, a line break or a further argument.
    const struct {
        QString mail;
        bool opened;
    } mails[] = {
        {" taller@correo.es ", true},
        {"mailto:taller@correo.es", true},
        {"taller@correo.es?attach=/etc/passwd", false},
        {"taller@correo.es&attach=/etc/passwd", false},
        {"taller@correo.es%3Fattach=/etc/passwd", false},
        {"taller@correo.es\nbcc:otro@correo.es", false},
        {"taller@correo.es --attach /etc/passwd", false},
    };
    for (const auto& m : mails) {
        platform.calls.clear();
        msgs->shown.clear();
        QWidget parent;
        EXPECT_EQ(openMailOrSay(&parent, m.mail), m.opened) << m.mail.toStdString();
        EXPECT_EQ(platform.calls,
                  m.opened ? QStringList({"openDocument mailto:taller@correo.es"}) : QStringList())
            << m.mail.toStdString();
        EXPECT_EQ(msgs->shown.size(), m.opened ? 0 : 1) << m.mail.toStdString();
        if (!m.opened) {
            EXPECT_TRUE(msgs->texts().value(0).startsWith("No se abre el correo para "));
        }
    }
}

// Every "Web" and "Email" box of every screen, and the installation's links, take the same road.
TEST_F(AddressTest, EveryShortcutOfEveryScreenRefusesWhatIsNoWebPageOrBareAddress) {
    // Both values are refused in the test above, so a box that lets them through does not use the
    // same check.
    const QString web = "file:///usr/bin/xterm", mail = "taller@correo.es?attach=/etc/passwd";
    int boxes = 0;
    for (const QString& name : Screens::names()) {
        // A modal screen holds up the call that opens it, so the work on it is done from a timer
        // that fires while the screen is up.
        QTimer poll;
        poll.setInterval(20);
        bool seen = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            // The checks run once for each screen, but every tick rejects the visible modal
            // dialog, so another one that comes up after the first is closed as well.
            if (!seen) {
                seen = true;
                const auto links = d->findChildren<LinkBox*>();
                boxes += int(links.size());
                const Followed f = follow(d, web, mail);
                EXPECT_EQ(f.calls, QStringList()) << name.toStdString();
                // Each box has to give its own message; a box that silently does nothing would
                // leave the count short.
                EXPECT_EQ(f.told.size(), links.size()) << name.toStdString();
                // A page and an address that may be opened are opened.
                const Followed good = follow(d, "www.taller.es", "taller@correo.es");
                EXPECT_EQ(good.calls.size(), links.size()) << name.toStdString();
            }
            d->reject();
        });
        poll.start();
        Screens::call(name, nullptr, {});
        poll.stop();
        velmor::test::settle();
    }
    // The checks above run only if a screen comes up, so this lower bound keeps the test from
    // passing with nothing examined.
    EXPECT_GE(boxes, 10); // customers, vehicles, insurers, assessors, suppliers, parts, orders

    // The maker's addresses of the installation.
    Installation hostile = Installation::current();
    // The browser shortcut takes its address from the current installation, while the two calls
    // after it are given theirs as arguments.
    hostile.makerWeb = hostile.browserHome = hostile.featuresPage = web;
    hostile.supportEmail = mail;
    Installation::setCurrent(hostile);
    platform.calls.clear();
    msgs->shown.clear();
    QWidget parent;
    navegador(&parent);
    openWeb(&parent, hostile.makerWeb);
    openMail(&parent, hostile.supportEmail);
    EXPECT_EQ(platform.calls, QStringList());
    EXPECT_EQ(msgs->shown.size(), 3);
}

// Qt's file and folder choosers read wholly Spanish: captions, buttons, tips, the headings of
// the list (none cut) and what the list says of each entry, its kind and its date.
TEST(QtSpanishTest, FileAndFolderChoosersReadWhollySpanish) {
    ASSERT_TRUE(QtSpanish::install(*qApp));
    QTemporaryDir dir;
    // A subfolder and a file give the list entries to show, whichever of the two choosers is open.
    QDir(dir.path()).mkdir("BD");
    QFile f(QDir(dir.path()).filePath("logo.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Whole texts are compared with these, so "File" does not reject a longer text that merely
    // contains it.
    const QStringList english{"Folder",        "File Folder",
                              "Drive",         "Unknown",
                              "Cancel",        "File",
                              "Date Modified", "Type",
                              "Size",          "Name",
                              "Look in:",      "Directory:",
                              "Computer",      "Go to the parent directory"};
    for (bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        QStringList texts, dates;
        bool cut = false;
        // Queued before the chooser opens, this runs inside the chooser's own event loop, and its
        // `reject` lets the call below return.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            auto* tree = d->findChild<QTreeView*>("treeView");
            ASSERT_TRUE(tree);
            // Qt's file model reads the folder in the background, so the rows may arrive after the
            // dialog is shown.
            QTRY_VERIFY_WITH_TIMEOUT(tree->model()->rowCount(tree->rootIndex()) > 0, 3000);
            QCoreApplication::processEvents();
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisibleTo(d)) texts << l->text();
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(d)) texts << b->text() << b->toolTip();
            QAbstractItemModel* m = tree->model();
            // A heading counts as cut when its column is narrower than the width the heading asks
            // for; hidden columns do not matter.
            for (int c = 0; c < m->columnCount(); ++c) {
                texts << m->headerData(c, Qt::Horizontal).toString();
                if (!tree->isColumnHidden(c) &&
                    tree->header()->sectionSize(c) < tree->header()->sectionSizeHint(c))
                    cut = true;
            }
            // In Qt's file model column 2 is the kind of the entry and column 3 its date of
            // change. Names are not collected, since they come from the disk and have no language.
            for (int r = 0; r < m->rowCount(tree->rootIndex()); ++r) {
                texts << m->index(r, 2, tree->rootIndex()).data().toString();
                dates << m->index(r, 3, tree->rootIndex()).data().toString();
            }
            d->reject();
        });
        QtPlatform p;
        if (folder)
            p.chooseFolder(nullptr, "Directorio del Backup", dir.path());
        else
            p.chooseFile(nullptr, "Logo", dir.path(), "Imágenes (*.png)");
        // With no rows read, the loop over the dates would pass without checking anything.
        ASSERT_FALSE(dates.isEmpty());
        for (const QString& t : texts) {
            QString plain = t;
            // The ampersand marks the shortcut letter, so "&Cancel" has to be compared as
            // "Cancel".
            plain.remove('&');
            EXPECT_FALSE(english.contains(plain)) << plain.toStdString();
        }
        EXPECT_TRUE(texts.contains("Carpeta")) << texts.join('|').toStdString();
        // The form wanted is that of "05/03/2025 09:07"; the pattern tests digits and separators,
        // not which number is the day.
        for (const QString& d : dates)
            EXPECT_TRUE(
                QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(d).hasMatch())
                << d.toStdString();
        EXPECT_FALSE(cut);
    }
}
