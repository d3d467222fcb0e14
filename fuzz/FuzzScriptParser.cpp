// The --script parser on arbitrary bytes: it must answer with actions or a line's error.
#include "platform/input/ScriptRunner.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result = Torvik::Input::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    // An error names a line of the text (or 0 for the file), and a failed parse keeps no actions.
    if (result.Error && (result.Error->Line < 0 || !result.Actions.empty())) std::abort();
    for (const auto& a : result.Actions)
        if (a.Time < 0 || a.Line < 1) std::abort();
    return 0;
}
