#include "ui/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace velmor::Msg {

namespace {
Script* script = nullptr;

// A box that stands over the middle of its screen once it is up: a window manager places a
// new window itself, and may put a box whose owner has no title bar in a corner.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        centre();
    }
    bool event(QEvent* e) override {
        // Once more when the window manager has mapped and activated it at a spot of its own.
        if (e->type() == QEvent::WindowActivate && !activated_) {
            activated_ = true;
            centre();
        }
        return QMessageBox::event(e);
    }

private:
    void centre() {
        if (QWidget* p = parentWidget())
            move(p->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    bool activated_ = false;
};

int showBox(QWidget* parent, Kind kind, const QString& text, int timeoutMs) {
    if (script) {
        Shown s{kind, text, timeoutMs};
        script->shown.append(s);
        if (script->onShow) script->onShow(s);
        return script->answer(s) ? 1 : 0;
    }
    // Without a screen of its own, the box stands over the window the user works in.
    if (!parent) parent = QApplication::activeWindow();
    CentredBox box(parent);
    box.setWindowTitle("Velmor");
    box.setText(text);
    switch (kind) {
    case Kind::Info: box.setIcon(QMessageBox::Information); break;
    case Kind::Question: box.setIcon(QMessageBox::Question); break;
    case Kind::Stop: box.setIcon(QMessageBox::Critical); break;
    case Kind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case Kind::Warning:
    case Kind::WarningQuestion: box.setIcon(QMessageBox::Warning); break;
    }
    if (kind == Kind::Question || kind == Kind::WarningQuestion) {
        QPushButton* yes = box.addButton("Sí", QMessageBox::YesRole);
        box.addButton("No", QMessageBox::NoRole);
        box.exec();
        return box.clickedButton() == yes ? 1 : 0;
    }
    box.addButton("Aceptar", QMessageBox::AcceptRole);
    if (timeoutMs > 0) QTimer::singleShot(timeoutMs, &box, &QMessageBox::accept);
    box.exec();
    return 1;
}
} // namespace

void info(QWidget* parent, const QString& text, int timeoutMs) {
    showBox(parent, Kind::Info, text, timeoutMs);
}
bool ask(QWidget* parent, const QString& text) {
    return showBox(parent, Kind::Question, text, 0) == 1;
}
bool askWarning(QWidget* parent, const QString& text) {
    return showBox(parent, Kind::WarningQuestion, text, 0) == 1;
}
void warn(QWidget* parent, const QString& text, int timeoutMs) {
    showBox(parent, Kind::Warning, text, timeoutMs);
}
void stop(QWidget* parent, const QString& text) { showBox(parent, Kind::Stop, text, 0); }
void plain(QWidget* parent, const QString& text) { showBox(parent, Kind::Plain, text, 0); }

Script::Script() { script = this; }
Script::~Script() {
    if (script == this) script = nullptr;
}
QStringList Script::texts() const {
    QStringList t;
    for (const auto& s : shown)
        t << s.text;
    return t;
}
bool Script::answer(const Shown& s) {
    if (s.kind != Kind::Question && s.kind != Kind::WarningQuestion) return true;
    return answers.isEmpty() ? false : answers.takeFirst();
}

} // namespace velmor::Msg
