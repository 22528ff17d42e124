#pragma once

#include <QLabel>

namespace velmor {

// The photo of a record: the picture of a stored full path, scaled to the frame with its
// proportions kept. An empty path shows nothing; a file that cannot be read shows the empty
// photo frame.
//
//   auto* foto = new PhotoFrame(page);
//   foto->setPath(record.value("imagen").toString());
//   ...  // "Examinar": the chooser's answer replaces the path; cancelled, it removes the photo
//   foto->setPath(PhotoFrame::choose(this));
class PhotoFrame : public QLabel {
    Q_OBJECT
public:
    explicit PhotoFrame(QWidget* parent, QSize minimum = QSize(200, 150));

    void setPath(const QString& path);
    QString path() const { return path_; }
    // Whether a picture of the path is shown (false for an empty or unreadable path).
    bool hasPicture() const { return !picture_.isNull(); }
    // Loads the picture again from the path (the file may have changed).
    void reload();

    // The system's file chooser for a picture: the chosen full path, empty when cancelled.
    static QString choose(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void rescale();

    QString path_;
    QPixmap picture_;
};

} // namespace velmor
