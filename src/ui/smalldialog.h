#pragma once

#include "ui/screen.h"

#include <QStringList>

class QHBoxLayout;
class QToolButton;

namespace velmor {

// The small screens that offer a few large picture buttons under a heading (the choosers
// between lists, the listing launchers): the small-dialog background, a band with the
// program's name, then the heading and the buttons in one row, each with its caption.
class SmallDialog : public Screen {
    Q_OBJECT
protected:
    // `heading`: one item per line.
    SmallDialog(QWidget* parent, const QString& name, const QStringList& heading);
    // A button at the end of the row; `caption` shows under its picture.
    QToolButton* addChoice(const QString& objectName, const QString& tooltip,
                           const QString& picture, const QString& caption);
    void paintEvent(QPaintEvent* e) override;

private:
    QHBoxLayout* row_;
};

} // namespace velmor
