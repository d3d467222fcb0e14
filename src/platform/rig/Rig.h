#pragma once
// The virtual-camera rig's entry point.

namespace Torvik::Rig {

/// Makes the rig's components nameable in content.
void RegisterTypes();

}  // namespace Torvik::Rig
