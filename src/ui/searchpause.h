#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace velmor {

// The search that typing asks for, run once the typing pauses: keystrokes that come quicker
// than the pause never queue searches behind each other. Every command of the screen runs a
// pending search first (flush()), so that it acts on what was typed; a test's driver, which
// types without pausing, flushes every pause of the screen it drives.
class SearchPause : public QObject {
    Q_OBJECT
public:
    static constexpr int pauseMs = 150;

    // `search` runs once the typing pauses (the screen guards it as it does its slots).
    SearchPause(QObject* parent, std::function<void()> search);

    // The text searched changed: the search runs once the typing pauses.
    void typed();
    // A pending search runs now.
    void flush();
    // A pending search is dropped.
    void cancel();
    bool pending() const { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> search_;
};

} // namespace velmor
