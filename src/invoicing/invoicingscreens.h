#pragma once

namespace velmor::Screens {

// The screens of the customer invoicing subsystem, registered by name.
void registerInvoicingScreens();

} // namespace velmor::Screens
