#pragma once
// The garage's components, made nameable in content.

namespace Torvik::Menu {

void RegisterGarageTypes();

}  // namespace Torvik::Menu
