#pragma once

#include "ui/masterform.h"
#include "ui/screenregistry.h"

namespace velmor {

// The master form's options for a screen opened through the registry in a mode.
inline MasterForm::Options masterOptions(const Screens::Call& c) {
    using M = MasterForm::Mode;
    switch (c.mode) {
    case Screens::Mode::Picker: return {M::Picker, false, {}};
    case Screens::Mode::PickerWithoutNew: return {M::Picker, true, {}};
    case Screens::Mode::CreateOnMiss: return {M::CreateOnMiss, false, c.key};
    case Screens::Mode::Consult: return {M::Consult, false, {}};
    default: return {};
    }
}

// Opens a master form of type F in the call's mode and gives back its result.
template <class F> qint64 runMaster(QWidget* parent, const Screens::Call& c) {
    return MasterForm::runScreen<F>(parent, masterOptions(c));
}

} // namespace velmor
