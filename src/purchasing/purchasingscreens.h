#pragma once

namespace velmor::Screens {

// The screens of the purchasing subsystem, registered by name.
void registerPurchasingScreens();

} // namespace velmor::Screens
