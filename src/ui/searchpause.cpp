/*
 * Runs the given search once, pauseMs after the last typed(), as each call restarts the
 * single-shot timer; the running timer itself is the mark of a pending search.
 */
#include "ui/searchpause.h"

namespace velmor {

SearchPause::SearchPause(QObject* parent, std::function<void()> search)
    : QObject(parent), search_(std::move(search)) {
    timer_.setSingleShot(true);
    timer_.setInterval(pauseMs);
    connect(&timer_, &QTimer::timeout, this, [this] { search_(); });
}

void SearchPause::typed() { timer_.start(); }

void SearchPause::flush() {
    if (!timer_.isActive()) return;
    timer_.stop();
    search_();
}

void SearchPause::cancel() { timer_.stop(); }

} // namespace velmor
