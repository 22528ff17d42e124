/*
 * Builds the shared look of the shell's small screens: a picture laid behind the controls, a
 * column over it that starts with the title row, and buttons styled as links, all owned through
 * their Qt parents.
 */
#include "shell/screenlook.h"

#include "ui/screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

QLabel* backdrop(QWidget* screen, const QString& picture) {
    auto* label = new QLabel(screen);
    label->setObjectName("imgFondo");
    const QPixmap px(picturePath(picture));
    // A picture that fails to load leaves the label empty and the screen's size as it was;
    // otherwise the size is fixed to the picture's and the user cannot change it.
    if (!px.isNull()) {
        label->setPixmap(px);
        label->setGeometry(0, 0, px.width(), px.height());
        screen->setFixedSize(px.size());
    }
    label->lower();
    return label;
}

BackdropColumn backdropColumn(Screen* screen, const QString& picture, const QMargins& margins) {
    backdrop(screen, picture);
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(margins);
    column->setSpacing(4);
    // Returned along with the column, so the caller can add controls beside the title.
    auto* top = new QHBoxLayout;
    top->addWidget(screenTitle(screen, screen->heading(), 15, TitleLook::OverPicture));
    column->addLayout(top);
    return {column, top};
}

QToolButton* linkLine(QWidget* parent, const QString& objectName, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(text);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet("QToolButton { color: #1a4fa0; text-decoration: underline; border: none; "
                     "background: transparent; }");
    return b;
}

} // namespace velmor
