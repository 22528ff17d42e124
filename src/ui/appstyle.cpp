#include "ui/appstyle.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>

namespace velmor {

namespace {
// Fusion, with the picture of a disabled button faded as well as greyed: a dark picture
// greyed alone still looks as if it could be pressed.
class FadedDisabledStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap,
                                const QStyleOption* opt) const override {
        QPixmap grey = QProxyStyle::generatedIconPixmap(mode, pixmap, opt);
        if (mode != QIcon::Disabled) return grey;
        QPixmap faded(grey.size());
        faded.setDevicePixelRatio(grey.devicePixelRatio());
        faded.fill(Qt::transparent);
        QPainter p(&faded);
        p.setOpacity(0.4);
        p.drawPixmap(0, 0, grey);
        return faded;
    }
};

// Every read-only text box shows the start of what it holds (a value put in by the program
// leaves the cursor at its end, which shows only the end of a text longer than the box).
class ReadOnlyStart : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Polish && e->type() != QEvent::ReadOnlyChange) return false;
        auto* box = qobject_cast<QLineEdit*>(o);
        if (!box) return false;
        if (e->type() == QEvent::Polish && !box->property(watched).toBool()) {
            box->setProperty(watched, true);
            // Putting a text in the box, even the one it holds, moves the cursor to its end.
            QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
                if (now != 0 && box->isReadOnly() && !box->hasFocus()) box->setCursorPosition(0);
            });
        }
        if (box->isReadOnly()) box->setCursorPosition(0);
        return false;
    }

private:
    static constexpr const char* watched = "velmorReadOnlyStart";
};

double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

double AppStyle::contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void AppStyle::install(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new FadedDisabledStyle(fusion));
    QPalette p = app.style()->standardPalette();
    // Read-only boxes and ticks: dark grey text and check marks on the pale disabled ground.
    const QColor readOnly(0x4a, 0x4a, 0x4a);
    p.setColor(QPalette::Disabled, QPalette::WindowText, readOnly);
    p.setColor(QPalette::Disabled, QPalette::Text, readOnly);
    // A disabled button stays pale, so that it does not look as if it could be pressed.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa0, 0xa0, 0xa0));
    app.setPalette(p);
    // A read-only drop-down (disabled) reads as a read-only text box does: its text in the
    // boxes' own text colour, not in the pale grey of a disabled button.
    QPalette combo = p;
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        combo.setColor(QPalette::Disabled, role, p.color(QPalette::Active, QPalette::Text));
    QApplication::setPalette(combo, "QComboBox");
    app.installEventFilter(new ReadOnlyStart(&app));
}

} // namespace velmor
