#pragma once
// Faults in content files: each names the file, the object and the key, so a
// designer can go straight to the line. Builds report them here as well as in the log.

#include <cstddef>
#include <string>
#include <vector>

namespace Torvik::Engine {

struct ContentError {
    std::string File;     ///< relative to the content folder ("scenes/Boot.json"); empty when no file is known
    std::string Object;   ///< object path in the built tree ("/Canvas/Loading Bar"); empty for a whole-file fault
    std::string Key;      ///< "tag", "components[2] VehicleController.drive", "clips[1].length"...
    std::string Message;
    /// One line: `scenes/Boot.json: object "/Canvas/Bar", key "components[1] Image.fillMethod": ...`.
    std::string Text() const;
};

/// Content faults seen by this process, in the order they were found.
class ContentErrors {
public:
    /// Records the fault and writes it to the log at error level.
    static void Report(ContentError error);
    static std::size_t Count();
    /// The faults since the last Take (or the start), which are then forgotten.
    static std::vector<ContentError> Take();
};

}  // namespace Torvik::Engine
