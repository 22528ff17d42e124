#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velmor::Msg {

// Every message box of the program goes through here; all are titled "Velmor".
enum class Kind { Info, Question, Stop, Plain, Warning, WarningQuestion };

// Information box (icon i, OK); closes by itself after timeoutMs when it is above 0.
void info(QWidget* parent, const QString& text, int timeoutMs = 0);
// Yes/No question; true for "Sí".
bool ask(QWidget* parent, const QString& text);
// Yes/No question with the warning icon: a delete that cannot be undone, or the second
// confirmation of one; true for "Sí".
bool askWarning(QWidget* parent, const QString& text);
// Warning box (exclamation icon, OK); closes by itself after timeoutMs when it is above 0.
void warn(QWidget* parent, const QString& text, int timeoutMs = 0);
// Stop box (stop icon, OK).
void stop(QWidget* parent, const QString& text);
// OK box without icon.
void plain(QWidget* parent, const QString& text);

// What tests put in place of real boxes: every box is recorded, and a question is answered
// from the queue of answers (No when the queue is empty).
struct Shown {
    Kind kind;
    QString text;
    int timeoutMs;
};
class Script {
public:
    Script();  // installs itself
    ~Script(); // restores real boxes
    QList<Shown> shown;
    QList<bool> answers;
    // Called while a box is "up", e.g. to check focus or state at that moment.
    std::function<void(const Shown&)> onShow;
    QStringList texts() const;
    bool answer(const Shown& s);
};

} // namespace velmor::Msg
