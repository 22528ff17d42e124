#pragma once

#include <QMenuBar>
#include <functional>
#include <map>

class QAction;
class QMenu;

namespace velmor {

// The menu bar of the main window. Every menu and entry is greyed while the permission flag
// that gates it is false; the flags are read again each time a menu is shown. "Otros" and
// "Ayuda" are never greyed.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    // `open` opens a screen by name inside the main window.
    using Opener = std::function<void(const QString& screen)>;
    MenuBar(QWidget* parent, Opener open);

    // Greys the menus and entries by the flags as they stand now.
    void applyFlags();
    // A menu by its name ("fichas" ... "ayuda", "listadodef").
    QMenu* menuNamed(const QString& name) const;
    // An entry by its text without the access-key mark, within a menu.
    QAction* entry(const QString& menu, const QString& text) const;
    // Whether an entry can be reached now: its menus and the entry itself allowed.
    bool reachable(QAction* a) const;

    // The text of an entry with its access letter marked: the first `letter` of `text`.
    static QString withKey(const QString& text, QChar letter);

protected:
    bool event(QEvent* e) override;

public:
    struct Item;

private:
    // A menu of the bar (parent null) or a submenu of `parent`.
    QMenu* addMenuOf(const Item& item, QMenu* parent);
    void addEntry(const Item& item, QMenu* menu);

    Opener open_;
    std::map<QString, std::function<void()>> tools_;
};

} // namespace velmor
