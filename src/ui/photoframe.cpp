/*
 * Keeps a stored path and the picture loaded from it at full size, and shows a copy scaled to the
 * frame. A new path leads to a reload, which reads the file again and then rescales; a resize
 * repeats just the scaling, without touching the disk.
 */
#include "ui/photoframe.h"

#include "core/store.h"
#include "ui/platform.h"
#include "ui/screen.h"

#include <QResizeEvent>

namespace velmor {

PhotoFrame::PhotoFrame(QWidget* parent, QSize minimum) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(minimum);
    // The frame asks for its own size, not the picture's: a large picture neither grows it
    // nor lets the layout lay it over the boxes and captions around it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setStyleSheet("background: #eef1f4; border: 1px solid #dde3ea;");
}

QSize PhotoFrame::sizeHint() const { return minimumSize(); }

QSize PhotoFrame::minimumSizeHint() const { return minimumSize(); }

void PhotoFrame::setPath(const QString& path) {
    path_ = path.trimmed();
    reload();
}

void PhotoFrame::reload() {
    picture_ = path_.isEmpty() ? QPixmap() : QPixmap(path_);
    rescale();
}

void PhotoFrame::rescale() {
    if (path_.isEmpty()) {
        clear();
        return;
    }
    // The fallback stays in a local, so picture_ remains null and hasPicture() still answers false
    // while it is displayed.
    const QPixmap pm = picture_.isNull() ? QPixmap(picturePath("fondos/sin_foto.png")) : picture_;
    if (pm.isNull()) {
        clear();
        return;
    }
    // Scaling starts from picture_, not from the pixmap on show, so shrinking and enlarging the
    // frame loses no detail. An 800x400 picture in a 200x150 frame becomes 200x100.
    setPixmap(pm.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PhotoFrame::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    rescale();
}

QString PhotoFrame::choose(QWidget* parent) {
    const QString start = Store::hasCurrent() ? Store::current().folder() : QString();
    return Platform::current().chooseFile(parent, QStringLiteral("Examinar"), start,
                                          QStringLiteral("Imágenes (*.jpg *.jpeg *.png *.bmp "
                                                         "*.gif);;Todos los archivos (*)"));
}

} // namespace velmor
