#pragma once

#include "shell/menubar.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>

class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;

namespace velmor {

class Session;

// The main window: four pages of picture buttons (FICHAS, VENTAS, COMPRAS, MAESTROS), picture
// hot-spots over its background that open the most used screens, the menu bar and the window
// buttons (exit, change of user, browser, calculator, calendar). Its first activation loads the
// user's permission flags; every later activation applies them again to its buttons.
class FrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    enum Page { Fichas = 0, Ventas = 1, Compras = 2, Maestros = 3 };

    // Opening: installs the menu bar, writes the working year, reads the settings.
    explicit FrmPrincipal(Session* session = nullptr);
    ~FrmPrincipal() override;

    // Makes this the session's main window and registers the small screens that it and its
    // menu open (frmelegir, calendario, calendarios, frmacercade, frmayuda).
    static void registerScreens();

    // The first-run configuration sequence, run at an activation while the installation is not
    // yet configured (CONFIGU false) and a user has logged in (entrar 1).
    using FirstRunSequence = std::function<void(FrmPrincipal&)>;
    static void setFirstRunSequence(FirstRunSequence sequence);

    MenuBar* menu() const { return menu_; }
    QTabWidget* pages() const { return pages_; }
    // A page button, hot-spot or window button by its object name.
    QToolButton* button(const QString& objectName) const;
    // Every page button of a page (both halves of MAESTROS).
    QList<QToolButton*> pageButtons(Page page) const;
    // Whether a screen opened from here is up.

    // The steps that run each time the window becomes active.
    void activation();
    // Loads the permission flags of the logged-in user and greys what they withhold.
    void acceso();
    // Applies the flags as they stand to the page buttons and hot-spots again.
    void restringir();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Gate {
        QToolButton* button;
        int flag;
        Page page;
        QString screen;
    };
    void buildPages(QWidget* central);
    void buildHotSpots(QWidget* central);
    void buildWindowButtons(QWidget* central);
    QToolButton* addPageButton(QWidget* page, Page p, const QString& name,
                               const QStringList& caption, const QString& tooltip,
                               const QString& screen, const QString& picture, int slot);
    void pageButtonClicked(const Gate& g);
    void hotSpotClicked(const Gate& g);
    void openScreen(const QString& name);
    void showMaestrosHalf(bool second);
    void writeWorkingYear();
    Session* session() const;

    QPointer<Session> session_;
    QPointer<MenuBar> menu_; // removed by the exit and the change of user
    QTabWidget* pages_ = nullptr;
    QLineEdit* txtUsuario_ = nullptr;
    QLineEdit* txtFecha_ = nullptr;
    QToolButton* cmdDerecha_ = nullptr;
    QToolButton* cmdIzquierda_ = nullptr;
    QList<Gate> pageButtons_;
    QList<Gate> hotSpots_;
    QList<QToolButton*> maestrosFirst_, maestrosSecond_;
    int busy_ = 0;
    bool centred_ = false;
};

// Where the parts of the main window's background picture stand, by zone name
// ("marco_paginas", "botones_ventana", "usuario_fecha", "clientes", ..., "fabricante"):
// read from fondos/principal_zonas.txt beside the picture, with the drawing's own defaults.
QRect principalZone(const QString& name);

} // namespace velmor
