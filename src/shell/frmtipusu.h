#pragma once

#include "shell/accessform.h"

#include <QList>

class QCheckBox;
class QLabel;

namespace velmor {

class UpperLineEdit;

// User types: a name and the 51 permissions, shown as check boxes in six groups whose group
// box and item boxes keep each other consistent while the user clicks them.
class FrmTipusu : public AccessForm {
    Q_OBJECT
public:
    // Normal, picker (Mode::Picker) or the read-only view of one type (Mode::Consult with
    // Options::shown, in which only "Volver" responds).
    explicit FrmTipusu(QWidget* parent, Options opts = {});

    // The type picker: the key of the clicked or newly saved type, 0 for none.
    static qint64 pick(QWidget* parent);
    // Shows one type read-only.
    static void showType(QWidget* parent, qint64 type);

    // The permission box of permission n (1..51).
    QCheckBox* box(int n) const { return boxes_.value(n - 1); }
    // The group permission that heads permission n (n itself for a group box).
    static int groupOf(int n);
    static bool isGroup(int n);

protected:
    void stateChanged(State s) override;

private:
    void clicked(int n);

    QList<QCheckBox*> boxes_;
    UpperLineEdit* txtTipo_ = nullptr;
};

} // namespace velmor
