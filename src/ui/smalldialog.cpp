/*
 * Lays out a fixed-size dialog with its heading above one row of picture buttons, which derived
 * classes fill from left to right through addChoice. The equal stretches above and below keep that
 * row centred in the space left.
 */
#include "ui/smalldialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

SmallDialog::SmallDialog(QWidget* parent, const QString& name, const QStringList& heading)
    : Screen(parent, name, heading.join(' ')) {
    setFixedSize(480, 320);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 56, 20, 16);
    outer->addWidget(screenTitle(this, heading.join('\n'), 13));
    outer->addStretch(1);
    row_ = new QHBoxLayout;
    outer->addLayout(row_);
    outer->addStretch(1);
}

QToolButton* SmallDialog::addChoice(const QString& objectName, const QString& tooltip,
                                    const QString& picture, const QString& caption) {
    auto* b = pictureButton(this, objectName, tooltip, picture, 80, caption);
    b->setStyleSheet("QToolButton { font-weight: bold; color: #1f3a5f; }");
    b->setMinimumWidth(140);
    row_->addWidget(b, 0, Qt::AlignTop);
    return b;
}

void SmallDialog::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawPixmap(rect(), QPixmap(picturePath("fondos/dialogo.png")));
    // The painter is closed before the base class paints, because Qt allows one active painter on
    // a widget at a time.
    p.end();
    Screen::paintEvent(e);
}

} // namespace velmor
