#include "ui/chooser.h"

#include "core/globals.h"
#include "ui/guard.h"
#include "ui/screenregistry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

Chooser::Chooser(QWidget* parent, Definition def)
    : Screen(parent, def.name, def.heading.join(' ')), def_(std::move(def)) {
    setFixedSize(480, 320);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 56, 20, 16);
    outer->addWidget(screenTitle(this, def_.heading.join('\n'), 13));
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    auto add = [this, row](QToolButton* b) {
        b->setStyleSheet("QToolButton { font-weight: bold; color: #1f3a5f; }");
        b->setMinimumWidth(140);
        row->addWidget(b, 0, Qt::AlignTop);
    };
    for (const Entry& e : def_.entries) {
        auto* b = pictureButton(this, e.objectName, e.tooltip, e.picture, 80, e.caption.join('\n'));
        add(b);
        buttons_ << b;
        const QString screen = e.screen;
        connect(b, &QToolButton::clicked, this,
                guarded(this, [this, screen] { Screens::open(screen, this); }));
    }
    auto* volver = pictureButton(this, "cmdVolver", "Volver", "paginas/volver.png", 80, "VOLVER");
    add(volver);
    outer->addLayout(row);
    outer->addStretch(1);
    connect(volver, &QToolButton::clicked, this, &QDialog::accept);
    applyPermissions();
}

void Chooser::applyPermissions() {
    for (int i = 0; i < def_.entries.size(); ++i)
        if (!G().ace(def_.entries[i].permission)) buttons_[i]->setEnabled(false);
}

bool Chooser::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) applyPermissions();
    return Screen::event(e);
}

void Chooser::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawPixmap(rect(), QPixmap(picturePath("fondos/dialogo.png")));
    p.end();
    Screen::paintEvent(e);
}

} // namespace velmor
