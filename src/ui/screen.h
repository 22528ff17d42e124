#pragma once

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QLabel;
class QToolButton;

namespace velmor {

// A screen of the program: a modal dialog without a title bar, placed inside the main window
// (centred on its parent). Screens run with exec().
class Screen : public QDialog {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent, const QString& name, const QString& heading = {});
    // The heading label of the screen (the text the screen shows at its top).
    QString heading() const { return heading_; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override; // a frame, since the screen has no title bar

private:
    QString heading_;
};

// A picture button known to the user by its tooltip; `icon` is a file of "fotos e iconos".
QToolButton* pictureButton(QWidget* parent, const QString& objectName, const QString& tooltip,
                           const QString& icon, int size = 48, const QString& caption = {});
// The title at the top of a screen (objectName "lblTitulo"): a band, or over a background
// picture the bare heading in the band's colour.
enum class TitleLook { Band, OverPicture };
QLabel* screenTitle(QWidget* parent, const QString& text, int pointSize = 15,
                    TitleLook look = TitleLook::Band);
// The widget keeps its room in its layout while it is hidden, so that its neighbours stay in
// their place.
void keepRoomWhenHidden(QWidget* w);
// Path of a picture shipped in "fotos e iconos" of the install folder.
QString picturePath(const QString& relative);
// A picture of "fotos e iconos": the one read ahead (below) if it was, else read now.
QPixmap picture(const QString& relative);
// The same as an icon.
QIcon pictureIcon(const QString& relative);
// Reads these pictures of "fotos e iconos" on a thread of the application's pool (the first
// picture a process reads also loads every image plugin of the system), for
// picture() and pictureIcon() to take them from there (waiting for one still being read): the
// start reads those of its first windows while it opens the store. A picture is taken once;
// later ones are read from the file as before.
void readPicturesAhead(const QStringList& relatives);

} // namespace velmor
