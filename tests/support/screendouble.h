#pragma once

#include "ui/screenregistry.h"

#include <QList>
#include <QString>

namespace velmor::test {

// A stand-in for a registered screen for the length of a test: it records every call and
// answers from a queue of codes (0 when the queue is empty); the real screen comes back when
// it goes. `onCall` runs for each call, before the answer is taken, e.g. to store the record
// that a real creation would store.
class ScreenDouble {
public:
    explicit ScreenDouble(QString name)
        : name_(std::move(name)), saved_(Screens::opener(name_)), modes_(Screens::modes(name_)) {
        Screens::add(name_, Screens::Opener([this](QWidget*, const Screens::Call& c) {
                         calls << c;
                         if (onCall) onCall(c);
                         return answers.isEmpty() ? qint64(0) : answers.takeFirst();
                     }));
    }
    ~ScreenDouble() {
        if (saved_)
            Screens::add(name_, saved_, modes_);
        else
            Screens::remove(name_);
    }
    ScreenDouble(const ScreenDouble&) = delete;
    ScreenDouble& operator=(const ScreenDouble&) = delete;

    QList<Screens::Call> calls;
    QList<qint64> answers;
    std::function<void(const Screens::Call&)> onCall;

    // The modes of the calls, in order.
    QList<Screens::Mode> modes() const {
        QList<Screens::Mode> m;
        for (const auto& c : calls)
            m << c.mode;
        return m;
    }

private:
    QString name_;
    Screens::Opener saved_;
    Screens::Modes modes_;
};

// Takes a screen out of the registry for the length of a test.
class ScreenAbsent {
public:
    explicit ScreenAbsent(QString name)
        : name_(std::move(name)), saved_(Screens::opener(name_)), modes_(Screens::modes(name_)) {
        Screens::remove(name_);
    }
    ~ScreenAbsent() {
        if (saved_) Screens::add(name_, saved_, modes_);
    }

private:
    QString name_;
    Screens::Opener saved_;
    Screens::Modes modes_;
};

} // namespace velmor::test
