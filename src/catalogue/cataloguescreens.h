#pragma once

namespace velmor::Screens {
// Registers the screens of part types, short descriptions, supplier types, suppliers, labour
// jobs and staff.
void registerCatalogueScreens();
} // namespace velmor::Screens
