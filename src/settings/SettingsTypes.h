#pragma once
// The settings, frame-rate overlay and mirror components, made nameable in content.

namespace Torvik::Menu {

void RegisterSettingsTypes();

}  // namespace Torvik::Menu
