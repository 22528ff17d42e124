#pragma once

#include <QMargins>
#include <QString>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace velmor {

// Pieces of look shared by the shell's small screens (chooser, About, Help).

// The screen's background picture (a file of "fotos e iconos"), behind every control; the
// screen takes the picture's size. Gives the label (empty when the picture is missing).
QLabel* backdrop(QWidget* screen, const QString& picture);

class Screen;

// The controls of a screen drawn over its background picture: one column kept clear of the
// picture's header band by `margins`, its first row starting with the screen's title.
struct BackdropColumn {
    QVBoxLayout* column;
    QHBoxLayout* top;
};
BackdropColumn backdropColumn(Screen* screen, const QString& picture, const QMargins& margins);

// A flat button that reads as a link line (the e-mail and web lines).
QToolButton* linkLine(QWidget* parent, const QString& objectName, const QString& text);

} // namespace velmor
