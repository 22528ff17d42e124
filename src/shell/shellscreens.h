#pragma once

namespace velmor::Screens {
// Registers the screens of the application shell and the workshop settings.
void registerShellScreens();
} // namespace velmor::Screens
