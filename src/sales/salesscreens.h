#pragma once

namespace velmor::Screens {

// The screens of the sales subsystem, registered by name.
void registerSalesScreens();

} // namespace velmor::Screens
