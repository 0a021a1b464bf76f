#include <gtest/gtest.h>

#include "platform/os_version.h"

namespace runtime {
namespace {

TEST(PlatformVersionTest, TextOfEachVersion) {
    // Plain texts in the table: each version is built where it is checked.
    struct Case {
        const char* name;
        int major;
        int minor;
        int servicePack;
        const char* text;
    };
    const Case cases[] = {
        {"Windows", 10, 0, 0, "Windows 10+"}, {"Windows", 6, 3, 0, "Windows 8"},
        {"Windows", 6, 2, 0, "Windows 8"},    {"Windows", 6, 1, 1, "Windows 7"},
        {"Windows", 6, 1, 0, "Windows 7"},    {"Windows", 6, 0, 2, "Windows "},
        {"Windows", 5, 1, 3, "Windows "},     {"Linux", 6, 1, 0, "Linux 6.1"},
        {"Darwin", 23, 4, 0, "Darwin 23.4"},
    };
    for (const Case& c : cases) {
        const OsVersion version{c.name, c.major, c.minor, c.servicePack};
        EXPECT_EQ(platformVersionText(version), c.text)
            << c.name << " " << c.major << "." << c.minor << " sp" << c.servicePack;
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
