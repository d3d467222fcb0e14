#pragma once
// What the ad-mediation SDK tells about one ad (the banner's notifications carry it).

#include <string>

namespace Torvik::AdsSdk {

struct AdInfo {
    std::string AdUnit;
    std::string AdNetwork;
    std::string InstanceName;
    int Width = 0;
    int Height = 0;

    /// For logs: AdInfo{adUnit=..., adNetwork=..., instanceName=..., size=WxH}.
    [[nodiscard]] std::string ToString() const;
};

}  // namespace Torvik::AdsSdk
