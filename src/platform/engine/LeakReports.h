#pragma once
// Keeps third-party libraries mapped until the process ends, in sanitizer builds only.
//
// Drivers (the GL driver, audio back-ends) are loaded and unloaded behind our back. The leak
// check runs at exit, after they were unloaded, so their frames show as "<unknown module>"
// and the suppression file, which names them, cannot match. Pinning them keeps the names.

namespace Torvik::Engine {

/// Marks every library loaded so far as never to be unloaded; does nothing outside ASan builds.
void KeepLoadedLibrariesForLeakReports();

}  // namespace Torvik::Engine
