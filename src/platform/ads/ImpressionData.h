#pragma once
// What the ad-mediation SDK reports about one ad impression.

#include <optional>
#include <string>

namespace Torvik::AdsSdk {

struct ImpressionData {
    std::string AdNetwork;
    std::string AdUnit;
    std::string InstanceName;
    std::optional<double> Revenue;  // absent when the network does not disclose it

    /// For logs: ImpressionData{adNetwork=..., adUnit=..., instanceName=..., revenue=...},
    /// with revenue=null when absent.
    [[nodiscard]] std::string ToString() const;
};

}  // namespace Torvik::AdsSdk
