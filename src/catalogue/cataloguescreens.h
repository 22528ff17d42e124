#pragma once

namespace velmor::Screens {
// Registers the screens of part types, short descriptions, supplier types and suppliers.
void registerCatalogueScreens();
} // namespace velmor::Screens
