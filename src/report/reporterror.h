#pragma once

#include <QString>
#include <stdexcept>

namespace velmor {

// A report that cannot be loaded, filled or sent out, with a text fit to show the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace velmor
