#pragma once
// Where the game keeps its saved state, log and screenshots, and where content lives.

#include <string>

namespace Torvik::Engine {

class Paths {
public:
    /// Saved state and screenshots: --data-dir, else $XDG_DATA_HOME/torvik-drive, else ~/.local/share/torvik-drive.
    static std::string DataDir();
    /// The log: the data folder when --data-dir was given, else $XDG_STATE_HOME/torvik-drive
    /// (default ~/.local/state/torvik-drive).
    static std::string StateDir();
    /// Content files (templates, scenes, settings): --content, else $TORVIK_CONTENT_DIR, else the source tree's content/.
    static std::string ContentDir();

    static void SetDataDirOverride(const std::string& dir);
    static void SetContentDirOverride(const std::string& dir);
    static void Reset();

    /// Creates the folder and its parents; returns false (and logs) when it cannot.
    static bool EnsureDir(const std::string& dir);
};

}  // namespace Torvik::Engine
