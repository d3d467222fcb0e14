/*
 * Compares the text ToString() gives for three impressions, with known, undisclosed and zero
 * revenue, against the exact expected string.
 */
#include "platform/ads/ImpressionData.h"

#include <gtest/gtest.h>

namespace Torvik::AdsSdk {
namespace {

TEST(ImpressionData, ToStringNamesEveryFieldAndWritesNullForAnUndisclosedRevenue) {
    const ImpressionData known{"network", "rewarded", "instance 2", 0.0125};
    EXPECT_EQ(known.ToString(),
              "ImpressionData{adNetwork=network, adUnit=rewarded, instanceName=instance 2, revenue=0.0125}");

    const ImpressionData undisclosed{"network", "banner", "", std::nullopt};
    EXPECT_EQ(undisclosed.ToString(), "ImpressionData{adNetwork=network, adUnit=banner, instanceName=, revenue=null}");

    // A revenue of 0.0 is a disclosed value, so it must print as 0; testing the number instead of
    // the optional would print null.
    const ImpressionData zero{"a", "b", "c", 0.0};
    EXPECT_EQ(zero.ToString(), "ImpressionData{adNetwork=a, adUnit=b, instanceName=c, revenue=0}");
}

}  // namespace
}  // namespace Torvik::AdsSdk
