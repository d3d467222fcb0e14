#pragma once
// A failure reported by the ad-mediation SDK: an integer code and a description.

#include <string>

namespace Torvik::AdsSdk {

struct AdError {
    int Code = 0;
    std::string Description;

    /// For logs: AdError{code=509, description=No fill}.
    [[nodiscard]] std::string ToString() const;
    bool operator==(const AdError&) const = default;
};

}  // namespace Torvik::AdsSdk
