#pragma once
// A rewarded-video placement: where the video was offered and what it grants.

#include <string>

namespace Torvik::AdsSdk {

struct Placement {
    std::string Name;
    std::string RewardName;
    int RewardAmount = 0;

    /// For logs: Placement{name=..., reward=Reward x1}.
    [[nodiscard]] std::string ToString() const;
};

}  // namespace Torvik::AdsSdk
