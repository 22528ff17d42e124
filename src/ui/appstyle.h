#pragma once

#include <QColor>

class QApplication;

namespace velmor {

// The look of every screen, set once at start: Qt's Fusion style with a palette in which a
// control shown read-only (a disabled box or tick) stays legible, at a contrast of at least
// 4.5:1 on its background, while a disabled button keeps its pale, greyed text and picture.
// A read-only text box shows the start of its text, whatever put it there.
class AppStyle {
public:
    static void install(QApplication& app);
    // The contrast ratio of two colours (1 to 21), as the accessibility guidelines define it.
    static double contrast(const QColor& a, const QColor& b);
};

} // namespace velmor
