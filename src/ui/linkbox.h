#pragma once

#include <QLineEdit>

namespace velmor {

// The "Email" and "Web" box of a record. While the box is read-only (outside editing, or a
// read-only panel) it acts as a link: a click, or reaching it with Tab, opens "mailto:" and
// the trimmed address with the system's open action, or the web address in the browser
// ("http://" put in front when it has no scheme). An empty box opens nothing. While it is
// editable it is an ordinary input box (stored as typed, not upper case).
//
//   auto* email = new LinkBox(page, LinkBox::Kind::Email, 30);
//   connect(email, &LinkBox::followed, this, [this] { if (cmdNuevo->isEnabled())
//       cmdNuevo->setFocus(); });
class LinkBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Email, Web };
    LinkBox(QWidget* parent, Kind kind, int maxLength);

    Kind kind() const { return kind_; }
    // What the link opens for the box's text: "mailto:a@b.es", "http://www.b.es"; empty for
    // an empty box.
    QString target() const;
    // Acts as the link now; true when something was opened. Emits followed() either way.
    bool follow();

signals:
    // After the box acted as a link (also when it was empty), so that the screen can move
    // the focus away from it.
    void followed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void showAsLink(); // blue and underlined, with the hand cursor, while read-only
    Kind kind_;
};

} // namespace velmor
