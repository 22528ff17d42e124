#pragma once

#include "ui/screen.h"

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

    // The result of this opening: one blank until "Aceptar" finds a ticked box.
    QString result() const { return result_; }

    // The boxes with their captions and job texts, in the order of the screen.
    struct Panel {
        const char* name;    // objectName of the check box
        const char* caption; // its caption, as shown
        const char* job;     // the job text handed back
    };
    static const QList<Panel>& panels();

    void aceptar();
    void cancelar();

protected:
    void reject() override; // Escape cancels

private:
    void ticked(QCheckBox* box, bool checked);

    QList<QCheckBox*> boxes_;
    QString result_ = QStringLiteral(" ");
};

} // namespace velmor
