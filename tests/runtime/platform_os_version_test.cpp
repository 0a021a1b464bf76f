#include <gtest/gtest.h>

#include "platform/os_version.h"

namespace runtime {
namespace {

TEST(PlatformVersionTest, TextOfEachVersion) {
    struct Case {
        OsVersion version;
        std::string text;
    };
    const Case cases[] = {
        {{"Windows", 10, 0, 0}, "Windows 10+"}, {{"Windows", 6, 3, 0}, "Windows 8"},
        {{"Windows", 6, 2, 0}, "Windows 8"},    {{"Windows", 6, 1, 1}, "Windows 7"},
        {{"Windows", 6, 1, 0}, "Windows 7"},    {{"Windows", 6, 0, 2}, "Windows "},
        {{"Windows", 5, 1, 3}, "Windows "},     {{"Linux", 6, 1, 0}, "Linux 6.1"},
        {{"Darwin", 23, 4, 0}, "Darwin 23.4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platformVersionText(c.version), c.text)
            << c.version.name << " " << c.version.major << "." << c.version.minor << " sp"
            << c.version.servicePack;
    }
}

TEST(PlatformVersionTest, RunningLinuxReportsItsKernelRelease) {
    const OsVersion version = currentOsVersion();

    EXPECT_EQ(version.name, "Linux");
    EXPECT_GT(version.major, 0);
    EXPECT_EQ(platformVersionText(version).rfind("Linux ", 0), 0u);
}

}  // namespace
}  // namespace runtime
