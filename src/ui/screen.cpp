/*
 * Gives the screens their common look and their pictures. Screen centres and frames itself, and
 * the free functions build titles and picture buttons. A picture takes one of two ways:
 * readPicturesAhead() marks names as pending and has a pool thread decode them into a shared
 * store, from which picture() takes them, waiting if need be; a name not found there is read from
 * its file at once.
 */
#include "ui/screen.h"

#include "core/globals.h"
#include "ui/pendinginput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QThreadPool>
#include <QToolButton>
#include <QWaitCondition>

namespace velmor {

Screen::Screen(QWidget* parent, const QString& name, const QString& heading)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), heading_(heading) {
    setObjectName(name);
    setModal(true);
    setWindowTitle("Velmor");
    // Every command of a screen commits first what is being typed.
    PendingInput::watch();
}

void Screen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QWidget* p = parentWidget()) {
        const QRect r = p->window()->geometry();
        // Both centres are rounded down: over an 800 x 600 window at (100, 100), whose centre is
        // (499, 399), a 400 x 300 screen with its own centre at (199, 149) moves to (300, 250).
        move(r.center() - rect().center());
    }
}

void Screen::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor("#1f3a5f"), 2));
    // The pen is 2 wide and lies half on each side of the line, so the inset of 1 keeps the whole
    // frame inside the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

QLabel* screenTitle(QWidget* parent, const QString& text, int pointSize, TitleLook look) {
    auto* title = new QLabel(text, parent);
    title->setObjectName("lblTitulo");
    title->setAlignment(Qt::AlignCenter);
    const QString colours = look == TitleLook::Band
                                ? "color: white; background: #1f3a5f; padding: 6px; "
                                  "border-radius: 4px;"
                                : "color: #1f3a5f; background: transparent;";
    title->setStyleSheet(
        QStringLiteral("font-size: %1pt; font-weight: bold; %2").arg(pointSize).arg(colours));
    return title;
}

void keepRoomWhenHidden(QWidget* w) {
    // sizePolicy() gives a copy, which has to be set again for the change to count.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

QString picturePath(const QString& relative) {
    // The install folder first, then the program's own folder (a build tree).
    const QString rel = QStringLiteral("fotos e iconos/") + relative;
    const QString here = QDir::current().filePath(rel);
    if (QFile::exists(here)) return here;
    const QString app = QDir(QCoreApplication::applicationDirPath()).filePath(rel);
    if (QFile::exists(app)) return app;
#ifdef VELMOR_SOURCE_DIR
    // Not tested for existence: a picture found nowhere still gets a path, and reading it gives a
    // null picture.
    return QDir(VELMOR_SOURCE_DIR).filePath(rel);
#else
    return here;
#endif
}

namespace {

// The pictures read ahead, by their path under "fotos e iconos", until they are taken.
struct PicturesAhead {
    // Held wherever pending and images are used, since the pool's thread and the callers of
    // picture() share them.
    QMutex mutex;
    QWaitCondition read;
    QSet<QString> pending;
    QHash<QString, QImage> images;
};

PicturesAhead& ahead() {
    static PicturesAhead a;
    return a;
}

} // namespace

void readPicturesAhead(const QStringList& relatives) {
    QList<std::pair<QString, QString>> files;
    {
        QMutexLocker lock(&ahead().mutex);
        for (const QString& r : relatives)
            if (!ahead().pending.contains(r) && !ahead().images.contains(r)) {
                // Marked before the thread starts, so that a picture() called right afterwards
                // waits instead of reading the file too; a name listed twice is queued once.
                ahead().pending.insert(r);
                files.append({r, picturePath(r)});
            }
    }
    if (files.isEmpty()) return;
    QThreadPool::globalInstance()->start([files] {
        for (const auto& [relative, path] : files) {
            // Decoded without the mutex, so that other pictures can be taken meanwhile, and as a
            // QImage, since a QPixmap belongs to the GUI thread. An unreadable file leaves a null
            // image, which still ends the wait for it.
            const QImage image(path);
            QMutexLocker lock(&ahead().mutex);
            ahead().images.insert(relative, image);
            ahead().pending.remove(relative);
            ahead().read.wakeAll();
        }
    });
}

QPixmap picture(const QString& relative) {
    {
        QMutexLocker lock(&ahead().mutex);
        // The thread wakes the waiters after each picture, so the name is checked again: a caller
        // waiting for the third of three may wake twice too early. wait() frees the mutex, without
        // which the thread could not store the image.
        while (ahead().pending.contains(relative))
            ahead().read.wait(&ahead().mutex);
        if (ahead().images.contains(relative))
            return QPixmap::fromImage(ahead().images.take(relative));
    }
    return QPixmap(picturePath(relative));
}

QIcon pictureIcon(const QString& relative) {
    const QPixmap p = picture(relative);
    return p.isNull() ? QIcon() : QIcon(p);
}

QToolButton* pictureButton(QWidget* parent, const QString& objectName, const QString& tooltip,
                           const QString& icon, int size, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setToolTip(tooltip);
    b->setIcon(pictureIcon(icon));
    b->setIconSize(QSize(size, size));
    b->setAutoRaise(true);
    if (!caption.isEmpty()) {
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace velmor
