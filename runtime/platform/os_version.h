#pragma once

#include <string>

namespace runtime {

struct OsVersion {
    std::string name;  // "Windows", "Linux", ...
    int major = 0;
    int minor = 0;
    int servicePack = 0;
};

// The text the platform-version queries answer. Windows: "Windows " followed by "10+", "8", "7"
// or nothing, by the first of 10.0, 6.2, 6.1 (service pack 0) that the version reaches.
// Other systems: the name, a blank and "major.minor".
std::string platformVersionText(const OsVersion& version);

// The running system's version.
OsVersion currentOsVersion();

}  // namespace runtime
