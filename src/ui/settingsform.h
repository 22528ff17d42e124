#pragma once

#include "core/store.h"
#include "ui/binder.h"
#include "ui/buttonbars.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <memory>

class QBoxLayout;

namespace velmor {

class SettingsLock;

// The screens of one settings row (company data, printers, series counters): two states,
// viewing and editing, with "Modificar", "Guardar", "Cancelar" and "Volver"; the boxes through
// a Binder (required fields asked for in order, typed only while editing). A save is not
// forced: when another workstation changed the row after this screen read it, or holds its
// lock, nothing is stored and the typed values stay on screen. In the first configuration of
// an installation the screen opens in editing and closes after its save.
//
//   FrmImpresoras::FrmImpresoras(QWidget* p, bool firstRun)
//       : SettingsForm(p, "frmimpresoras", "IMPRESORAS", definition(), firstRun) {
//       ... boxes, binder.bind(...), binder.require(...) ...
//       finish(outer); // the button row; the row read and shown
//   }
class SettingsForm : public Screen {
    Q_OBJECT
public:
    struct Definition {
        // The row: key id = 1 of this table of the settings database. Empty: the instance
        // reads and stores in its own way (read() and store()).
        QString table{};
        // The save refused because the row changed elsewhere since it was read.
        QString conflictText{};
        // A lock record taken at the first change (an empty resource: none).
        QString lockResource{};
        QString lockWhat{};
        // After a refused save: the typed values stay (the common case), or the stored ones
        // come back.
        enum class Refused { KeepTyped, ShowStored } refused = Refused::KeepTyped;
    };

    // Button actions, as the user triggers them.
    void modificar();
    void guardar();
    void cancelar();
    void volver();

    bool editing() const { return editing_; }
    bool firstRun() const { return firstRun_; }

    // A settings screen F (made from its parent and its first-run mode) as the menu opens it:
    // in its first-run mode while the installation is not configured yet.
    template <class F> static void openFromMenu(QWidget* parent) {
        F(parent, !installationConfigured()).exec();
    }
    // F as a step of the first configuration: opened in editing, closed after its save.
    template <class F> static void firstRunStep(QWidget* parent) { F(parent, true).exec(); }
    // F opened through the screen registry: as a first-run step, or from the menu.
    template <class F> static qint64 open(QWidget* parent, const Screens::Call& c) {
        if (c.mode == Screens::Mode::FirstRunStep)
            firstRunStep<F>(parent);
        else
            openFromMenu<F>(parent);
        return 0;
    }
    // The row as read from the store (what a "Cancelar" brings back).
    const Row& record() const { return read_; }
    // The row's boxes, as they stand (for a look from outside the screen).
    const Binder& boxes() const { return binder; }

protected:
    SettingsForm(QWidget* parent, const QString& name, const QString& title, Definition d,
                 bool firstRun);
    static bool installationConfigured();
    ~SettingsForm() override;

    // Adds the button row to `outer`, reads and shows the row and enters viewing (editing on
    // the first run). The instance calls it at the end of its constructor.
    void finish(QBoxLayout* outer);

    // A change typed or chosen while editing: takes (or renews) the row's lock. When another
    // workstation holds it, its message is shown, the edit is cancelled and false returned.
    bool changing();

    // What the instance may change; each has the common behaviour as its default.
    virtual Row read();                         // the row; a read failure is shown
    virtual void showRecord(const Row& r);      // the row into the boxes
    virtual Row gather() const;                 // the boxes into a row (texts trimmed)
    virtual bool validar();                     // the required fields, in order
    virtual QString store(const Row& r);        // "" when stored, else why not (nothing stored)
    virtual void editingChanged(bool /*on*/) {} // extra widgets of the two states
    virtual void startEditing();                // the cursor at "Modificar"
    virtual void backToViewing() {}             // after a save or a "Cancelar"
    virtual void saved() {}                     // after a save

    void reject() override; // Escape acts as "Volver" only where "Volver" is enabled

    Binder binder;
    SettingsLock* lock() const { return lock_.get(); }

private:
    void load();
    void setEditing(bool on);
    void releaseLock();

    Definition def_;
    bool firstRun_;
    bool editing_ = false;
    Row read_;
    std::unique_ptr<SettingsLock> lock_;
    SettingsBar bar_;
};

} // namespace velmor
