#pragma once

#include "ui/masterform.h"
#include "ui/screenregistry.h"

#include <optional>

namespace velmor {

// The master form's options for a screen opened through the registry in a mode; none for a
// mode that master forms do not have (show one document, pick a vehicle through its owner).
inline std::optional<MasterForm::Options> masterOptions(const Screens::Call& c) {
    using M = MasterForm::Mode;
    switch (c.mode) {
    case Screens::Mode::Normal: return MasterForm::Options{};
    case Screens::Mode::Picker: return MasterForm::Options{M::Picker, false, {}};
    case Screens::Mode::PickerWithoutNew: return MasterForm::Options{M::Picker, true, {}};
    case Screens::Mode::CreateOnMiss: return MasterForm::Options{M::CreateOnMiss, false, c.key};
    case Screens::Mode::Consult: return MasterForm::Options{M::Consult, false, {}};
    default: return std::nullopt;
    }
}

// Opens a master form of type F in the call's mode and gives back its result (0, opening
// nothing, for a mode it has not).
template <class F> qint64 runMaster(QWidget* parent, const Screens::Call& c) {
    const auto opts = masterOptions(c);
    return opts ? MasterForm::runScreen<F>(parent, *opts) : 0;
}

} // namespace velmor
