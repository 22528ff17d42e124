#pragma once

#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QList>
#include <QString>

class QCheckBox;

namespace velmor {

// The bodywork and paint panel chooser: thirty check boxes (29 panels and the whole vehicle)
// over a drawing of a vehicle; at most one is ticked, and "Aceptar" hands back the wording
// of its paint job.
class FrmPintura : public Screen {
    Q_OBJECT
public:
    explicit FrmPintura(QWidget* parent);

    // Opens the chooser and returns the job text of the panel chosen, or one blank when
    // nothing was chosen or the chooser was cancelled.
    static QString choose(QWidget* parent);

    // Through the screen registry: the number of the panel chosen (its PaintJob), 0 for none.
    static qint64 open(QWidget* parent, const Screens::Call& call);

    // The result of this opening: the number of the panel chosen (0 until "Aceptar" finds a
    // ticked box) and its job text (one blank for none).
    int chosen() const { return chosen_; }
    QString result() const;

    // The boxes with their captions, numbered from 1 in the order of their job texts.
    struct Panel {
        const char* name;    // objectName of the check box
        const char* caption; // its caption, as shown
    };
    static const QList<Panel>& panels();

    void aceptar();
    void cancelar();

protected:
    void reject() override; // Escape cancels

private:
    void ticked(QCheckBox* box, bool checked);

    QList<QCheckBox*> boxes_;
    int chosen_ = 0;
};

} // namespace velmor
