/*
 * Copies a pattern from left to right, replacing the placeholders it recognises with the argument.
 * Anything else falls through to the plain copy at the bottom of the loop.
 */
#include "platform/engine/CompositeFormat.h"

namespace Torvik::Engine {

namespace {
std::string Grouped(long long value) {
    // Negating as unsigned keeps the most negative value from overflowing.
    const auto magnitude = static_cast<unsigned long long>(value);
    std::string digits = std::to_string(value < 0 ? 0ULL - magnitude : magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one before the 2 and
        // the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
}  // namespace

std::string FormatComposite(std::string_view pattern, long long argument0) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view inside = pattern.substr(i + 1, close - i - 1);
                if (inside == "0") {
                    out += std::to_string(argument0);
                    i = close + 1;
                    continue;
                }
                if (inside == "0:N0" || inside == "0:N" || inside == "0:n0" || inside == "0:n") {
                    out += Grouped(argument0);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this character is copied, so an unknown "{1}" comes out unchanged piece by piece.
        out += c;
        ++i;
    }
    return out;
}

}  // namespace Torvik::Engine
