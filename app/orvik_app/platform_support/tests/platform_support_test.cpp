#include "platform_support/platform_support.hpp"

#include <gtest/gtest.h>

using namespace orvik_app::platform_support;

namespace {

TEST(PlatformSupport, ThisBuildIsLinuxAndEachPlatformsChecksHold) {
    EXPECT_EQ(hostPlatform(), "linux");
    struct Case {
        const char* platform;
        bool browser;
        bool haptics;
    };
    const Case cases[] = {{"macos", true, false},  {"windows", true, false}, {"linux", true, false},
                          {"android", true, true}, {"ios", true, true},      {"fuchsia", false, false},
                          {"", false, false},      {"Linux", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(canActivateWithBrowser(c.platform), c.browser) << c.platform;
        EXPECT_EQ(offersHaptics(c.platform), c.haptics) << c.platform;
    }
}

}  // namespace
