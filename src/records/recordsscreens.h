#pragma once

namespace velmor::Screens {
// Registers the screens of customers, vehicles and insurers.
void registerRecordsScreens();
} // namespace velmor::Screens
